// ploma_progress_shots OUT WxH RATIO [TOP BOTTOM]: starts the game scene from
// written saves on a screen of W x H pixels at RATIO pixels per point (with
// TOP and BOTTOM pixels of notch and home bar), drives to each spending
// screen with one thumb and writes OUT-plot.png, OUT-upgrades.png,
// OUT-nextlevel.png, OUT-complete.png, OUT-tutorial.png, OUT-soldout.png (the
// plot panel once the last plot is bought) and OUT-settings.png.
#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/Overlays.hpp"
#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/economy/UpgradeUIComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/backends/desktop/OffscreenCapture.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

bool Number(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Save(int level, int money, const std::string& levelName, int plots, bool tutorialDone,
                 int capacity, int speed) {
    nlohmann::json save = {
        {"gameData", {{"currentLevelIndex", level}, {"currentMoney", money}}},
        {"harvestStat",
         {{"currentMaxHarvestIncrement", capacity * 10},
          {"currentWidthIncrement", 0.0f},
          {"currentMaxHarvestUpgradeIndex", capacity},
          {"currentWidthUpgradeIndex", 0}}},
        {"movementStat",
         {{"currentMoveSpeedIncrement", speed * 100}, {"currentMoveSpeedUpgradeIndex", speed}}},
        {"levels",
         {{{"levelName", levelName},
           {"currentPlotsBoughtCount", plots},
           {"hasCompletedTutorial", tutorialDone}}}}};
    return save.dump();
}

class Shots {
public:
    Shots(Halden::OffscreenCapture& capture, glm::ivec2 pixels, std::string out)
        : capture_(capture), pixels_(pixels), out_(std::move(out)) {}

    // One fresh start from `save`, `play` until the moment, then the picture.
    bool Shot(const char* name, const std::string& save, const std::function<bool()>& play) {
        Halden::MemoryPreferencesStore store;
        Orvane::Singleton::instance.reset();
        Orvane::Singleton::SetStore(&store);
        (void)store.SetString("GameSave", save);
        Halden::HeadlessBackend backend(
            {.frameTime = 1.0f / 60.0f, .screenSize = pixels_, .touchScreen = true});
        Halden::Engine engine(backend, &Halden::AssetStore::Instance());
        engine.SetSceneFactory([](const std::string& scene) {
            return Halden::SceneLoader(Halden::AssetStore::Instance()).Load(scene);
        });
        Halden::Input::Reset();
        if (!engine.LoadScene("GameScene")) {
            std::fprintf(stderr, "ploma_progress_shots: %s\n", engine.lastLoadError().c_str());
            return false;
        }
        backend.RunFrames(engine, 40);
        engine_ = &engine;
        backend_ = &backend;
        const bool played = play();
        engine_ = nullptr;
        backend_ = nullptr;
        if (!played) {
            std::fprintf(stderr, "ploma_progress_shots: %s: the moment never came\n", name);
            return false;
        }
        const std::string path = out_ + "-" + name + ".png";
        std::string why;
        if (!capture_.WriteScreenshot(engine.scene(), path, why)) {
            std::fprintf(stderr, "ploma_progress_shots: could not write %s: %s\n", path.c_str(), why.c_str());
            return false;
        }
        std::printf("ploma_progress_shots: wrote %s\n", path.c_str());
        return true;
    }

    Ploma::GameManager& Manager() const {
        return *engine_->scene()->Find("Game")->GetComponent<Ploma::GameManager>();
    }
    Orvane::GameEvent& Bus() const { return *Manager().runtime->masterSystem->gameEvent(); }
    Orvane::Entity& Ui() const { return *Manager().uiComponent->owner(); }
    void Run(int frames) const { backend_->RunFrames(*engine_, frames); }

    // A thumb steering the driven tractor to a ground point until `done`.
    bool Steer(glm::vec2 target, const std::function<bool()>& done) {
        const glm::vec2 thumb(pixels_.x * 0.5f, pixels_.y * 0.25f);
        const float reach = static_cast<float>(pixels_.x) * 0.08f;
        Halden::InputInjector::PressTouch(1, thumb);
        backend_->RunFrames(*engine_, 1);
        bool reached = false;
        for (int frame = 0; frame < 900 && !reached; ++frame) {
            const glm::vec3 at = Bus().GetPlayerTractor()->transform->position();
            const glm::vec2 way = target - glm::vec2(at.x, at.z);
            const float length = glm::length(way);
            Halden::InputInjector::MoveTouch(
                1, thumb + (length > 0.5f ? way / length * reach : glm::vec2(0.0f)));
            backend_->RunFrames(*engine_, 1);
            reached = done();
        }
        Halden::InputInjector::ReleaseTouch(1, thumb);
        backend_->RunFrames(*engine_, 30);
        return reached;
    }
    void Tap(const char* path) {
        const Halden::SceneObject* object = engine_->scene()->FindByPath(path);
        const glm::vec2 at = object->GetComponent<Halden::RectTransform>()->screenRect().center();
        Halden::InputInjector::PressTouch(2, at);
        backend_->RunFrames(*engine_, 2);
        Halden::InputInjector::ReleaseTouch(2, at);
        backend_->RunFrames(*engine_, 2);
    }

private:
    Halden::OffscreenCapture& capture_;
    glm::ivec2 pixels_;
    std::string out_;
    Halden::Engine* engine_ = nullptr;
    Halden::HeadlessBackend* backend_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    float width = 0.0f, height = 0.0f, ratio = 0.0f, top = 0.0f, bottom = 0.0f;
    const std::string_view size = argc > 2 ? argv[2] : "";
    const std::size_t x = size.find('x');
    if ((argc != 4 && argc != 6) || x == std::string_view::npos || !Number(size.substr(0, x), width) ||
        !Number(size.substr(x + 1), height) || !Number(argv[3], ratio) ||
        (argc == 6 && (!Number(argv[4], top) || !Number(argv[5], bottom)))) {
        std::fprintf(stderr, "usage: ploma_progress_shots OUT WxH RATIO [TOP BOTTOM]\n");
        return 2;
    }
    const glm::ivec2 pixels{static_cast<int>(width), static_cast<int>(height)};
    Ploma::InstallGameTypes();
    Halden::AssetStore::Configure(PLOMA_ASSETS_DIR);
    Halden::OffscreenCapture capture;
    std::string error;
    if (!capture.Open(pixels, error)) {
        std::fprintf(stderr, "ploma_progress_shots: no OpenGL ES 3.0 to draw with: %s\n", error.c_str());
        return 1;
    }
    PlomaApp::RegisterOverlays(capture.renderer());
    Halden::Screen::dpi = Halden::Screen::DP_DPI * ratio;
    Halden::Screen::safeInsets = {.left = 0.0f, .right = 0.0f, .top = top, .bottom = bottom};

    Shots shots(capture, pixels, argv[1]);
    bool ok = true;
    ok &= shots.Shot("plot", Save(0, 320, "Sunny Meadow", 1, true, 0, 0), [&] {
        auto& buyer = *shots.Ui().GetComponent<Ploma::PlotBuyerComponent>();
        const auto [lo, hi] = buyer.activationArea.SortedMinMax();
        return shots.Steer((lo + hi) * 0.5f, [&] { return buyer.isShowing; });
    });
    ok &= shots.Shot("upgrades", Save(0, 260, "Sunny Meadow", 1, true, 2, 6), [&] {
        auto& panel = *shots.Ui().GetComponent<Ploma::UpgradeUIComponent>();
        const auto [lo, hi] = panel.activationArea.SortedMinMax();
        if (!shots.Steer((lo + hi) * 0.5f, [&] { return panel.isShowing; })) {
            return false;
        }
        shots.Tap("Canvas/Panels/Upgrades/Body/Buttons/Width");  // 150 of 260: the beat
        shots.Run(3);
        return true;
    });
    ok &= shots.Shot("nextlevel", Save(0, 1240, "Sunny Meadow", 9, true, 0, 0), [&] {
        shots.Run(30);
        return true;
    });
    ok &= shots.Shot("complete", Save(4, 7400, "Golden Valley", 12, true, 0, 0), [&] {
        shots.Run(30);
        return true;
    });
    ok &= shots.Shot("tutorial", Save(0, 0, "Sunny Meadow", 1, false, 0, 0), [&] {
        shots.Run(60 + 150);  // past the first step's delay and the camera's glance
        return true;
    });
    // The last of the nine plots costs 250 + 200 * 7.
    ok &= shots.Shot("soldout", Save(0, 1700, "Sunny Meadow", 8, true, 0, 0), [&] {
        auto& buyer = *shots.Ui().GetComponent<Ploma::PlotBuyerComponent>();
        const auto [lo, hi] = buyer.activationArea.SortedMinMax();
        if (!shots.Steer((lo + hi) * 0.5f, [&] { return buyer.isShowing; })) {
            return false;
        }
        shots.Tap("Canvas/Panels/PlotBuy/Body/BuyButton");  // the last plot: the panel opens again
        shots.Run(30);
        return buyer.isShowing;
    });
    ok &= shots.Shot("settings", Save(0, 320, "Sunny Meadow", 1, true, 0, 0), [&] {
        shots.Tap("Canvas/SafeArea/Settings/SettingsButton");
        shots.Run(10);
        return true;
    });
    return ok ? 0 : 1;
}
