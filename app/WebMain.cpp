// The browser program. The page's loader fetches the data package (assets
// and font) before main runs, so the assets are in place when the scene loads.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "app/WebRun.hpp"
#include "platform/backends/web/LocalStoragePreferencesStore.hpp"
#include "platform/backends/web/WebConsole.hpp"
#include "platform/device/SessionRecording.hpp"
#include "platform/ui/Font.hpp"

using namespace PlomaApp;

namespace {

// Where the build packs the game's font (see app/CMakeLists.txt).
constexpr const char* FONT_PATH = "/fonts/Comfortaa-Bold.ttf";

// clang-format off
// The page's address asks for the autopilot with ?autoplay.
EM_JS(int, ploma_web_autoplay_asked, (), {
    return new URLSearchParams(window.location.search).has('autoplay') ? 1 : 0;
});
// ?record: the page keeps its session as a recording the settings panel offers for download.
EM_JS(int, ploma_web_record_asked, (), {
    return new URLSearchParams(window.location.search).has('record') ? 1 : 0;
});
// The browser's languages, most wanted first, comma-separated.
EM_JS(void, ploma_web_languages, (char* out, int size), {
    var listed = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    stringToUTF8(Array.prototype.slice.call(listed).join(','), out, size);
});
// ?lang=CODE (for instance ?lang=pseudo): this visit's language, over the player's choice.
EM_JS(void, ploma_web_language_asked, (char* out, int size), {
    stringToUTF8(new URLSearchParams(window.location.search).get('lang') || '', out, size);
});
// clang-format on

}  // namespace

int main() {
    Halden::InstallWebConsole();
    try {
        Halden::Font::SetDefaultPath(FONT_PATH);
        // The page outlives main: the browser drives the frames once it returns.
        AppOptions options;
        options.autoplay = ploma_web_autoplay_asked() != 0;
        if (ploma_web_record_asked() != 0) {
            // Kept in memory: the page never writes it, the settings panel downloads it.
            options.record = std::filesystem::path(Halden::SessionRecording::FILE_NAME);
        }
        std::array<char, 512> languages{};
        ploma_web_languages(languages.data(), static_cast<int>(languages.size()));
        for (std::string_view rest(languages.data()); !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            if (comma > 0) {
                options.languages.emplace_back(rest.substr(0, comma));
            }
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        std::array<char, 64> asked{};
        ploma_web_language_asked(asked.data(), static_cast<int>(asked.size()));
        if (asked[0] != 0) {
            options.language = std::string(asked.data());
        }
        static GameSession session{options};
        if (const int code = session.Prepare(std::make_unique<Halden::LocalStoragePreferencesStore>());
            code != EXIT_OK) {
            return code;
        }
        return RunWeb(session);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: ploma stopped by an unexpected error: %s\n", e.what());
        return EXIT_FAILED;
    }
}
