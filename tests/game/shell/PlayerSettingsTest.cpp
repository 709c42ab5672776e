// The player's comfort switches: read back from the store as kept, damaged
// values fall back to the defaults, vibration off silences every haptic tick,
// reduced motion keeps the camera on the tractor, and large text and the
// battery saver take effect at the start and at a tap on their button.
#include "game/shell/PlayerSettings.hpp"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/device/RecordingVibrator.hpp"
#include "platform/input/RawInputEvent.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/AllocationCounter.hpp"
#include "tests/support/GameSceneFixture.hpp"

namespace {

using Ploma::PlayerSettings;

// Each row gives a text, whether it is accepted, and the settings expected afterwards. A key that
// is not known is passed over whatever its value, while a known key with a value that is not a
// boolean refuses the whole text.
TEST(PlayerSettingsText, ReadsWhatWasKeptAndRefusesWhatIsNoSwitch) {
    struct Case {
        const char* text;
        bool ok;
        PlayerSettings expected;
    };
    // The expected values are in the order vibration, reducedMotion, largeText, batterySaver.
    // Vibration is the one that defaults to true, so {true, false, true, true} is the defaults
    // with the last two switched on.
    const Case cases[] = {
        {R"({"vibration": false, "reducedMotion": true})", true, {false, true}},
        {R"({"reducedMotion": true})", true, {true, true}},                   // left out: the default
        {R"({"vibration": false, "colourBlind": 3})", true, {false, false}},  // a later version's switch
        {R"({"largeText": true, "batterySaver": true})", true, {true, false, true, true}},
        {R"({"batterySaver": 1})", false, {}},
        {R"({"vibration": "no"})", false, {}},
        {R"([true])", false, {}},
        {"not json", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerSettings read;
        std::string error;
        EXPECT_EQ(PlayerSettings::FromText(c.text, read, error), c.ok) << error;
        // Compared for refused texts too: `read` starts at the defaults, so a refusal must leave
        // it equal to PlayerSettings{}.
        EXPECT_EQ(read, c.expected);
        // What was accepted must survive being written and read again, so ToText and FromText have
        // to agree on each switch.
        if (c.ok) {
            PlayerSettings again;
            ASSERT_TRUE(PlayerSettings::FromText(read.ToText(), again, error));
            EXPECT_EQ(again, read);
        }
    }
}

// Adds a recording vibrator to the game scene, and helpers that write settings straight to the
// store or read the state the game reports.
class PlayerSettingsScene : public PlomaTest::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Halden::Vibrator::SetCurrent(&vibrator);
    }
    void TearDown() override {
        // The current vibrator is a plain pointer to a member of this fixture. It stays set while
        // the game is torn down and is cleared before the member is destroyed, so no later test
        // finds a dangling pointer.
        GameSceneFixture::TearDown();
        Halden::Vibrator::SetCurrent(nullptr);
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    void Keep(const PlayerSettings& settings) { ASSERT_TRUE(settings.Save(store)); }
    nlohmann::json Snapshot() const {
        nlohmann::json snapshot = nlohmann::json::object();
        Halden::StateProviders::Fill(snapshot);
        return snapshot;
    }
    // Goes from the manager's camera component to the entity that owns it, and asks that entity
    // for the Ploma component, whose target the tests compare.
    Ploma::CameraComponent& Camera() const {
        return *Manager().cameraComponent->owner()->GetComponent<Ploma::CameraComponent>();
    }

    Halden::RecordingVibrator vibrator;
};

TEST_F(PlayerSettingsScene, VibrationOffSilencesEveryTick) {
    StartGame(Phone(), 30);
    Bus().onVibrate(Orvane::HapticsType::Success);
    EXPECT_EQ(vibrator.calls().size(), 1u) << "on by default";
    EXPECT_EQ(Snapshot()["settings"]["vibration"], true);

    // Written to the store behind the running game's back, without the panel, so the next tick has
    // to notice the change.
    Keep({.vibration = false});
    // Drops the Success tick recorded above. The empty list expected at the end then covers the
    // four ticks sent after the change.
    vibrator.Clear();
    Bus().onVibrate(Orvane::HapticsType::Light);  // the first question after a change reads the store
    // The question comes with every sale: it is answered from what was read.
    const PlomaTest::AllocationScope asking;
    for (const auto type :
         {Orvane::HapticsType::Light, Orvane::HapticsType::Medium, Orvane::HapticsType::Success}) {
        Bus().onVibrate(type);
    }
    // Read before Snapshot() below, whose JSON would add allocations of its own to the count.
    EXPECT_EQ(asking.count(), 0u);
    EXPECT_TRUE(vibrator.calls().empty());
    EXPECT_EQ(Snapshot()["settings"]["vibration"], false);
}

TEST_F(PlayerSettingsScene, ReducedMotionKeepsTheCameraOnTheTractor) {
    // Kept before the game starts, so the setting is already in force when the first request to
    // look elsewhere arrives.
    Keep({.reducedMotion = true});
    StartGame(Phone(), 30);
    // The pointer is remembered before the two requests; the same pointer afterwards shows that
    // neither of them took the camera.
    Halden::Transform* tractor = Camera().target;
    Halden::Transform& elsewhere = engine->scene()->FindByPath("World/UpgradeArea")->transform();
    Bus().OnChangeCameraTarget(&elsewhere, 1.0f);  // a tutorial's look
    Bus().OnPeekPlot(&elsewhere, 1.0f);            // a plot for sale's
    EXPECT_EQ(Camera().target, tractor);
    EXPECT_EQ(Snapshot()["settings"]["reducedMotion"], true);

    // The same request now succeeds, which shows that the target stayed put above because of the
    // setting and not because the event does nothing. It also shows that the change counts without
    // a restart.
    Keep({.reducedMotion = false});
    Bus().OnChangeCameraTarget(&elsewhere, 1.0f);
    EXPECT_EQ(Camera().target, &elsewhere);
}

TEST_F(PlayerSettingsScene, LargeTextAndBatterySaverTakeEffectAtTheStartAndAtATap) {
    // Both switches are in the store before the start, so the values checked first come from the
    // game's start and not from a tap.
    Keep({.largeText = true, .batterySaver = true});
    StartGame(Phone(), 60);
    const std::string card = "Canvas/SafeArea/Settings/Panel/Card/";
    const Halden::Text& label =
        *engine->scene()->FindByPath(card + "SoundButton/Label")->GetComponent<Halden::Text>();
    EXPECT_EQ(Halden::Localization::TextScale(), PlayerSettings::LARGE_TEXT_SCALE);
    EXPECT_EQ(Halden::Application::targetFrameRate(), PlayerSettings::BATTERY_SAVER_FRAME_RATE);
    EXPECT_EQ(State()["settings"]["largeText"], true);
    EXPECT_EQ(State()["settings"]["batterySaver"], true);
    // fontSize() stays the label's own size and shownFontSize() is what the scale makes of it, so
    // the two differ only while the text is enlarged.
    const float large = label.shownFontSize();
    EXPECT_GT(large, label.fontSize());

    // A finger on each button turns it off, as the panel shows it.
    const auto tap = [&](const std::string& path) {
        // Looked up anew for each tap, because the buttons' places are only of use once the panel
        // is open and laid out.
        const glm::vec2 at =
            engine->scene()->FindByPath(path)->GetComponent<Halden::RectTransform>()->screenRect().center();
        backend->QueueInput(
            {.kind = Halden::RawInputEvent::Kind::PointerDown, .pointerId = 0, .position = at});
        backend->RunFrames(*engine, 2);
        backend->QueueInput({.kind = Halden::RawInputEvent::Kind::PointerUp, .pointerId = 0, .position = at});
        backend->RunFrames(*engine, 2);
    };
    // The panel has to be opened first; the two switches tapped next are on its card.
    tap("Canvas/SafeArea/Settings/SettingsButton");
    tap(card + "LargeTextButton");
    tap(card + "BatteryButton");
    EXPECT_EQ(Halden::Localization::TextScale(), 1.0f);
    EXPECT_EQ(Halden::Application::targetFrameRate(), PlayerSettings::FRAME_RATE);
    // With the scale back at 1.0 the shown size is exactly the label's own size, so an exact
    // comparison is right here.
    EXPECT_EQ(label.shownFontSize(), label.fontSize());
    EXPECT_EQ(State()["settings"]["largeText"], false);
    EXPECT_EQ(State()["settings"]["batterySaver"], false);
    // The whole record can be compared with the defaults: vibration and reduced motion were never
    // changed, and the two taps put the other switches back.
    EXPECT_EQ(PlayerSettings::Load(store), PlayerSettings{}) << "kept for the next start";
}

}  // namespace
