#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Halden {

// Writes what a run was asked to put out (a snapshot, a screenshot) to the
// place the player named, without destroying what stands there:
// - a regular file, or a name not taken yet: a uniquely named temporary
//   beside it, flushed and renamed over it, so a reader never sees half a
//   file (through a link, beside the file the link names);
// - a pipe or a character device (/dev/null, a terminal): written straight
//   into, never replaced; a pipe no one reads is an error, not a hang;
// - "-": the standard output;
// - anything else (a folder, a socket, a disk device, a dangling link) is
//   refused and left alone.
class OutputFile {
public:
    static constexpr std::string_view STANDARD_OUTPUT = "-";

    // Empty on success, else why it failed ("it is a folder").
    static std::string Write(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace Halden
