/*
 * Puts bytes at a path in a way chosen by what already stands there. OutputFile::Write looks at
 * the path with lstat and hands regular files and unused names to Replace, pipes and character
 * devices to WriteInto, and standard output straight to WriteAll. The helpers report through a
 * string, empty for success, and keep the first error when a later step such as close fails too.
 * Both file helpers close their descriptor on every path once it is open.
 */
#include "platform/base/OutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Halden {
namespace {

// write may take only part of the bytes, so the loop goes on from the count reached: if 4096 of
// 10000 are taken, the next call offers the remaining 5904. A call interrupted by a signal is
// simply repeated.
std::string WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::strerror(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    return {};
}

// Straight into a pipe or a device, which stays what it is.
std::string WriteInto(const std::filesystem::path& path, std::string_view bytes, bool pipe) {
    // Non-blocking first, so that a pipe with no reader fails instead of waiting forever.
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (pipe ? O_NONBLOCK : 0));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // ENXIO is how a non-blocking, write-only open reports a pipe without a reader.
        return pipe && errno == ENXIO ? std::string("it is a pipe that nothing reads")
                                      : std::string(std::strerror(errno));
    }
    std::string error;
    // Blocking mode is put back before writing; otherwise a full pipe would make write fail with
    // EAGAIN, which WriteAll treats as an error, instead of waiting for the reader.
    if (pipe && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = std::strerror(errno);
    }
    if (error.empty()) {
        error = WriteAll(fd, bytes);
    }
    if (::close(fd) != 0 && error.empty()) {
        error = std::strerror(errno);
    }
    return error;
}

// A unique temporary beside `target` (created, never followed through a
// link planted there), flushed and renamed over it.
std::string Replace(const std::filesystem::path& target, std::string_view bytes, const struct stat* old) {
    // The temporary shares the target's folder because rename cannot cross file systems. For
    // "out/shot.png" the template is "out/.shot.png.XXXXXX"; mkostemp overwrites the X's in this
    // string, so afterwards temp holds the real name that rename and unlink need.
    std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return "cannot create a temporary file beside it: " + std::string(std::strerror(errno));
    }
    // mkostemp makes it private; the output gets the mode the old file had,
    // or what a new file would get.
    mode_t mode;
    if (old != nullptr) {
        // Keeps the permission, set-id and sticky bits and drops the file type bits that st_mode
        // also carries.
        mode = old->st_mode & 07777;
    } else {
        // umask can only be read by setting it, so it is cleared and put back at once. A mask of
        // 022 gives 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    std::string error;
    if (::fchmod(fd, mode) != 0) {
        error = std::strerror(errno);
    }
    if (error.empty()) {
        error = WriteAll(fd, bytes);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (error.empty() && ::fsync(fd) != 0) {
        error = std::strerror(errno);
    }
    if (::close(fd) != 0 && error.empty()) {
        error = std::strerror(errno);
    }
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot rename the temporary file onto it: " + std::string(std::strerror(errno));
    }
    // After any failure the target still has its old content, and only the temporary has to go.
    if (!error.empty()) {
        ::unlink(temp.c_str());
    }
    return error;
}

}  // namespace

std::string OutputFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    if (path == STANDARD_OUTPUT) {
        const std::string error = WriteAll(STDOUT_FILENO, bytes);
        return error.empty() ? error : "the standard output: " + error;
    }
    struct stat info;
    // lstat describes a link itself, so a dangling one is found here and refused below rather than
    // taken for an unused name.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return std::strerror(errno);
        }
        return Replace(path, bytes, nullptr);
    }
    std::filesystem::path target = path;
    if (S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        // stat refills info from the resolved path, so the type checks below and the mode passed
        // to Replace concern the link's target. Replacing the resolved path also leaves the link
        // in place.
        if (::realpath(path.c_str(), resolved) == nullptr || ::stat(resolved, &info) != 0) {
            return errno == ENOENT ? std::string("it is a link to something that does not exist")
                                   : std::string(std::strerror(errno));
        }
        target = resolved;
    }
    if (S_ISREG(info.st_mode)) {
        return Replace(target, bytes, &info);
    }
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
        return WriteInto(target, bytes, S_ISFIFO(info.st_mode));
    }
    const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISBLK(info.st_mode)  ? "a disk device"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "not a regular file";
    return std::string("it is ") + kind +
           ", which is left as it is; name a file, a pipe, a character device or - for the standard output";
}

}  // namespace Halden
