#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Halden {

// A whole file read or written in one go through the C library, not the C++
// streams: the streams bring the locale machinery (every facet of every
// character type) into a program that never formats through it, a good part
// of the web build's code.
class FileBytes {
public:
    // The file's bytes, at most `limit` of them; nothing when it cannot be
    // opened or read.
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           std::size_t limit = std::string::npos);
    // Replaces the file with `bytes`; false when it cannot be written.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace Halden
