// ploma_progress_shots OUT WxH RATIO [TOP BOTTOM]: starts the game scene from
// written saves on a screen of W x H pixels at RATIO pixels per point (with
// TOP and BOTTOM pixels of notch and home bar), drives to each spending
// screen with one thumb and writes OUT-plot.png, OUT-upgrades.png,
// OUT-nextlevel.png, OUT-complete.png, OUT-tutorial.png, OUT-soldout.png (the
// plot panel once the last plot is bought), OUT-settings.png and
// OUT-settings-large.png (with large text switched on there).
#include <cstdio>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "app/ShotSession.hpp"
#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

// Derives the stat increments from the upgrade indexes, so that the two agree: capacity 2 gives an
// increment of 20 and speed 6 gives 600. The width upgrade stays at its start, and "levels" holds
// a single entry, for levelName.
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

// Takes the pictures one at a time, with a new game for each. The engine and backend pointers are
// set only while Shot runs its play function, so the helpers that drive the game may be called
// only from inside one.
class Shots {
public:
    explicit Shots(PlomaApp::ShotSession& session) : session_(session) {}

    // One fresh start from `save`, `play` until the moment, then the picture.
    bool Shot(const char* name, const std::string& save, const std::function<bool()>& play) {
        // The picture is written while the game still runs, and not at all if play failed. Both
        // pointers are cleared before the game ends, on success and failure alike, so neither
        // outlives what it points to.
        const bool shot = Play(name, save, play) && session_.Write(name);
        engine_ = nullptr;
        backend_ = nullptr;
        session_.EndGame();
        return shot;
    }

    // Bus and Ui both start from here, so the scene must have a "Game" object that carries the
    // manager.
    Ploma::GameManager& Manager() const {
        return *engine_->scene()->Find("Game")->GetComponent<Ploma::GameManager>();
    }
    Orvane::GameEvent& Bus() const { return *Manager().runtime->masterSystem->gameEvent(); }
    Orvane::Entity& Ui() const { return *Manager().uiComponent->owner(); }
    void Run(int frames) const { backend_->RunFrames(*engine_, frames); }

    // A thumb steering the driven tractor to a ground point until `done`.
    bool Steer(glm::vec2 target, const std::function<bool()>& done) {
        const glm::vec2 thumb(pixels_.x * 0.5f, pixels_.y * 0.25f);
        // The thumb is dragged 8 percent of the screen's width, about 94 pixels on a screen 1170
        // pixels wide, so the pull scales with the resolution.
        const float reach = static_cast<float>(pixels_.x) * 0.08f;
        Halden::InputInjector::PressTouch(1, thumb);
        backend_->RunFrames(*engine_, 1);
        bool reached = false;
        // Gives up after 900 frames, so a tractor that is stuck makes the shot fail instead of
        // hanging the tool.
        for (int frame = 0; frame < 900 && !reached; ++frame) {
            const glm::vec3 at = Bus().GetPlayerTractor()->transform->position();
            const glm::vec2 way = target - glm::vec2(at.x, at.z);
            const float length = glm::length(way);
            // Ground x and z are used directly as the thumb's x and y. Within half a unit of the
            // target the thumb goes back to its starting point, which also keeps the division away
            // from a zero length.
            Halden::InputInjector::MoveTouch(
                1, thumb + (length > 0.5f ? way / length * reach : glm::vec2(0.0f)));
            backend_->RunFrames(*engine_, 1);
            reached = done();
        }
        // The thumb is lifted whether or not the goal was reached, or the touch would still be
        // down for what follows. The result is the one seen before these 30 extra frames.
        Halden::InputInjector::ReleaseTouch(1, thumb);
        backend_->RunFrames(*engine_, 30);
        return reached;
    }
    // Uses touch 2, so it can't be mistaken for the steering thumb, which is touch 1. Frames run
    // after both the press and the release, so the game sees them as separate events. The path
    // must name an object with a RectTransform.
    void Tap(const char* path) {
        const Halden::SceneObject* object = engine_->scene()->FindByPath(path);
        const glm::vec2 at = object->GetComponent<Halden::RectTransform>()->screenRect().center();
        Halden::InputInjector::PressTouch(2, at);
        backend_->RunFrames(*engine_, 2);
        Halden::InputInjector::ReleaseTouch(2, at);
        backend_->RunFrames(*engine_, 2);
    }

private:
    // The pointers are taken after the start has succeeded, because play reaches the game through
    // them.
    bool Play(const char* name, const std::string& save, const std::function<bool()>& play) {
        if (!session_.StartGame(save, 40)) {
            return false;
        }
        engine_ = &session_.engine();
        backend_ = &session_.backend();
        if (!play()) {
            std::fprintf(stderr, "ploma_progress_shots: %s: the moment never came\n", name);
            return false;
        }
        return true;
    }

    PlomaApp::ShotSession& session_;
    // Initialised from session_, so it must stay declared after it.
    const glm::ivec2 pixels_ = session_.pixels();
    Halden::Engine* engine_ = nullptr;
    Halden::HeadlessBackend* backend_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    PlomaApp::ShotSession session("ploma_progress_shots");
    if (const int failed = session.Open(argc, argv, PLOMA_ASSETS_DIR); failed != 0) {
        return failed;
    }
    Shots shots(session);
    bool ok = true;
    // The call stands on the right of a plain "&=", which doesn't short-circuit: a failed shot
    // leaves the later ones to run, and the exit code is 1 if at least one failed.
    ok &= shots.Shot("plot", Save(0, 320, "Sunny Meadow", 1, true, 0, 0), [&] {
        auto& buyer = *shots.Ui().GetComponent<Ploma::PlotBuyerComponent>();
        // The tractor is sent to the middle of the area that opens the panel, and the panel's own
        // flag ends the drive.
        const auto [lo, hi] = buyer.activationArea.SortedMinMax();
        return shots.Steer((lo + hi) * 0.5f, [&] { return buyer.isShowing; });
    });
    ok &= shots.Shot("upgrades", Save(0, 260, "Sunny Meadow", 1, true, 2, 6), [&] {
        auto& panel = *shots.Ui().GetComponent<Ploma::UpgradeUIComponent>();
        const auto [lo, hi] = panel.activationArea.SortedMinMax();
        // Without the open panel there is nothing to tap, so the shot ends here.
        if (!shots.Steer((lo + hi) * 0.5f, [&] { return panel.isShowing; })) {
            return false;
        }
        shots.Tap("Canvas/Panels/Upgrades/Body/Buttons/Width");  // 150 of 260: the beat
        shots.Run(3);
        return true;
    });
    // This save already has nine plots bought, so no driving is needed; the game only has to run
    // on for a moment.
    ok &= shots.Shot("nextlevel", Save(0, 1240, "Sunny Meadow", 9, true, 0, 0), [&] {
        shots.Run(30);
        return true;
    });
    ok &= shots.Shot("complete", Save(4, 14400, "Golden Valley", 12, true, 0, 0), [&] {
        shots.Run(30);
        return true;
    });
    // The one save here whose tutorial isn't marked as done.
    ok &= shots.Shot("tutorial", Save(0, 0, "Sunny Meadow", 1, false, 0, 0), [&] {
        shots.Run(60 + 150);  // past the first step's delay and the camera's glance
        return true;
    });
    // The last of the nine plots costs 250 + 200 * 7.
    ok &= shots.Shot("soldout", Save(0, 1700, "Sunny Meadow", 8, true, 0, 0), [&] {
        // That price comes to 1650, so the 1700 in the save pays for it with 50 left.
        auto& buyer = *shots.Ui().GetComponent<Ploma::PlotBuyerComponent>();
        const auto [lo, hi] = buyer.activationArea.SortedMinMax();
        if (!shots.Steer((lo + hi) * 0.5f, [&] { return buyer.isShowing; })) {
            return false;
        }
        shots.Tap("Canvas/Panels/PlotBuy/Body/BuyButton");  // the last plot: the panel opens again
        shots.Run(30);
        // Asked again after the purchase, so the shot fails if the panel hasn't come back.
        return buyer.isShowing;
    });
    ok &= shots.Shot("settings", Save(0, 320, "Sunny Meadow", 1, true, 0, 0), [&] {
        shots.Tap("Canvas/SafeArea/Settings/SettingsButton");
        shots.Run(10);
        return true;
    });
    ok &= shots.Shot("settings-large", Save(0, 320, "Sunny Meadow", 1, true, 0, 0), [&] {
        shots.Tap("Canvas/SafeArea/Settings/SettingsButton");
        // The button belongs to the settings panel, so that panel is opened first.
        shots.Tap("Canvas/SafeArea/Settings/Panel/Card/LargeTextButton");
        shots.Run(10);
        return true;
    });
    return ok ? 0 : 1;
}
