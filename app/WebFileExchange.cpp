/*
 * Moves text files between the game and the browser through two page scripts. Offer finishes at
 * once with a download link, while Pick only stores the callback and opens the file input. The
 * page script later calls the exported C function, which builds a Result and passes it through
 * `picking` to Answer.
 */
#include "app/WebFileExchange.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace PlomaApp {
namespace {

// The exported function has no object of its own, so it finds the receiver here. CancelPick leaves
// it set; Answer then finds no callback and drops a late result.
WebFileExchange* picking = nullptr;

// clang-format off
EM_JS(int, ploma_web_download, (const char* name, const char* text, int length), {
    try {
        var fileName = UTF8ToString(name);
        var type = /\.json$/.test(fileName) ? 'application/json' : 'text/plain';
        // slice copies the bytes out of the program's memory. The explicit length matters, since a
        // string_view need not end in a zero.
        var blob = new Blob([HEAPU8.slice(text, text + length)], { type: type });
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The click only starts the download, so the address stays valid for another minute.
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
        return 1;
    } catch (error) {
        console.error('Ploma: the download failed: ' + error.message);
        return 0;
    }
});

// Answers through _ploma_web_file_picked(text or message, outcome) once read:
// 1 read, 0 reading failed, 2 too large.
EM_JS(void, ploma_web_pick, (int maxSize), {
    function answer(text, outcome) {
        var size = lengthBytesUTF8(text) + 1;
        // Ownership passes to ploma_web_file_picked, which frees it. The size includes the closing
        // zero.
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        _ploma_web_file_picked(copy, outcome);
    }
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.style.display = 'none';
    input.addEventListener('change', function () {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        if (file.size > maxSize) { answer('the file is far too large (' + file.size + ' bytes)', 2); return; }
        file.text().then(function (text) { answer(text, 1); },
                         function (error) { answer('reading it failed (' + error.message + ')', 0); });
    });
    document.body.appendChild(input);
    input.click();
});
// clang-format on

}  // namespace

Halden::FileExchange::Result WebFileExchange::Offer(std::string_view name, std::string_view text) {
    const std::string fileName(name);
    if (ploma_web_download(fileName.c_str(), text.data(), static_cast<int>(text.size())) == 0) {
        return {.error = "the browser refused the download", .said = {DOWNLOAD_REFUSED, {}}};
    }
    return {.where = fileName + " in your downloads", .said = {IN_DOWNLOADS, {fileName}}};
}

void WebFileExchange::Pick(std::string_view, Picked done) {
    waiting_ = std::move(done);
    picking = this;
    ploma_web_pick(static_cast<int>(Halden::FolderFileExchange::MAX_PICKED_SIZE));
}

void WebFileExchange::CancelPick() {
    waiting_ = nullptr;
}

void WebFileExchange::Answer(Result result) {
    if (Picked done = std::move(waiting_)) {
        // Cleared before the call, so a callback that starts another Pick keeps its new one.
        waiting_ = nullptr;
        done(std::move(result));
    }
}

}  // namespace PlomaApp

extern "C" EMSCRIPTEN_KEEPALIVE void ploma_web_file_picked(char* text, int outcome) {
    using Halden::FileExchange;
    FileExchange::Result result;
    (outcome == 1 ? result.text : result.error) = text;
    std::free(text);
    if (outcome != 1) {
        result.said = {outcome == 2 ? FileExchange::TOO_LARGE : FileExchange::CANNOT_READ, {}};
    }
    if (PlomaApp::picking != nullptr) {
        PlomaApp::picking->Answer(std::move(result));
    }
}
