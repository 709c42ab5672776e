/*
 * Moves whole files through C stdio handles, with the unique_ptr closing the handle on the early
 * returns and Write closing it by hand to learn whether that worked.
 */
#include "platform/base/FileBytes.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Halden {
namespace {
struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;
}  // namespace

std::optional<std::string> FileBytes::Read(const std::filesystem::path& path, std::size_t limit) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[16384];
    while (bytes.size() < limit) {
        // The last chunk is cut to what the limit leaves: with a limit of 20000, the first pass
        // asks for 16384 bytes and the second for 3616.
        const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
        const std::size_t got = std::fread(chunk, 1, want, file.get());
        bytes.append(chunk, got);
        // A short count means end of file or an error; ferror below tells them apart, so bytes
        // gathered before an error are dropped.
        if (got < want) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        return std::nullopt;
    }
    return bytes;
}

bool FileBytes::Write(const std::filesystem::path& path, std::string_view bytes) {
    File file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing flushes what stdio still buffers, so a full disk may show only here. It stands first
    // in the condition to run even after a short write, and release() keeps Closer from closing
    // the file a second time.
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace Halden
