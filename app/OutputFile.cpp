/*
 * Replaces a file in one step: the text goes to a temporary neighbour, which takes the final name
 * only once it is completely written and closed.
 */
#include "app/OutputFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace PlomaApp {

bool WriteOutputFile(const std::filesystem::path& path, std::string_view text, const std::string& what,
                     std::string& error) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = what + "cannot create '" + temporary.string() + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose may overwrite errno, so the write's own code is kept for the message.
    const int writeErrno = errno;
    // Closing flushes what stdio still buffers, so a full disk may show only here, after a fwrite
    // that seemed complete.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = what + "cannot write '" + temporary.string() +
                "': " + std::strerror(written ? errno : writeErrno);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = what + "cannot rename '" + temporary.string() + "' onto it: " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace PlomaApp
