/*
 * Picks the data folder from the override, XDG_DATA_HOME or HOME, in that order, then makes it and
 * checks it. Failures come back as text in the result.
 */
#include "platform/storage/DataDirectory.hpp"

#include <cstdlib>
#include <system_error>

namespace Halden {

DataDirectory::Result DataDirectory::Resolve(const std::optional<std::filesystem::path>& overridePath) {
    std::filesystem::path dir;
    // An empty override counts as none given and falls through to the environment.
    if (overridePath && !overridePath->empty()) {
        dir = *overridePath;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME");
               xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        dir = std::filesystem::path(xdg) / "ploma";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = std::filesystem::path(home) / ".local" / "share" / "ploma";
    } else {
        return {{}, "finding the data folder failed: neither XDG_DATA_HOME nor HOME is set"};
    }

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return {dir, "making the data folder '" + dir.string() + "' failed: " + ec.message()};
    }
    // Passing `ec` here too puts a file system error in the result instead of throwing it.
    if (!std::filesystem::is_directory(dir, ec)) {
        return {dir, "the data folder '" + dir.string() + "' is not a folder"};
    }
    return {dir, {}};
}

}  // namespace Halden
