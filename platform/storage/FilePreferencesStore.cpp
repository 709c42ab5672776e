#include "platform/storage/FilePreferencesStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Halden {
namespace {

std::string Describe(const char* doing, const std::filesystem::path& path, int error) {
    return std::string(doing) + " '" + path.string() + "' failed: " + std::strerror(error);
}

// Closes on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closing can report a late write error, so the caller checks it.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

int OpenRetrying(const char* path, int flags) {
    int fd;
    do {
        fd = ::open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::string WriteAll(int fd, std::string_view data, const std::filesystem::path& path) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Describe("writing", path, errno);
        }
        written += static_cast<std::size_t>(n);
    }
    return {};
}

std::string SyncDirectory(const std::filesystem::path& dir) {
    FileDescriptor fd(OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        return Describe("opening the folder", dir, errno);
    }
    if (::fsync(fd.get()) != 0) {
        return Describe("flushing the folder", dir, errno);
    }
    return {};
}

}  // namespace

FilePreferencesStore::FilePreferencesStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

StoreRead FilePreferencesStore::GetString(std::string_view key) const {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    const std::filesystem::path path = dataDir_ / std::string(key);
    FileDescriptor fd(OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) {
            return {};
        }
        return {std::nullopt, Describe("reading the preferences file", path, errno)};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {std::nullopt, Describe("reading the preferences file", path, errno)};
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return {std::move(text), {}};
}

StoreStatus FilePreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    const std::filesystem::path path = dataDir_ / std::string(key);
    std::string temp = (dataDir_ / ("." + std::string(key) + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return {Describe("creating a temporary file for", path, errno)};
    }
    std::string error = WriteAll(fd.get(), value, temp);
    if (error.empty() && ::fsync(fd.get()) != 0) {
        error = Describe("flushing", temp, errno);
    }
    if (fd.Close() != 0 && error.empty()) {
        error = Describe("closing", temp, errno);
    }
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = Describe("replacing the preferences file", path, errno);
    }
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return {"saving preferences key '" + std::string(key) + "': " + error};
    }
    // The rename itself is only durable once the folder is flushed.
    if (std::string syncError = SyncDirectory(dataDir_); !syncError.empty()) {
        return {"saving preferences key '" + std::string(key) + "': " + syncError};
    }
    return {};
}

bool FilePreferencesStore::HasKey(std::string_view key) const {
    if (!CheckKey(key).empty()) {
        return false;
    }
    // Anything at the path counts, so that an unreadable value reads as an error, not as no value.
    struct stat info;
    return ::lstat((dataDir_ / std::string(key)).c_str(), &info) == 0;
}

StoreStatus FilePreferencesStore::DeleteKey(std::string_view key) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    const std::filesystem::path path = dataDir_ / std::string(key);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        return {Describe("deleting the preferences file", path, errno)};
    }
    if (std::string syncError = SyncDirectory(dataDir_); !syncError.empty()) {
        return {"deleting preferences key '" + std::string(key) + "': " + syncError};
    }
    return {};
}

}  // namespace Halden
