// The game's sounds in the real scene, heard through the recording device
// while a player's finger drives and opens the settings.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/audio/SoundEmitter.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/GameSceneFixture.hpp"

using Halden::RawInputEvent;

namespace {

using Names = std::vector<std::string>;

class GameSoundTest : public PlomaTest::GameSceneFixture {
protected:
    // Recording has to be on before the game starts, because the tests count the engine sound
    // played during start-up. The 60 frames are one second of play.
    void SetUp() override {
        GameSceneFixture::SetUp();
        RecordSound();
        StartGame(Phone(), 60);  // past the fade-in
    }

    // Queues the event and runs nothing, so the callers run frames afterwards. The pointer id
    // stays 0: all events belong to one and the same finger.
    void Touch(RawInputEvent::Kind kind, glm::vec2 at) {
        backend->QueueInput(RawInputEvent{.kind = kind, .pointerId = 0, .position = at});
    }
    // Presses and lifts at the middle of the object's rect on screen, with two frames after each,
    // so that press and lift fall in different frames. The middle is worked out before the press
    // and used for both.
    void Tap(const std::string& object) {
        const glm::vec2 at =
            engine->scene()->FindByPath(object)->GetComponent<Halden::RectTransform>()->screenRect().center();
        Touch(RawInputEvent::Kind::PointerDown, at);
        backend->RunFrames(*engine, 2);
        Touch(RawInputEvent::Kind::PointerUp, at);
        backend->RunFrames(*engine, 2);
    }
    // Counts over all plays recorded since the start and is never reset, so the tests compare
    // running totals: 1 after the first click, 2 after the second.
    std::size_t PlaysOf(const std::string& clip) const {
        return static_cast<std::size_t>(std::count_if(device->plays().begin(), device->plays().end(),
                                                      [&](const auto& play) { return play.clip == clip; }));
    }
    // Sorted so that the order in which the loops began doesn't matter; expected lists are
    // therefore written in alphabetical order. Sorting keeps duplicates, so a name the device
    // lists twice fails the comparison.
    Names Looping() const {
        Names names = device->Looping();
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Label(const std::string& object) const {
        return engine->scene()->FindByPath(object)->GetComponent<Halden::Text>()->text();
    }
};

TEST_F(GameSoundTest, TheFarmSoundsFromTheStartAndTheEngineHumsWithTheDrivenTractor) {
    EXPECT_EQ(Looping(), (Names{"SoundAmbientFarm", "SoundEngineHum", "SoundMusic"}))
        << "one engine: the parked tractor is silent";
    EXPECT_EQ(PlaysOf("SoundTractorSwitch"), 1u) << "the driven tractor's engine started";
    float restGain = 0.0f;
    float restPitch = 0.0f;
    // Read before the finger goes down, as the idle values that the later ones are measured
    // against.
    ASSERT_TRUE(device->LoopState("SoundEngineHum", restGain, restPitch));

    // A finger held up the screen drives at full speed.
    Touch(RawInputEvent::Kind::PointerDown, {270, 300});
    backend->RunFrames(*engine, 1);
    Touch(RawInputEvent::Kind::PointerMove, {270, 330});
    backend->RunFrames(*engine, 1);
    Touch(RawInputEvent::Kind::PointerMove, {270, 420});
    // 1.5 s: at full speed, and still short of the fence at the field's far end.
    backend->RunFrames(*engine, 90);
    float gain = 0.0f;
    float pitch = 0.0f;
    ASSERT_TRUE(device->LoopState("SoundEngineHum", gain, pitch));
    // Relative to idle, not fixed values: an idle pitch of 0.8 would ask for more than 1.2 here,
    // and an idle gain of 0.2 for more than 0.4.
    EXPECT_GT(pitch, restPitch * 1.5f);
    EXPECT_GT(gain, restGain * 2.0f);

    Touch(RawInputEvent::Kind::PointerUp, {270, 420});
    // Three seconds for the tractor to roll to a stop and the hum to settle. The gain is read
    // again, but the pitch alone decides.
    backend->RunFrames(*engine, 180);
    ASSERT_TRUE(device->LoopState("SoundEngineHum", gain, pitch));
    EXPECT_NEAR(pitch, restPitch, 0.02f) << "back to idle once the tractor stopped";
}

TEST_F(GameSoundTest, DrivingIntoTheSwitchSoundsTheOtherTractorStarting) {
    // Down and to the right, into the bump of the switch area.
    Touch(RawInputEvent::Kind::PointerDown, {270, 500});
    backend->RunFrames(*engine, 1);
    Touch(RawInputEvent::Kind::PointerMove, {330, 440});
    // Runs until the second start is heard, with 600 frames, or 10 s, as the limit. The count is
    // already 1 from start-up, so the loop waits for one more. If the tractor misses the switch,
    // the count stays 1 and the check below fails.
    for (int frame = 0; frame < 600 && PlaysOf("SoundTractorSwitch") < 2; ++frame) {
        backend->RunFrames(*engine, 1);
    }
    Touch(RawInputEvent::Kind::PointerUp, {330, 440});
    // Half a second more after the finger is lifted, so that a further switch, or a parked tractor
    // still humming, would show in the two checks below.
    backend->RunFrames(*engine, 30);
    EXPECT_EQ(PlaysOf("SoundTractorSwitch"), 2u) << "once at the start, once at the switch";
    EXPECT_EQ(Looping(), (Names{"SoundAmbientFarm", "SoundEngineHum", "SoundMusic"}))
        << "still one engine: the tractor now parked went quiet";
}

// Music of several tunes on one voice: each tune starts and ends in silence,
// so no join between them (nor the last back to the first) clicks, and none
// leaves a note cut off or ringing into the next.
TEST_F(GameSoundTest, TheMusicGoesFromTuneToTuneWithoutAGapOrAClick) {
    const auto* emitter = engine->scene()->FindByPath("Audio/Music")->GetComponent<Halden::SoundEmitter>();
    ASSERT_NE(emitter, nullptr);
    // The emitter's own clip comes first and the playlist follows, so the index in tunes is the
    // place in the round.
    std::vector<const Halden::AudioClip*> tunes{emitter->clip};
    tunes.insert(tunes.end(), emitter->playlist.begin(), emitter->playlist.end());
    // Must hold before tunes[1] is read at the end of the test.
    ASSERT_GE(tunes.size(), 3u);
    Names names;
    for (const Halden::AudioClip* tune : tunes) {
        names.push_back(tune->name());
    }
    EXPECT_EQ(device->Queued("SoundMusic"), names) << "every tune queued on the one music voice";

    // A hundredth of full scale: a step smaller than the tunes' own between two samples.
    constexpr int QUIET = 328;
    for (std::size_t i = 0; i < tunes.size(); ++i) {
        const Halden::AudioClip& tune = *tunes[i];
        // The remainder closes the round: with three tunes, the one at index 2 is paired with the
        // one at 0.
        const Halden::AudioClip& next = *tunes[(i + 1) % tunes.size()];
        SCOPED_TRACE(tune.name() + " into " + next.name());
        // Names must be unique because the last check tells by name alone which tune is playing.
        EXPECT_EQ(std::count(names.begin(), names.end(), tune.name()), 1) << "a tune heard once a round";
        EXPECT_EQ(tune.sampleRate, tunes[0]->sampleRate) << "a device queues only one sample rate";
        const std::vector<std::int16_t>& samples = tune.samples();
        ASSERT_FALSE(samples.empty());
        EXPECT_LE(tune.peak(), 1.0f) << "the mix clips";
        EXPECT_LE(std::abs(samples.front()), QUIET)
            << "a note ran past the end and wrapped round to the start";
        const auto tail = static_cast<std::ptrdiff_t>(tune.sampleRate / 100);  // the last 10 ms
        EXPECT_LE(*std::max_element(samples.end() - tail, samples.end(),
                                    [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }),
                  QUIET)
            << "the tune is cut off, not ended";
        // The step at the join counts as well as the level at either side: a tune ending at 300
        // and one starting at -300 are each under 328, yet make a jump of 600. The subtraction is
        // done in int, so it can't overflow 16 bits.
        EXPECT_LE(std::abs(next.samples().front() - samples.back()), QUIET);
    }

    // Past the first tune the music goes on to the second.
    const auto seconds = static_cast<int>(std::ceil(tunes[0]->length * 60.0f));
    // The count is in frames, whatever its name says: the tune's length times 60, rounded up. A
    // first tune of 12.34 s gives 740.4, so 741 frames, on top of the 60 already run in SetUp.
    backend->RunFrames(*engine, seconds);
    nlohmann::json snapshot = nlohmann::json::object();
    Halden::AudioService::Current()->Report(snapshot);
    EXPECT_EQ(snapshot["audio"]["playlists"]["SoundMusic"], tunes[1]->name());
}

TEST_F(GameSoundTest, TheSettingsButtonSwitchesSoundAndMusicUnderTheirOwnKey) {
    Halden::SceneObject* panel = engine->scene()->FindByPath("Canvas/SafeArea/Settings/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());

    Tap("Canvas/SafeArea/Settings/SettingsButton");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(PlaysOf("SoundButton"), 1u);
    EXPECT_EQ(Label("Canvas/SafeArea/Settings/Panel/Card/SoundButton/Label"), "Sound: On");

    Tap("Canvas/SafeArea/Settings/Panel/Card/SoundButton");
    EXPECT_EQ(PlaysOf("SoundButton"), 2u) << "the click is heard before the sound goes off";
    EXPECT_EQ(Label("Canvas/SafeArea/Settings/Panel/Card/SoundButton/Label"), "Sound: Off");
    // The sound switch silences the loops as well as the clicks: the farm and the engine stop
    // while the music plays on.
    EXPECT_EQ(Looping(), Names{"SoundMusic"});
    // Checked while the game still runs, so the switch has to be stored when it is tapped and not
    // at the end. The text is compared whole, key order included.
    EXPECT_EQ(store.GetString("AudioSettings").value, R"({"music":true,"sound":false})");

    Tap("Canvas/SafeArea/Settings/Panel/Card/MusicButton");
    // Still 2: with the sound off, a tap on the music button makes no click.
    EXPECT_EQ(PlaysOf("SoundButton"), 2u);
    EXPECT_EQ(Label("Canvas/SafeArea/Settings/Panel/Card/MusicButton/Label"), "Music: Off");
    EXPECT_TRUE(Looping().empty());

    Tap("Canvas/SafeArea/Settings/SettingsButton");
    EXPECT_FALSE(panel->activeSelf());
    Quit();  // the game saves as it ends
    const std::string save = store.GetString("GameSave").value.value_or("");
    // Without this check a missing save would pass the next one, since nothing can be found in an
    // empty text.
    EXPECT_NE(save, "");
    EXPECT_EQ(save.find("sound"), std::string::npos) << "the switches are not part of the progress";
}

}  // namespace
