#include "platform/device/FileExchange.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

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
    const std::filesystem::path temporary = target.string() + ".tmp";
    Result result;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        result.error = "cannot create '" + temporary.string() + "': " + std::strerror(errno);
        return result;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), target.c_str()) != 0) {
        result.error = "cannot write '" + target.string() + "': " + std::strerror(errno);
        std::remove(temporary.c_str());
        return result;
    }
    result.where = target.string();
    return result;
}

void FolderFileExchange::Pick(std::string_view name, Picked done) {
    const std::filesystem::path source = folder_ / std::string(name);
    Result result;
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        result.error = "there is no file '" + source.string() + "'";
        done(std::move(result));
        return;
    }
    result.text.resize(MAX_PICKED_SIZE + 1);
    in.read(result.text.data(), static_cast<std::streamsize>(result.text.size()));
    result.text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result = {.error = "reading '" + source.string() + "' failed"};
    } else if (result.text.size() > MAX_PICKED_SIZE) {
        result = {.error = "'" + source.string() + "' is far too large"};
    }
    result.where = source.string();
    done(std::move(result));
}

}  // namespace Halden
