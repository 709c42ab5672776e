// ploma_trade_shots OUT WxH RATIO [TOP BOTTOM]: plays a harvest and its sale
// in the game scene on a screen of W x H pixels at RATIO pixels per point
// (with TOP and BOTTOM pixels of notch and home bar) and writes
// OUT-loaded.png and OUT-sale.png.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Overlays.hpp"
#include "framework/services/save/Singleton.hpp"
#include "game/GameTypes.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/backends/desktop/OffscreenCapture.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Screen.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "tools/trade_shots/TradeScript.hpp"

namespace {

// Succeeds only if the whole text is one number: 2.5 passes, while 2.5x stops at the x and fails.
// In that case out has already been written, so its value counts only after true.
bool Number(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    float width = 0.0f, height = 0.0f, ratio = 0.0f, top = 0.0f, bottom = 0.0f;
    // Guarded by argc because this runs before the argument count is checked.
    const std::string_view size = argc > 2 ? argv[2] : "";
    const std::size_t x = size.find('x');
    // The order of the tests matters: the count and the x come first, so that short-circuiting
    // keeps argv[3] and later from being read when absent. 1170x2532 splits into 1170 and 2532.
    if ((argc != 4 && argc != 6) || x == std::string_view::npos || !Number(size.substr(0, x), width) ||
        !Number(size.substr(x + 1), height) || !Number(argv[3], ratio) ||
        (argc == 6 && (!Number(argv[4], top) || !Number(argv[5], bottom)))) {
        std::fprintf(stderr, "usage: ploma_trade_shots OUT WxH RATIO [TOP BOTTOM]\n");
        return 2;
    }
    const std::string out = argv[1];
    const glm::ivec2 pixels{static_cast<int>(width), static_cast<int>(height)};

    Ploma::InstallGameTypes();
    Halden::AssetStore::Configure(PLOMA_ASSETS_DIR);
    Halden::MemoryPreferencesStore store;
    // Receives the address of a local, which is declared ahead of the engine and so is destroyed
    // after it.
    Orvane::Singleton::SetStore(&store);

    Halden::OffscreenCapture capture;
    std::string error;
    // Has to succeed before the overlays are registered, as they go to the renderer of this
    // capture.
    if (!capture.Open(pixels, error)) {
        std::fprintf(stderr, "ploma_trade_shots: no OpenGL ES 3.0 to draw with: %s\n", error.c_str());
        return 1;
    }
    PlomaApp::RegisterOverlays(capture.renderer());
    // The script's frame counts build on this step: 60 frames are one second of game time.
    Halden::HeadlessBackend backend({.frameTime = 1.0f / 60.0f, .screenSize = pixels, .touchScreen = true});
    Halden::Engine engine(backend, &Halden::AssetStore::Instance());
    // Turns the name given to LoadScene into a scene, so it must be set before that call.
    engine.SetSceneFactory([](const std::string& name) {
        return Halden::SceneLoader(Halden::AssetStore::Instance()).Load(name);
    });
    // Density and insets are in place before the scene loads, so no frame of it runs with other
    // values. A RATIO of 3 gives three times DP_DPI.
    Halden::Screen::dpi = Halden::Screen::DP_DPI * ratio;
    Halden::Screen::safeInsets = {.left = 0.0f, .right = 0.0f, .top = top, .bottom = bottom};
    if (!engine.LoadScene("GameScene")) {
        std::fprintf(stderr, "ploma_trade_shots: %s\n", engine.lastLoadError().c_str());
        return 1;
    }
    backend.RunFrames(engine, 60);

    PlomaTools::TradeScript script(engine, backend);
    const char* failure = nullptr;
    bool wrote = true;
    // The callback runs in the middle of Play, while the scene stands at the moment to be
    // pictured. A picture that can't be written doesn't stop the script: the next one is still
    // tried, and wrote turns the exit code into 1 at the end.
    const bool played = script.Play(
        [&](const char* moment) {
            // An OUT of shots/a and the moment sale give shots/a-sale.png.
            const std::string path = out + "-" + moment + ".png";
            std::string why;
            if (!capture.WriteScreenshot(engine.scene(), path, why)) {
                std::fprintf(stderr, "ploma_trade_shots: could not write %s: %s\n", path.c_str(),
                             why.c_str());
                wrote = false;
                return;
            }
            std::printf("ploma_trade_shots: wrote %s\n", path.c_str());
        },
        failure);
    if (!played) {
        std::fprintf(stderr, "ploma_trade_shots: %s\n", failure);
        return 1;
    }
    return wrote ? 0 : 1;
}
