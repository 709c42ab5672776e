// The browser program. The page's loader fetches the data package (assets
// and font) before main runs, so the assets are in place when the scene loads.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "app/WebRun.hpp"
#include "platform/backends/web/LocalStoragePreferencesStore.hpp"
#include "platform/backends/web/WebConsole.hpp"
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
// clang-format on

}  // namespace

int main() {
    Halden::InstallWebConsole();
    try {
        Halden::Font::SetDefaultPath(FONT_PATH);
        // The page outlives main: the browser drives the frames once it returns.
        AppOptions options;
        options.autoplay = ploma_web_autoplay_asked() != 0;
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
