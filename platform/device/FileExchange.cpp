/*
 * Holds the current FileExchange pointer, without owning it, and implements an exchange over a
 * plain folder. Offer writes through OutputFile; Pick reads a file and passes the outcome to its
 * callback before returning. Failures carry both a plain error text and a message key with
 * arguments.
 */
#include "platform/device/FileExchange.hpp"

#include <fstream>

#include "platform/base/OutputFile.hpp"

namespace Halden {
namespace {
FileExchange* installed = nullptr;
}  // namespace

FileExchange* FileExchange::Current() {
    return installed;
}

void FileExchange::SetCurrent(FileExchange* exchange) {
    installed = exchange;
}

FileExchange::Result FolderFileExchange::Offer(std::string_view name, std::string_view text) {
    const std::filesystem::path target = folder_ / std::string(name);
    if (std::string why = OutputFile::Write(target, text); !why.empty()) {
        return {.error = "cannot write '" + target.string() + "': " + why,
                .said = {CANNOT_WRITE, {target.string()}}};
    }
    return {.where = target.string()};
}

void FolderFileExchange::Pick(std::string_view name, Picked done) {
    const std::filesystem::path source = folder_ / std::string(name);
    Result result;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        result.error = "there is no file '" + source.string() + "'";
        result.said = {NO_FILE, {source.string()}};
        done(std::move(result));
        return;
    }
    // Asks for one byte more than allowed, to tell a file exactly at the limit from a larger one:
    // with a limit of 10, reading 11 bytes means too large.
    result.text.resize(MAX_PICKED_SIZE + 1);
    in.read(result.text.data(), static_cast<std::streamsize>(result.text.size()));
    result.text.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case here; bad()
    // is true only for a real read error.
    if (in.bad()) {
        result = {.error = "reading '" + source.string() + "' failed", .said = {CANNOT_READ, {}}};
    } else if (result.text.size() > MAX_PICKED_SIZE) {
        result = {.error = "'" + source.string() + "' is far too large", .said = {TOO_LARGE, {}}};
    }
    // Set after the checks, because each error branch replaces the whole result and would drop the
    // path.
    result.where = source.string();
    done(std::move(result));
}

}  // namespace Halden
