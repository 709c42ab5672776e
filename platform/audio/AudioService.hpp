#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSettings.hpp"
#include "platform/audio/ClipSynthesizer.hpp"
#include "platform/audio/SoundCategory.hpp"
#include "platform/base/StateProviders.hpp"

namespace Halden {

class PreferencesStore;

// The sound of one run, owned by whoever runs the game (the session) and
// reached through Current() while it lives. It plays clips on the device the
// app opens for it and obeys the player's switches:
//   - one-shots play once, or not at all while their category is off, the
//     device is not open yet, every voice is busy (a late sound is worse
//     than none) or their clip's limits hold them back (AudioClip: a
//     spacing between starts and a number of plays at once); a play that
//     joins others of its clip still sounding comes in a little softer, so
//     a patter of crops never adds up to a roar;
//   - loops are held here and sound whenever they may: they start when the
//     device opens, stop while their category is off and come back with it;
//   - a loop of several clips (music of several tunes) plays them one after
//     another with no gap and then from the first again; started again
//     after it was stopped (the next level's scene), it begins with the
//     clip after the one heard last.
// Browsers let a page make sound only after a gesture, so there the device
// opens at the first tap, key or click (NoticeGesture) and nothing plays before;
// only the one-shots of the gesture's own frame (the tapped button's click)
// are played as it opens.
// A device that plays samples gets them made off the frame (ClipSynthesizer):
// the clips prepared so far are queued when it opens, loops first, and a clip
// asked for before it is ready is skipped as a one-shot, or starts when ready
// as a loop; the later clips of a loop are made after everything prepared
// (the first tune is enough to start with) and join it as they become ready,
// the loop going round what it has until then. A device that plays nothing
// (headless) never has any made.
class AudioService {
public:
    using DeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;
    // Names one loop; 0 is none. A stopped loop's handle reaches nothing.
    using LoopHandle = std::uint32_t;

    // Reads the switches from `settingsStore` and keeps changes there (not
    // owned; nullptr: the switches start on and are not kept).
    explicit AudioService(PreferencesStore* settingsStore);
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;
    ~AudioService();

    // The service made last and still alive, or nullptr (then nothing sounds).
    static AudioService* Current();

    // Opens the device now, or at the first gesture. A factory that returns
    // nullptr (it says why) leaves the run silent.
    void Open(DeviceFactory factory, bool waitForGesture);
    // A tap, click or key press: opens a device that waits for one.
    void NoticeGesture();
    bool started() const { return device_ != nullptr; }
    bool waitingForGesture() const { return static_cast<bool>(factory_); }
    AudioDevice* device() const { return device_.get(); }

    // A clip that may play in this run: its samples are made ahead of its first play.
    void Prepare(const AudioClip& clip);
    // Once a frame: starts loops whose clips became ready (and without a
    // worker thread, synthesises a slice).
    void Update();

    // `volume` 0..1, `pitch` 1 as made.
    void PlayOneShot(const AudioClip& clip, float volume, float pitch, SoundCategory category);
    LoopHandle StartLoop(const AudioClip& clip, float volume, float pitch, SoundCategory category);
    // A loop of `clips` (up to MAX_LOOP_CLIPS, all of one sample rate) in turn.
    LoopHandle StartLoop(std::span<const AudioClip* const> clips, float volume, float pitch,
                         SoundCategory category);
    // The clip a loop sounds now (for a loop of several, the one in turn);
    // nullptr for a loop that is not sounding.
    const AudioClip* LoopSounding(LoopHandle handle) const;
    void SetLoop(LoopHandle handle, float volume, float pitch);
    void StopLoop(LoopHandle handle);
    bool IsLoopHeld(LoopHandle handle) const;
    // The next of the run's random shifts of up to `semitones` either way.
    // One sequence for all emitters: copies of an effect, each playing once,
    // would otherwise all take the same first shift.
    float NextPitchShift(float semitones);

    const AudioSettings& settings() const { return settings_; }
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);

    // Each play of a clip that joins others of it still sounding is this
    // much softer per play it joins.
    static constexpr float STACKED_GAIN = 0.8f;
    static constexpr std::size_t MAX_LOOP_CLIPS = 8;

    // One-shots that reached the device.
    std::int64_t oneShotsPlayed() const { return oneShotsPlayed_; }
    // One-shots their clip's limits held back.
    std::int64_t oneShotsLimited() const { return oneShotsLimited_; }
    // Adds "audio": {device, started, sound, music, played, limited, loops,
    // playlists} to a state snapshot: `loops` names each sounding loop by its
    // first clip, `playlists` maps a loop of several clips to the one in turn.
    void Report(nlohmann::json& snapshot) const;

private:
    struct Pending {
        const AudioClip* clip = nullptr;
        float volume = 1.0f;
        float pitch = 1.0f;
        SoundCategory category = SoundCategory::Effect;
        std::int64_t frame = 0;
    };
    static constexpr std::size_t MAX_PENDING = 4;

    struct Loop {
        const AudioClip* first = nullptr;                      // as authored: names the loop
        std::array<const AudioClip*, MAX_LOOP_CLIPS> clips{};  // in the order they play
        std::uint8_t clipCount = 0;
        std::uint8_t queued = 0;  // clips on the voice, from the first
        float volume = 1.0f;
        float pitch = 1.0f;
        SoundCategory category = SoundCategory::Effect;
        AudioDevice::Voice voice = 0;
        std::uint16_t generation = 0;
        bool held = false;
    };

    // A clip on the device: its buffer and when its latest one-shots end.
    struct ClipState {
        AudioDevice::Buffer buffer = 0;
        double lastStart = 0.0;
        bool started = false;
        std::array<double, AudioClip::MAX_VOICES> ends{};
    };

    void OpenNow();
    bool CategoryOn(SoundCategory category) const;
    // nullptr while the clip's samples are being made.
    ClipState* StateFor(const AudioClip& clip);
    Loop* Find(LoopHandle handle);
    // Where in `clips` the loop sounds now; -1 when it does not.
    int SoundingIndex(const Loop& loop) const;
    const AudioClip* Sounding(const Loop& loop) const;
    const Loop* Find(LoopHandle handle) const;
    // Starts or stops the loop's voice to match the device and the switches.
    void Refresh(Loop& loop);
    // Adds the loop's next clips to its voice as far as they are ready.
    void QueueReady(Loop& loop);
    void ChangeSettings(const AudioSettings& settings);

    PreferencesStore* settingsStore_;
    AudioSettings settings_;
    DeviceFactory factory_;
    std::unique_ptr<AudioDevice> device_;
    std::unordered_map<const AudioClip*, ClipState> clips_;
    std::vector<Loop> loops_;
    std::array<Pending, MAX_PENDING> pending_{};
    std::size_t pendingCount_ = 0;
    std::int64_t oneShotsPlayed_ = 0;
    std::int64_t oneShotsLimited_ = 0;
    std::uint32_t jitterState_ = 0x6d2b79f5u;
    StateProviders::Registration stateProvider_;
    std::vector<const AudioClip*> prepared_;
    // By a loop's first clip: the clip it begins with when started again.
    std::unordered_map<const AudioClip*, const AudioClip*> resume_;
    bool loopsWaiting_ = false;  // a held loop waits for its clip's samples
    // Last, so its worker stops before anything it reads goes.
    std::unique_ptr<ClipSynthesizer> synth_;
};

}  // namespace Halden
