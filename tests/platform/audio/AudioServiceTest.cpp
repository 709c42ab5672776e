#include "platform/audio/AudioService.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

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
    // Tests write `frameCount` and `unscaledTime` here directly; the service sees the change at
    // its next read, since `SetCurrent` was given the address.
    Time clock;
    ClockScope() { Time::SetCurrent(&clock); }
    // Clears the pointer rather than restoring an earlier one, so these scopes must not nest: the
    // end of an inner one would leave the outer test without its clock.
    ~ClockScope() { Time::SetCurrent(nullptr); }
};

using Names = std::vector<std::string>;

// Lists loops as well as one-shots, in the order they started; a clip played twice appears twice.
Names Played(const RecordingAudioDevice& device) {
    Names names;
    for (const auto& play : device.plays()) {
        names.push_back(play.clip);
    }
    return names;
}

// GoogleTest builds a new fixture for each test, so a test may change a clip's length or limits,
// or fill the store, without touching the next. Within one test the store outlives the services,
// which is how a second service can stand for the next run.
class AudioServiceTest : public ::testing::Test {
protected:
    MemoryPreferencesStore store;
    std::unique_ptr<AudioClip> tap = MakeClip("Tap", false);
    std::unique_ptr<AudioClip> wind = MakeClip("Wind", true);
    std::unique_ptr<AudioClip> hum = MakeClip("Hum", true);
    std::unique_ptr<AudioClip> tune = MakeClip("Tune", true);
};

// A one-shot asked for before the gesture survives only if it was asked for in the gesture's own
// frame; a held loop waits as long as it must. Tap is asked for in frame 1 and dropped, Hum in
// frame 90 and played, because the gesture arrives in frame 90.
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
            // The raw pointer is taken before ownership moves to the service, so it is good only
            // while the service keeps the device.
            device = made.get();
            return made;
        },
        true);
    audio.PlayOneShot(*tap, 1.0f, 1.0f, SoundCategory::Effect);
    const AudioService::LoopHandle ambience = audio.StartLoop(*wind, 0.5f, 1.0f, SoundCategory::Ambient);
    EXPECT_EQ(opened, 0) << "no device before the player touched the page";
    EXPECT_TRUE(audio.IsLoopHeld(ambience));
    nlohmann::json snapshot = nlohmann::json::object();
    // The service is not passed in here: it has to be reachable through the state providers by
    // itself, unlike the later tests that call `Report`.
    StateProviders::Fill(snapshot);
    EXPECT_EQ(snapshot["audio"]["started"], false);
    EXPECT_EQ(snapshot["audio"]["played"], 0);

    // The gesture's frame: the tapped button clicks, then the frame ends.
    frames.clock.frameCount = 90;
    audio.PlayOneShot(*hum, 1.0f, 1.0f, SoundCategory::Effect);
    audio.NoticeGesture();
    // The second gesture in the same frame must not open a second device or play Hum again.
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
    // Counts one-shots only, Hum and Tap; the device noted three plays because the Wind loop is
    // among them.
    EXPECT_EQ(snapshot["audio"]["played"], 2);
    EXPECT_EQ(snapshot["audio"]["loops"], nlohmann::json::array({"Wind"}));
}

// The sound switch governs effects and ambience, the music switch only music. Loops stay held
// while silenced, so switching back on needs no new `StartLoop`. The inner block ends the first
// service before the second reads the same store.
TEST_F(AudioServiceTest, TheSwitchesSilenceTheirSoundsAndAreKeptUnderTheirOwnKey) {
    {
        AudioService audio(&store);
        RecordingAudioDevice* device = AudioTest::OpenRecording(audio);
        audio.StartLoop(*wind, 1.0f, 1.0f, SoundCategory::Ambient);
        audio.StartLoop(*hum, 1.0f, 1.0f, SoundCategory::Effect);
        audio.StartLoop(*tune, 1.0f, 1.0f, SoundCategory::Music);
        EXPECT_EQ(device->Looping(), (Names{"Wind", "Hum", "Tune"}));

        audio.SetSoundOn(false);
        EXPECT_EQ(device->Looping(), Names{"Tune"});
        audio.PlayOneShot(*tap, 1.0f, 1.0f, SoundCategory::Effect);
        // A one-shot refused by its switch is not counted as played, and unlike a loop it does not
        // come back later.
        EXPECT_EQ(audio.oneShotsPlayed(), 0);
        audio.SetMusicOn(false);
        EXPECT_TRUE(device->Looping().empty());
        audio.SetMusicOn(true);
        EXPECT_EQ(device->Looping(), Names{"Tune"});
        // The text can be compared exactly because nlohmann's default object sorts its keys,
        // putting `music` before `sound`, and the dump has no spaces.
        EXPECT_EQ(store.GetString(AudioSettings::KEY).value, R"({"music":true,"sound":false})");
        EXPECT_FALSE(store.HasKey("GameSave"));
    }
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
    // Text that is no JSON, no object, or has a switch of the wrong type falls back to the
    // defaults with one warning. A missing switch keeps its default and an unknown key such as
    // `volume` is passed over, both without a warning.
    const Case cases[] = {
        {"not json", {}, true},
        {"[true, false]", {}, true},
        {R"({"sound": 1})", {}, true},
        {R"({"music": false})", {.sound = true, .music = false}, false},
        {R"({"sound": false, "volume": 3})", {.sound = false, .music = true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Must be in place before the service is built, or a warning given while the stored
        // switches are read would be missed.
        Log::Capture log;
        ASSERT_TRUE(store.SetString(AudioSettings::KEY, c.stored).ok());
        AudioService audio(&store);
        EXPECT_EQ(audio.settings(), c.expected);
        EXPECT_EQ(log.Texts(Log::Level::Warning).size(), c.warned ? 1u : 0u);
        EXPECT_EQ(store.GetString(AudioSettings::KEY).value, c.stored) << "only a change replaces it";
    }
}

TEST_F(AudioServiceTest, AStoppedLoopsHandleReachesNothing) {
    // A null store is accepted: the service then runs without kept preferences.
    AudioService audio(nullptr);
    RecordingAudioDevice* device = AudioTest::OpenRecording(audio);
    const AudioService::LoopHandle first = audio.StartLoop(*wind, 0.5f, 1.0f, SoundCategory::Ambient);
    audio.StopLoop(first);
    // Started right after the stop, so it would get any place the first loop freed. If the old
    // handle still led there, the calls below would set Hum to gain 1 and pitch 2, or stop it.
    const AudioService::LoopHandle second = audio.StartLoop(*hum, 0.5f, 1.0f, SoundCategory::Effect);
    audio.SetLoop(first, 1.0f, 2.0f);
    audio.StopLoop(first);
    EXPECT_FALSE(audio.IsLoopHeld(first));
    EXPECT_TRUE(audio.IsLoopHeld(second));
    float gain = 0.0f;
    float pitch = 0.0f;
    ASSERT_TRUE(device->LoopState("Hum", gain, pitch));
    EXPECT_EQ(gain, 0.5f);
    EXPECT_EQ(pitch, 1.0f);
    // Zero stands for no loop, so it can serve as the initial value of a handle, as in the
    // playlist test.
    EXPECT_FALSE(audio.IsLoopHeld(0));
}

// Each request passes two limits: the time since the clip's last heard play, and how many of its
// plays still sound. A play that joins another of the same clip gets 0.8 of its gain.
TEST_F(AudioServiceTest, AClipsOneShotsKeepToItsSpacingAndItsVoices) {
    ClockScope frames;
    AudioService audio(nullptr);
    RecordingAudioDevice* device = AudioTest::OpenRecording(audio);
    tap->minSpacing = 0.05f;
    tap->maxVoices = 2;  // the test clip lasts 0.1 s
    std::unique_ptr<AudioClip> tick = MakeClip("Tick", false);
    struct Case {
        double time;
        float pitch;
        bool heard;
        float gain;  // as heard
    };
    // With 0.1 s a play, those heard at 0.00, 0.05 and 0.11 end at 0.10, 0.15 and 0.21. The one at
    // 0.20 joins the last of these and, at pitch 2, ends at 0.25, so 0.26 finds silence and full
    // gain; at normal length it would last until 0.30. A gap equal to the spacing must be enough,
    // although `0.05f` is slightly larger than the double 0.05.
    const Case cases[] = {
        {0.00, 1.0f, true, 1.0f},  {0.02, 1.0f, false, 0.0f},  // too soon after the last
        {0.05, 1.0f, true, 0.8f},                              // joins one still sounding, a little softer
        {0.09, 1.0f, false, 0.0f},                             // both voices still sound
        {0.11, 1.0f, true, 0.8f},                              // the first has ended
        {0.20, 2.0f, true, 0.8f},                              // twice as high, so over in half the time
        {0.26, 1.0f, true, 1.0f},                              // nothing sounds any more
        {0.01, 1.0f, true, 1.0f},                              // a new run's clock starts again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        frames.clock.unscaledTime = c.time;
        const std::size_t before = device->plays().size();
        audio.PlayOneShot(*tap, 1.0f, c.pitch, SoundCategory::Effect);
        // Stops the test on a wrong count, since `back()` below would otherwise describe an
        // earlier play.
        ASSERT_EQ(device->plays().size(), before + (c.heard ? 1 : 0));
        if (c.heard) {
            EXPECT_FLOAT_EQ(device->plays().back().gain, c.gain);
            EXPECT_EQ(device->plays().back().time, c.time);
        }
    }
    // Only 0.01 s after Tap's last play, which would be too soon for Tap itself.
    frames.clock.unscaledTime = 0.02;
    audio.PlayOneShot(*tick, 1.0f, 1.0f, SoundCategory::Effect);
    EXPECT_EQ(device->plays().back().clip, "Tick") << "another clip keeps its own limits";
    // Six of the eight Tap requests are heard, and Tick makes seven; the refusals at 0.02 and 0.09
    // are the two limited ones.
    EXPECT_EQ(audio.oneShotsPlayed(), 7);
    EXPECT_EQ(audio.oneShotsLimited(), 2);
    nlohmann::json snapshot = nlohmann::json::object();
    audio.Report(snapshot);
    EXPECT_EQ(snapshot["audio"]["limited"], 2);
}

TEST_F(AudioServiceTest, ALoopOfSeveralClipsPlaysThemInTurnAndGoesRoundAgain) {
    ClockScope frames;
    const std::unique_ptr<AudioClip> meadow = MakeClip("Meadow", true);
    const std::unique_ptr<AudioClip> evening = MakeClip("Evening", true);
    const std::unique_ptr<AudioClip> odd = MakeClip("Odd", true);
    tune->length = 2.0f;
    meadow->length = 3.0f;
    evening->length = 1.0f;
    odd->sampleRate = 11025;
    AudioService audio(&store);
    RecordingAudioDevice* device = AudioTest::OpenRecording(audio);
    // Odd sits in the middle, so the test shows that skipping a clip does not cut off those behind
    // it.
    const AudioClip* const tunes[] = {tune.get(), odd.get(), meadow.get(), evening.get()};
    AudioService::LoopHandle music = 0;
    {
        Log::Capture log;
        music = audio.StartLoop(tunes, 0.5f, 1.0f, SoundCategory::Music);
        ASSERT_EQ(log.Texts(Log::Level::Warning).size(), 1u);
        EXPECT_NE(log.Texts(Log::Level::Warning)[0].find("\"Odd\""), std::string::npos);
    }
    EXPECT_EQ(device->Looping(), Names{"Tune"}) << "one voice plays them all";
    EXPECT_EQ(device->Queued("Tune"), (Names{"Tune", "Meadow", "Evening"}))
        << "a clip of another sample rate cannot follow; the others still do";

    // Seconds into the music and the clip heard then; a round is 6 s.
    const std::pair<double, std::string> heard[] = {{0.0, "Tune"},   {1.9, "Tune"},    {2.1, "Meadow"},
                                                    {4.9, "Meadow"}, {5.5, "Evening"}, {6.1, "Tune"},
                                                    {8.5, "Meadow"}};
    // Tune covers 0 to 2 s, Meadow 2 to 5 and Evening 5 to 6. At 8.5 s the second round is 2.5 s
    // old, which is Meadow again.
    for (const auto& [at, clip] : heard) {
        SCOPED_TRACE(at);
        frames.clock.unscaledTime = at;
        audio.Update();
        ASSERT_NE(audio.LoopSounding(music), nullptr);
        EXPECT_EQ(audio.LoopSounding(music)->name(), clip);
    }
    nlohmann::json snapshot = nlohmann::json::object();
    audio.Report(snapshot);
    EXPECT_EQ(snapshot["audio"]["loops"], nlohmann::json::array({"Tune"}));
    // The nested braces build an object, from the loop's first clip to the one sounding now; the
    // extra parentheses keep the macro from splitting at the comma.
    EXPECT_EQ(snapshot["audio"]["playlists"], (nlohmann::json{{"Tune", "Meadow"}}));

    audio.SetMusicOn(false);
    EXPECT_EQ(audio.LoopSounding(music), nullptr);
    frames.clock.unscaledTime = 10.0;
    audio.SetMusicOn(true);
    ASSERT_NE(audio.LoopSounding(music), nullptr);
    EXPECT_EQ(audio.LoopSounding(music)->name(), "Tune")
        << "switched on again, the music starts from the top";
    EXPECT_EQ(device->Queued("Tune"), (Names{"Tune", "Meadow", "Evening"}));

    // Stopped in its second tune (the scene goes), the music started again
    // (the next level's scene) begins with the third and keeps its order.
    frames.clock.unscaledTime = 12.5;
    // The music restarted at 10.0, so this is 2.5 s into the round. No `Update` comes between, so
    // the answer must follow the clock at the time of the call.
    ASSERT_EQ(audio.LoopSounding(music)->name(), "Meadow");
    audio.StopLoop(music);
    {
        Log::Capture log;
        music = audio.StartLoop(tunes, 0.5f, 1.0f, SoundCategory::Music);
    }
    ASSERT_NE(audio.LoopSounding(music), nullptr);
    EXPECT_EQ(audio.LoopSounding(music)->name(), "Evening");
    EXPECT_EQ(device->Queued("Evening"), (Names{"Evening", "Tune", "Meadow"}));
    audio.Report(snapshot);
    // The device's voice now begins with Evening, yet the report still goes by the first clip of
    // the list given to `StartLoop`.
    EXPECT_EQ(snapshot["audio"]["loops"], nlohmann::json::array({"Tune"})) << "named as authored";
    EXPECT_EQ(snapshot["audio"]["playlists"], (nlohmann::json{{"Tune", "Evening"}}));
}

// A device that plays samples: it notes which clips it was handed and whether
// their samples were made by then.
class SampleDevice final : public AudioDevice {
public:
    std::vector<std::string> buffers;
    std::vector<bool> readyWhenHanded;
    std::vector<std::string> started;

    std::string_view name() const override { return "samples"; }
    Buffer CreateBuffer(const AudioClip& clip) override {
        buffers.push_back(clip.name());
        readyWhenHanded.push_back(clip.ready() && !clip.samples().empty());
        // A buffer's number is its position plus one, so zero is not handed out and the lookups
        // below subtract one.
        return static_cast<Buffer>(buffers.size());
    }
    Voice Start(Buffer buffer, float, float, bool) override {
        started.push_back(buffers[buffer - 1]);
        return static_cast<Voice>(started.size());
    }
    Voice StartQueue(Buffer buffer, float gain, float pitch) override {
        return Start(buffer, gain, pitch, true);
    }
    bool Queue(Voice, Buffer buffer) override {
        // Queued clips go into the same list as started ones, so a test can read the whole order
        // from `started`.
        started.push_back(buffers[buffer - 1]);
        return true;
    }
    int Sounding(Voice) const override { return 0; }
    void Set(Voice, float, float) override {}
    void Stop(Voice) override {}
    // A voice here does not end by itself, so nothing the tests see depends on playback time.
    bool IsPlaying(Voice) const override { return true; }
};

// Opens the service on a device that keeps what it is handed.
SampleDevice* OpenSampleDevice(AudioService& audio) {
    // The factory writes to this local by reference, so it has to run inside `Open`; hence the
    // `false` for not waiting for a gesture.
    SampleDevice* device = nullptr;
    audio.Open(
        [&device] {
            auto made = std::make_unique<SampleDevice>();
            device = made.get();
            return made;
        },
        false);
    return device;
}

// A clip as its load leaves it: checked, not synthesised.
std::unique_ptr<AudioClip> Loaded(const std::string& name, bool loop) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->length = 2.0f;
    clip->loop = loop;
    clip->layers.emplace_back();
    std::string where;
    // `EXPECT` because GoogleTest's `ASSERT` macros return without a value, which a function
    // returning a clip cannot do.
    EXPECT_EQ(clip->Check(where), "");
    return clip;
}

// Frames of the service until `done`, for at most a few seconds of the worker.
template <typename Done>
bool UpdateUntil(AudioService& audio, Done done) {
    // Sleeps 2 ms after each failed try, so it gives up after 4 s or a little more. The frame
    // clock stands still meanwhile.
    for (int frame = 0; frame < 2000; ++frame) {
        audio.Update();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST_F(AudioServiceTest, SamplesAreMadeOffTheFrameAndOnlyForADeviceThatPlaysThem) {
    ClockScope frames;
    const std::unique_ptr<AudioClip> music = Loaded("Music", true);
    const std::unique_ptr<AudioClip> click = Loaded("Click", false);
    {
        // Headless: everything plays on the recording device, nothing is synthesised.
        AudioService audio(&store);
        audio.Prepare(*music);
        RecordingAudioDevice* device = AudioTest::OpenRecording(audio);
        audio.StartLoop(*music, 1.0f, 1.0f, SoundCategory::Music);
        audio.PlayOneShot(*click, 1.0f, 1.0f, SoundCategory::Effect);
        // Gives the service several frames in which it could have begun synthesis, so the two
        // `ready` checks below mean something.
        for (int frame = 0; frame < 10; ++frame) {
            audio.Update();
        }
        EXPECT_EQ(Played(*device), (Names{"Music", "Click"}));
        EXPECT_FALSE(music->ready());
        EXPECT_FALSE(click->ready());
    }

    AudioService audio(&store);
    audio.Prepare(*music);
    SampleDevice* device = OpenSampleDevice(audio);
    ASSERT_NE(device, nullptr);
    // Asked for before its samples are made: the loop is held and starts once
    // they are; the one-shot is skipped rather than waited for.
    const AudioService::LoopHandle loop = audio.StartLoop(*music, 1.0f, 1.0f, SoundCategory::Music);
    audio.PlayOneShot(*click, 1.0f, 1.0f, SoundCategory::Effect);
    EXPECT_TRUE(audio.IsLoopHeld(loop));
    EXPECT_EQ(device->started, Names{}) << "nothing waited for synthesis";
    ASSERT_TRUE(UpdateUntil(audio, [&] { return !device->started.empty(); }));
    EXPECT_EQ(device->started, Names{"Music"});
    ASSERT_TRUE(UpdateUntil(audio, [&] { return click->ready(); }))
        << "the skipped clip is made for next time";
    frames.clock.unscaledTime = 1.0;
    audio.PlayOneShot(*click, 1.0f, 1.0f, SoundCategory::Effect);
    EXPECT_EQ(device->started, (Names{"Music", "Click"}));
    // Two entries for two clips: each was handed over once, and only after its samples existed.
    EXPECT_EQ(device->readyWhenHanded, (std::vector<bool>{true, true}));
}

// First and Click are prepared before the loop is started, so Second is the last clip asked for.
// The loop begins with First alone and Second is queued on the same voice later.
TEST_F(AudioServiceTest, TheLaterTunesOfALoopAreMadeAfterWhatWasPreparedAndJoinItWhenReady) {
    ClockScope frames;
    const std::unique_ptr<AudioClip> first = Loaded("First", true);
    const std::unique_ptr<AudioClip> second = Loaded("Second", true);
    const std::unique_ptr<AudioClip> click = Loaded("Click", false);
    AudioService audio(&store);
    audio.Prepare(*first);
    audio.Prepare(*click);
    SampleDevice* device = OpenSampleDevice(audio);
    ASSERT_NE(device, nullptr);
    const AudioClip* const tunes[] = {first.get(), second.get()};
    const AudioService::LoopHandle music = audio.StartLoop(tunes, 1.0f, 1.0f, SoundCategory::Music);
    EXPECT_EQ(audio.LoopSounding(music), nullptr) << "nothing waited for synthesis";
    ASSERT_TRUE(UpdateUntil(audio, [&] { return device->started.size() == 2; }));
    EXPECT_EQ(device->started, (Names{"First", "Second"})) << "the second tune queued after the first";
    // Checked as soon as Second has been queued; had Second been made ahead of Click, Click could
    // still be unfinished here.
    EXPECT_TRUE(click->ready()) << "the prepared effect was made before the later tune";
    EXPECT_EQ(device->readyWhenHanded, (std::vector<bool>{true, true}));
}

}  // namespace
