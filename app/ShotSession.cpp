/*
 * Runs the game without a window and saves pictures of it. Open comes first, as it creates the
 * assets and the drawing surface the rest relies on; StartGame then builds a store, the game's
 * slots, a backend and an engine, and Write draws that engine's scene. Each start ends the
 * previous game, so one session can take pictures of several saves in turn.
 */
#include "app/ShotSession.hpp"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/Overlays.hpp"
#include "app/SystemLanguages.hpp"
#include "framework/services/save/Singleton.hpp"
#include "game/GameSlots.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Screen.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"

namespace PlomaApp {
namespace {

// The end check refuses trailing characters: "2.5x" parses as 2.5 but stops early, so it fails.
// Empty text fails too.
bool Number(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

ShotSession::ShotSession(const char* tool) : tool_(tool) {}

ShotSession::~ShotSession() {
    EndGame();
}

int ShotSession::Open(int argc, char** argv, const std::filesystem::path& assets) {
    float width = 0.0f, height = 0.0f, ratio = 0.0f, top = 0.0f, bottom = 0.0f;
    const std::string_view size = argc > 2 ? argv[2] : "";
    // "1080x2400" splits at the first x into 1080 and 2400. TOP and BOTTOM must come together,
    // hence four or six arguments; left out, both insets stay 0.
    const std::size_t x = size.find('x');
    if ((argc != 4 && argc != 6) || x == std::string_view::npos || !Number(size.substr(0, x), width) ||
        !Number(size.substr(x + 1), height) || !Number(argv[3], ratio) ||
        (argc == 6 && (!Number(argv[4], top) || !Number(argv[5], bottom)))) {
        std::fprintf(stderr, "usage: %s OUT WxH RATIO [TOP BOTTOM]\n", tool_.c_str());
        return 2;
    }
    out_ = argv[1];
    pixels_ = {static_cast<int>(width), static_cast<int>(height)};

    assets_ = std::make_unique<Halden::AssetStore>(assets);
    std::string error;
    if (!capture_.Open(pixels_, error)) {
        std::fprintf(stderr, "%s: no OpenGL ES 3.0 to draw with: %s\n", tool_.c_str(), error.c_str());
        return 1;
    }
    RegisterOverlays(capture_.renderer());
    // After the surface, which sets the screen as a window does.
    Halden::Screen::dpi = Halden::Screen::DP_DPI * ratio;
    Halden::Screen::safeInsets = {.left = 0.0f, .right = 0.0f, .top = top, .bottom = bottom};
    return 0;
}

bool ShotSession::StartGame(const std::string& save, int frames) {
    // The old engine still uses the old store, so it has to be gone before the store is replaced.
    EndGame();
    store_ = std::make_unique<Halden::MemoryPreferencesStore>();
    if (!save.empty()) {
        (void)store_->SetString(Orvane::Singleton::SaveDataPath, save);
    }
    // The environment's language, as the game would pick it: LANGUAGE=pseudo shows the test language.
    Ploma::InstallGameSlots(scope_,
                            {.store = store_.get(), .assets = assets_.get(), .languages = SystemLanguages()});
    // The frame time is fixed at a sixtieth of a second, so a picture depends on the number of
    // frames and not on how fast the machine runs.
    backend_ = std::make_unique<Halden::HeadlessBackend>(Halden::HeadlessBackend::Settings{
        .frameTime = 1.0f / 60.0f, .screenSize = pixels_, .touchScreen = true});
    engine_ = std::make_unique<Halden::Engine>(*backend_, assets_.get());
    // Set before LoadScene, which needs it to build the scene. The lambda holds `this`, so the
    // engine must not outlive the session.
    engine_->SetSceneFactory(
        [this](const std::string& scene) { return Halden::SceneLoader(*assets_).Load(scene); });
    if (!engine_->LoadScene("GameScene")) {
        // The half-started game stays in place; the next StartGame or the destructor clears it.
        std::fprintf(stderr, "%s: %s\n", tool_.c_str(), engine_->lastLoadError().c_str());
        return false;
    }
    backend_->RunFrames(*engine_, frames);
    return true;
}

// The order matters: the engine saves into the store as it ends and still needs the backend and
// the slots, so the store goes last. Resetting an empty pointer does nothing, so this may run
// before a first start or twice in a row.
void ShotSession::EndGame() {
    engine_.reset();
    backend_.reset();
    scope_.Clear();
    store_.reset();
}

bool ShotSession::Write(const std::string& moment) {
    // With OUT "shots/a" and the moment "start" this is "shots/a-start.png". It needs a running
    // game, as the engine is dereferenced below.
    const std::string path = out_ + "-" + moment + ".png";
    std::string why;
    if (!capture_.WriteScreenshot(engine_->scene(), path, why)) {
        std::fprintf(stderr, "%s: could not write %s: %s\n", tool_.c_str(), path.c_str(), why.c_str());
        return false;
    }
    std::printf("%s: wrote %s\n", tool_.c_str(), path.c_str());
    return true;
}

}  // namespace PlomaApp
