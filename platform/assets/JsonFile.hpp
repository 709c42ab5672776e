#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace Halden {

// Reads and parses one authored JSON file. A missing file or a syntax error
// throws LoadError naming the file, with the line and column of the fault.
nlohmann::json ReadJsonFile(const std::filesystem::path& path);

// The same for text already in memory; `file` names it in messages.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);

}  // namespace Halden
