/*
 * Keeps each preference in a file of its own and turns failed system calls into messages for the
 * caller. Every operation on a key checks it first, because the key becomes a file name. SetString
 * then goes through ReplaceFile and SyncDirectory, while deleting and renaming act on the file
 * directly and flush the folder afterwards. In a returned StoreStatus the first text means the
 * operation failed, and the second that it took effect but the folder flush did not succeed.
 * Temporaries are named by TemporaryTemplate and recognised again by IsOurTemporary, so those two
 * must change together.
 */
#include "platform/storage/FilePreferencesStore.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/base/Log.hpp"

namespace Halden {
namespace {

constexpr std::string_view TEMPORARY_SUFFIX = ".ploma-save";

// The mkostemps template of a temporary for `name` in `dir`.
std::string TemporaryTemplate(const std::filesystem::path& dir, const std::string& name) {
    // For the key "GameSave" this gives ".GameSave.XXXXXX.ploma-save". mkostemps fills in the six
    // X's and is told the suffix length, 11 here, so that it can find them.
    return (dir / ("." + name + ".XXXXXX" + std::string(TEMPORARY_SUFFIX))).string();
}

// The error number comes in as an argument, so building the text cannot disturb errno before
// strerror uses it.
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
        // Cleared even when close fails: the number may already belong to another file, and the
        // destructor must not close it a second time.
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

// Callers pass a mode from fstat or stat, which follow links, so a symbolic link needs no case
// here.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// A single write may take fewer bytes than asked, so the loop goes on from what was accepted: if
// 4096 of 10000 bytes went out, the next call offers the 5904 from offset 4096. Empty data
// succeeds without a write. `path` serves only the message.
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

// Renaming or removing a file changes the folder's entries, not the file's contents, so the folder
// itself has to be opened and flushed.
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

std::string NotConfirmed(std::string_view key, const std::string& syncError) {
    return "preferences key '" + std::string(key) + "' was written, but the disk has not confirmed it (" +
           syncError + "); a power cut now may bring back the previous value";
}

// Writes `value` to a new temporary beside `target`, flushes it and renames
// it over `target`. Empty on success, else what failed (the temporary gone).
std::string ReplaceFile(const std::filesystem::path& target, std::string_view value) {
    // The temporary sits in the target's own folder because rename cannot cross file systems. The
    // string is not const, as mkostemps writes the chosen name into it.
    std::string temp = TemporaryTemplate(target.parent_path(), target.filename().string());
    FileDescriptor fd(::mkostemps(temp.data(), int(TEMPORARY_SUFFIX.size()), O_CLOEXEC));
    if (fd.get() < 0) {
        return Describe("creating a temporary file for", target, errno);
    }
    std::string error = WriteAll(fd.get(), value, temp);
    // The flush has to come before the rename; otherwise the new name could reach the disk ahead
    // of the data, and a power cut would leave an empty or partial value.
    if (error.empty() && ::fsync(fd.get()) != 0) {
        error = Describe("flushing", temp, errno);
    }
    // Closes whether or not an earlier step failed, but the first error is the one that is
    // reported.
    if (fd.Close() != 0 && error.empty()) {
        error = Describe("closing", temp, errno);
    }
    if (error.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = Describe("replacing the preferences file", target, errno);
    }
    // After a successful rename the temporary's name no longer exists, so only a failure leaves
    // something to remove.
    if (!error.empty()) {
        ::unlink(temp.c_str());
    }
    return error;
}

// ".<key>.XXXXXX.ploma-save", as mkostemps names our temporaries. The
// suffix is ours alone, so that the clean-up never takes a player's own
// hidden files (".GameSave.backup").
bool IsOurTemporary(std::string_view name) {
    constexpr std::size_t RANDOM = 6;
    if (!name.ends_with(TEMPORARY_SUFFIX)) {
        return false;
    }
    name.remove_suffix(TEMPORARY_SUFFIX.size());
    // The shortest match is nine characters: a dot, one key character, a dot and six random ones.
    // Testing the size first keeps the index below in range. ".GameSave.a1B2c3" has 16 characters,
    // so the second dot is looked for at index 9.
    if (name.size() < 2 + RANDOM + 1 || name.front() != '.' || name[name.size() - RANDOM - 1] != '.') {
        return false;
    }
    for (std::size_t i = name.size() - RANDOM; i < name.size(); ++i) {
        // The cast matters because isalnum is undefined for negative char values, which bytes
        // outside ASCII can be.
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    // What lies between the two dots must itself be a valid key: with 16 characters, substr(1, 8)
    // gives "GameSave". The "write-check" name used by CheckWritable has to pass as well for its
    // leftovers to be removed.
    return PreferencesStore::CheckKey(name.substr(1, name.size() - RANDOM - 2)).empty();
}

}  // namespace

FilePreferencesStore::FilePreferencesStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    RemoveStaleTemporaries();
}

// Goes by name and file type alone and cannot tell a leftover from a temporary still being
// written, so it belongs at opening, before this store saves anything.
void FilePreferencesStore::RemoveStaleTemporaries() const {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(dataDir_.c_str()), &::closedir);
    if (dir == nullptr) {
        return;  // a missing folder is reported by the first write
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (!IsOurTemporary(name)) {
            continue;
        }
        const std::filesystem::path path = dataDir_ / std::string(name);
        struct stat info;
        // lstat does not follow links, so a link or folder that happens to carry a matching name
        // is left in place.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            continue;
        }
        if (::unlink(path.c_str()) != 0) {
            Log::Warning(Describe("removing the temporary file a stopped save left behind,", path, errno));
        }
    }
}

// Three results are possible: a value, an error, or neither when the key has no file. An oversized
// file also sets the third member of the result.
StoreRead FilePreferencesStore::GetString(std::string_view key) const {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    const std::filesystem::path path = dataDir_ / std::string(key);
    const std::string what = "reading the preferences file '" + path.string() + "' failed: ";
    // Non-blocking, so that a pipe put in a save's place cannot hang the start.
    FileDescriptor fd(OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Saved before lstat below can overwrite it.
        const int error = errno;
        struct stat link;
        // open reports ENOENT both for a missing file and for a link whose target is missing.
        // lstat looks at the link itself and tells them apart, so a broken link is not taken for
        // an absent value.
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0) {
            return {std::nullopt, what + "it is a link to something that does not exist"};
        }
        if (error == ENOENT) {
            return {};
        }
        return {std::nullopt, Describe("reading the preferences file", path, error)};
    }
    struct stat info;
    // Asks about the open descriptor rather than the path, so the file checked is the one read
    // even if another is renamed into its place meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        return {std::nullopt, Describe("reading the preferences file", path, errno)};
    }
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, what + "it is " + KindOf(info.st_mode) + ", not a regular file"};
    }
    const auto tooLarge = [&] {
        return StoreRead{std::nullopt,
                         what + "it is larger than " + std::to_string(MAX_VALUE_SIZE) +
                             " bytes, far more than any value of ours",
                         true};
    };
    // Refuses an oversized file before reading any of it; a file of exactly MAX_VALUE_SIZE bytes
    // is still accepted.
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_VALUE_SIZE) {
        return tooLarge();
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
        // Tested before appending, so `text` never grows past the limit.
        if (text.size() + static_cast<std::size_t>(n) > MAX_VALUE_SIZE) {
            return tooLarge();  // it grew while we read
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return {std::move(text), {}};
}

StoreStatus FilePreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    if (std::string error = CheckValue(key, value); !error.empty()) {
        return {std::move(error)};
    }
    const std::string saving = "saving preferences key '" + std::string(key) + "': ";
    const std::filesystem::path path = dataDir_ / std::string(key);
    std::filesystem::path target = path;
    struct stat info;
    // When lstat fails, usually because the key is new, or finds no link, `target` stays the key's
    // own path.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // Written through: the player linked the value elsewhere on purpose.
        char resolved[PATH_MAX];
        // realpath follows the whole chain and needs the final file to exist, so a broken link
        // ends here with an error and nothing is created.
        if (::realpath(path.c_str(), resolved) == nullptr) {
            return {saving + Describe("following the link", path, errno)};
        }
        // From here on the temporary and the folder flush use the folder of the real file, which
        // may lie outside dataDir_.
        target = resolved;
        if (::stat(target.c_str(), &info) != 0) {
            return {saving + Describe("following the link", path, errno)};
        }
        if (!S_ISREG(info.st_mode)) {
            return {saving + "'" + path.string() + "' is a link to '" + target.string() + "', which is " +
                    KindOf(info.st_mode) + "; it is left as it is"};
        }
    }
    if (std::string error = ReplaceFile(target, value); !error.empty()) {
        return {saving + error};
    }
    // The rename itself is only durable once the folder is flushed.
    if (std::string syncError = SyncDirectory(target.parent_path()); !syncError.empty()) {
        // The first text stays empty because the new value is already in place; only its
        // durability is in doubt.
        return {{}, NotConfirmed(key, syncError)};
    }
    return {};
}

bool FilePreferencesStore::HasKey(std::string_view key) const {
    if (!CheckKey(key).empty()) {
        return false;
    }
    // Anything at the path counts, so that an unreadable value reads as an error, not as no value.
    struct stat info;
    // A link with a missing target counts too, which matches GetString answering with an error for
    // it.
    return ::lstat((dataDir_ / std::string(key)).c_str(), &info) == 0;
}

StoreStatus FilePreferencesStore::DeleteKey(std::string_view key) {
    if (std::string error = CheckKey(key); !error.empty()) {
        return {std::move(error)};
    }
    const std::filesystem::path path = dataDir_ / std::string(key);
    // unlink removes a link itself and leaves the file it points at alone.
    if (::unlink(path.c_str()) != 0) {
        // Deleting a key that has no file is a success, and as nothing changed, the folder is not
        // flushed.
        if (errno == ENOENT) {
            return {};
        }
        return {Describe("deleting the preferences file", path, errno)};
    }
    if (std::string syncError = SyncDirectory(dataDir_); !syncError.empty()) {
        return {{}, NotConfirmed(key, syncError)};
    }
    return {};
}

StoreStatus FilePreferencesStore::RenameKey(std::string_view from, std::string_view to) {
    // Both keys are checked before anything on the disk is touched.
    for (const std::string_view key : {from, to}) {
        if (std::string error = CheckKey(key); !error.empty()) {
            return {std::move(error)};
        }
    }
    const std::filesystem::path source = dataDir_ / std::string(from);
    const std::filesystem::path destination = dataDir_ / std::string(to);
    // A value already stored under `to` is replaced in the same step. Both names are in dataDir_,
    // so one folder flush covers the pair.
    if (::rename(source.c_str(), destination.c_str()) != 0) {
        // Unlike in DeleteKey, a missing file is an error here, since there is nothing to move.
        if (errno == ENOENT) {
            return {"moving preferences key '" + std::string(from) + "': it holds no value"};
        }
        return {"moving preferences key '" + std::string(from) + "' to '" + std::string(to) +
                "': " + Describe("renaming", source, errno)};
    }
    if (std::string syncError = SyncDirectory(dataDir_); !syncError.empty()) {
        return {{}, NotConfirmed(to, syncError)};
    }
    return {};
}

StoreStatus FilePreferencesStore::CheckWritable() const {
    // Named like a temporary, so that one a killed run left is cleaned up.
    std::string probe = TemporaryTemplate(dataDir_, "write-check");
    FileDescriptor fd(::mkostemps(probe.data(), int(TEMPORARY_SUFFIX.size()), O_CLOEXEC));
    if (fd.get() < 0) {
        return {Describe("creating a file in the data folder", dataDir_, errno)};
    }
    // Real data is written and flushed because creating an empty file can succeed on a full disk.
    const std::string block(4096, '\0');
    std::string error = WriteAll(fd.get(), block, probe);
    if (error.empty() && ::fsync(fd.get()) != 0) {
        error = Describe("flushing", probe, errno);
    }
    if (fd.Close() != 0 && error.empty()) {
        error = Describe("closing", probe, errno);
    }
    ::unlink(probe.c_str());
    return {error};
}

}  // namespace Halden
