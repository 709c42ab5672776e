#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Halden {

// Where the game keeps the player's data on a desktop.
class DataDirectory {
public:
    struct Result {
        std::filesystem::path path;
        std::string error;  // empty when `path` exists and is a folder
        bool ok() const { return error.empty(); }
    };

    // `overridePath` when given; else $XDG_DATA_HOME/ploma when that is an
    // absolute path (relative ones are ignored, as the XDG rules say); else
    // $HOME/.local/share/ploma. The folder and its parents are made if missing.
    static Result Resolve(const std::optional<std::filesystem::path>& overridePath = std::nullopt);
};

}  // namespace Halden
