/*
 * Guards a data folder with an flock held on an open descriptor. Take either stores that
 * descriptor in fd_ and clears message_, or closes what it opened, leaves fd_ alone and puts the
 * reason in message_. The destructor closes the stored descriptor, so the lock lasts as long as
 * the object.
 */
#include "platform/storage/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Halden {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // drops the lock; the file stays for the next run
    }
}

DataFolderLock::Outcome DataFolderLock::Take(const std::filesystem::path& dataDir) {
    const std::filesystem::path path = dataDir / FILE_NAME;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        message_ = "cannot open the lock file '" + path.string() + "': " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Kept at once, because pread and close below may overwrite errno.
        const int error = errno;
        char pid[32] = {};
        // One byte stays zero as the terminator for strtol; an empty file gives n = 0 and a
        // message without a process number.
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            message_ = "cannot lock '" + path.string() + "': " + std::strerror(error);
            return Outcome::Unavailable;
        }
        const long holder = n > 0 ? std::strtol(pid, nullptr, 10) : 0;
        message_ = "the game is already running on the data folder '" + dataDir.string() + "'" +
                   (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                   "; close it first, or give another --data-dir";
        return Outcome::HeldElsewhere;
    }
    fd_ = fd;
    // Written only after the lock is won, so a run that is turned away cannot replace the holder's
    // number.
    const std::string text = std::to_string(::getpid()) + "\n";
    // Only for the message of a second run: a failure here changes nothing.
    if (::ftruncate(fd_, 0) == 0) {
        (void)!::pwrite(fd_, text.data(), text.size(), 0);
    }
    message_.clear();
    return Outcome::Held;
}

}  // namespace Halden
