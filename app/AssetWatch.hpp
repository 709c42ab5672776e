#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace PlomaApp {

// Notices that a file under the assets folder was written, added or removed
// (`--watch`): each Changed() walks the folder and compares every file's
// size and time of change with the walk before. A tool for authors; the walk
// allocates, so it runs a few times a second at most, never in a shipped run.
class AssetWatch {
public:
    explicit AssetWatch(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // True once after any change since the last call (or since construction).
    bool Changed();

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Walk() const;

    std::filesystem::path root_;
    std::map<std::string, Stamp> files_;
};

}  // namespace PlomaApp
