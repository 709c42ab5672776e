#pragma once
#include <filesystem>
#include <string>

namespace Halden {

// One running game per data folder: an exclusive lock on a hidden file in
// it (".lock", which no preferences key can name), held from Take until the
// lock object goes. The system drops it when the process ends, however it
// ends, so a killed run leaves no stale lock behind. The file keeps the
// holder's process id, for the message of the one turned away.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = ".lock";

    enum class Outcome {
        Held,           // ours now
        HeldElsewhere,  // another process has it: `message` says which
        Unavailable,    // no lock can be taken here (a read-only folder): `message` says why
    };

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Never waits.
    Outcome Take(const std::filesystem::path& dataDir);
    const std::string& message() const { return message_; }

private:
    int fd_ = -1;
    std::string message_;
};

}  // namespace Halden
