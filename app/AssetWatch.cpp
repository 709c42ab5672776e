/*
 * Detects changes by keeping the last walk's map of path to stamp and comparing it with a new one.
 */
#include "app/AssetWatch.hpp"

#include <system_error>

namespace PlomaApp {

// files_ is filled by a walk over root_, so root_ has to stay declared before it.
AssetWatch::AssetWatch(std::filesystem::path root) : root_(std::move(root)), files_(Walk()) {}

std::map<std::string, AssetWatch::Stamp> AssetWatch::Walk() const {
    std::map<std::string, Stamp> files;
    std::error_code ec;
    // The error_code forms make a missing folder an empty map, not an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) {
            continue;
        }
        Stamp stamp;
        stamp.size = it->file_size(fileError);
        stamp.written = it->last_write_time(fileError);
        files.emplace(it->path().string(), stamp);
    }
    return files;
}

bool AssetWatch::Changed() {
    std::map<std::string, Stamp> now = Walk();
    if (now == files_) {
        return false;
    }
    files_ = std::move(now);
    return true;
}

}  // namespace PlomaApp
