#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/LocalText.hpp"

namespace Halden {

// Files the player takes from the game or hands to it: in the browser a
// download and a file picker, on the desktop a file in a folder.
class FileExchange {
public:
    struct Result {
        std::string text;   // Pick: the file's contents
        std::string where;  // Offer: where the file went
        std::string error;  // empty on success; for the log
        // For the player: why it failed, or where the file went when that
        // takes words (empty: `where` as it is).
        LocalText said;
        bool ok() const { return error.empty(); }
    };
    // The string tables' keys of what an exchange says.
    static constexpr const char* CANNOT_WRITE = "files.cannotWrite";  // {0}: the file
    static constexpr const char* NO_FILE = "files.noFile";            // {0}: the file
    static constexpr const char* CANNOT_READ = "files.cannotRead";
    static constexpr const char* TOO_LARGE = "files.tooLarge";
    static constexpr const char* DOWNLOAD_REFUSED = "files.downloadRefused";
    static constexpr const char* IN_DOWNLOADS = "files.inDownloads";  // {0}: the file's name
    using Picked = std::function<void(Result)>;

    virtual ~FileExchange() = default;

    // Gives `text` to the player as a file called `name`.
    virtual Result Offer(std::string_view name, std::string_view text) = 0;
    // Asks the player for a file (called `name` where there is no picker).
    // `done` runs on the frame thread, now or on a later frame; not at all
    // when the player closes the picker, or after CancelPick.
    virtual void Pick(std::string_view name, Picked done) = 0;
    virtual void CancelPick() = 0;

    // The one the program installed, or nullptr.
    static FileExchange* Current();
    // Not owned; nullptr removes it.
    static void SetCurrent(FileExchange* exchange);
};

// A file of the given name in one folder (the data folder): what a desktop
// or headless run offers and picks.
class FolderFileExchange final : public FileExchange {
public:
    // Files larger than this are refused by Pick.
    static constexpr std::size_t MAX_PICKED_SIZE = std::size_t(16) << 20;

    explicit FolderFileExchange(std::filesystem::path folder) : folder_(std::move(folder)) {}

    Result Offer(std::string_view name, std::string_view text) override;
    void Pick(std::string_view name, Picked done) override;
    void CancelPick() override {}

private:
    std::filesystem::path folder_;
};

}  // namespace Halden
