#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace PlomaApp {

// Writes `text` beside `path` and renames it over, so a reader never sees
// half a file. On failure `error` says what failed, led by `what`
// ("writing the state snapshot 'x.json' failed: ").
bool WriteOutputFile(const std::filesystem::path& path, std::string_view text, const std::string& what,
                     std::string& error);

}  // namespace PlomaApp
