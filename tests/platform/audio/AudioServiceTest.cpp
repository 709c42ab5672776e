/*
 * Drives the audio service against a device that records what it is told to play, so the tests can
 * read back clip names, gains and pitches. Sounds are asked for through the service, which opens
 * its device at once or at the first gesture, holds loops by handle, and applies the sound and
 * music switches. The preferences store belongs to the fixture and outlives the services, which
 * lets a second service pick up what the first one saved.
 */
#include "platform/audio/AudioService.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/base/Time.hpp"
#include "platform/storage/MemoryPreferencesStore.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

using namespace Halden;
using AudioTest::MakeClip;

namespace {

// A frame clock for the service to read, put back when the test ends.
struct ClockScope {
    Time clock;
    // Time keeps a pointer to this member, so the scope must outlive whatever reads the clock;
    // declared first in a test, it is destroyed last.
    ClockScope() { Time::SetCurrent(&clock); }
    ~ClockScope() { Time::SetCurrent(nullptr); }
};

using Names = std::vector<std::string>;

Names Played(const RecordingAudioDevice& device) {
    Names names;
    for (const auto& play : device.plays()) {
        names.push_back(play.clip);
    }
    return names;
}

class AudioServiceTest : public ::testing::Test {
protected:
    MemoryPreferencesStore store;
    std::unique_ptr<AudioClip> tap = MakeClip("Tap", false);
    std::unique_ptr<AudioClip> wind = MakeClip("Wind", true);
    std::unique_ptr<AudioClip> hum = MakeClip("Hum", true);
    std::unique_ptr<AudioClip> tune = MakeClip("Tune", true);
};

TEST_F(AudioServiceTest, AServiceThatWaitsForAGesturePlaysNothingBeforeIt) {
    ClockScope frames;
    frames.clock.frameCount = 1;
    AudioService audio(&store);
    EXPECT_EQ(AudioService::Current(), &audio);
    int opened = 0;
    RecordingAudioDevice* device = nullptr;
    audio.Open(
        [&] {
            ++opened;
            auto made = std::make_unique<RecordingAudioDevice>();
            // The service takes ownership of the device, so this plain pointer is good only while
            // the service lives.
            device = made.get();
            return made;
        },
        true);
    audio.PlayOneShot(*tap, 1.0f, 1.0f, SoundCategory::Effect);
    const AudioService::LoopHandle ambience = audio.StartLoop(*wind, 0.5f, 1.0f, SoundCategory::Ambient);
    EXPECT_EQ(opened, 0) << "no device before the player touched the page";
    EXPECT_TRUE(audio.IsLoopHeld(ambience));
    nlohmann::json snapshot = nlohmann::json::object();
    StateProviders::Fill(snapshot);
    EXPECT_EQ(snapshot["audio"]["started"], false);
    EXPECT_EQ(snapshot["audio"]["played"], 0);

    // The gesture's frame: the tapped button clicks, then the frame ends.
    frames.clock.frameCount = 90;
    audio.PlayOneShot(*hum, 1.0f, 1.0f, SoundCategory::Effect);
    // Opening starts the held loops first, then the one-shots asked for in this same frame. Hum
    // was asked for in frame 90 and sounds; Tap dates from frame 1 and is dropped. The second call
    // must not open another device.
    audio.NoticeGesture();
    audio.NoticeGesture();
    EXPECT_EQ(opened, 1);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(Played(*device), (Names{"Wind", "Hum"})) << "the held loop starts, the early tap is gone";
    audio.PlayOneShot(*tap, 2.0f, 1.0f, SoundCategory::Effect);
    ASSERT_EQ(device->plays().size(), 3u);
    EXPECT_EQ(device->plays()[2].clip, "Tap");
    EXPECT_EQ(device->plays()[2].gain, 1.0f) << "volumes stop at full";

    StateProviders::Fill(snapshot);
    EXPECT_EQ(snapshot["audio"]["device"], "recording");
    // Hum and the later Tap make two: started loops and dropped one-shots are not counted.
    EXPECT_EQ(snapshot["audio"]["played"], 2);
    EXPECT_EQ(snapshot["audio"]["loops"], nlohmann::json::array({"Wind"}));
}

TEST_F(AudioServiceTest, TheSwitchesSilenceTheirSoundsAndAreKeptUnderTheirOwnKey) {
    {
        AudioService audio(&store);
        RecordingAudioDevice* device = AudioTest::OpenRecording(audio);
        audio.StartLoop(*wind, 1.0f, 1.0f, SoundCategory::Ambient);
        audio.StartLoop(*hum, 1.0f, 1.0f, SoundCategory::Effect);
        audio.StartLoop(*tune, 1.0f, 1.0f, SoundCategory::Music);
        EXPECT_EQ(device->Looping(), (Names{"Wind", "Hum", "Tune"}));

        // This switch covers both Ambient and Effect, so Wind and Hum fall silent while the Music
        // loop goes on.
        audio.SetSoundOn(false);
        EXPECT_EQ(device->Looping(), Names{"Tune"});
        audio.PlayOneShot(*tap, 1.0f, 1.0f, SoundCategory::Effect);
        EXPECT_EQ(audio.oneShotsPlayed(), 0);
        audio.SetMusicOn(false);
        EXPECT_TRUE(device->Looping().empty());
        audio.SetMusicOn(true);
        EXPECT_EQ(device->Looping(), Names{"Tune"});
        // The text is compared exactly, so the order of the members matters as well as their
        // values.
        EXPECT_EQ(store.GetString(AudioSettings::KEY).value, R"({"music":true,"sound":false})");
        EXPECT_FALSE(store.HasKey("GameSave"));
    }
    // The first service is gone by now, so its settings can reach this one only through the store.
    AudioService next(&store);
    RecordingAudioDevice* device = AudioTest::OpenRecording(next, true);
    EXPECT_FALSE(next.settings().sound) << "the next run starts as the player left it";
    next.StartLoop(*wind, 1.0f, 1.0f, SoundCategory::Ambient);
    EXPECT_TRUE(device->Looping().empty());
    next.SetSoundOn(true);
    EXPECT_EQ(device->Looping(), Names{"Wind"}) << "a held loop comes back with its switch";
}

TEST_F(AudioServiceTest, StoredSwitchesThatCannotBeReadLeaveSoundOn) {
    struct Case {
        const char* stored;
        AudioSettings expected;
        bool warned;
    };
    // Unusable text leaves both switches on and logs one warning, even when a single member has
    // the wrong type, as with the number 1 for sound. A missing member keeps its default and an
    // unknown one is ignored, both without a warning.
    const Case cases[] = {
        {"not json", {}, true},
        {"[true, false]", {}, true},
        {R"({"sound": 1})", {}, true},
        {R"({"music": false})", {.sound = true, .music = false}, false},
        {R"({"sound": false, "volume": 3})", {.sound = false, .music = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Log::Capture log;
        ASSERT_TRUE(store.SetString(AudioSettings::KEY, c.stored).ok());
        AudioService audio(&store);
        EXPECT_EQ(audio.settings(), c.expected);
        EXPECT_EQ(log.Texts(Log::Level::Warning).size(), c.warned ? 1u : 0u);
        EXPECT_EQ(store.GetString(AudioSettings::KEY).value, c.stored) << "only a change replaces it";
    }
}

TEST_F(AudioServiceTest, AStoppedLoopsHandleReachesNothing) {
    AudioService audio(nullptr);
    RecordingAudioDevice* device = AudioTest::OpenRecording(audio);
    const AudioService::LoopHandle first = audio.StartLoop(*wind, 0.5f, 1.0f, SoundCategory::Ambient);
    audio.StopLoop(first);
    const AudioService::LoopHandle second = audio.StartLoop(*hum, 0.5f, 1.0f, SoundCategory::Effect);
    // If the second loop took over the place the first one left, a stale handle matched by place
    // alone would turn Hum up to gain 1 and pitch 2, or stop it. Hum must keep its 0.5 and 1.
    audio.SetLoop(first, 1.0f, 2.0f);
    audio.StopLoop(first);
    EXPECT_FALSE(audio.IsLoopHeld(first));
    EXPECT_TRUE(audio.IsLoopHeld(second));
    float gain = 0.0f;
    float pitch = 0.0f;
    ASSERT_TRUE(device->LoopState("Hum", gain, pitch));
    EXPECT_EQ(gain, 0.5f);
    EXPECT_EQ(pitch, 1.0f);
    // Zero is never a held loop, so it can stand for no loop at all.
    EXPECT_FALSE(audio.IsLoopHeld(0));
}

}  // namespace
