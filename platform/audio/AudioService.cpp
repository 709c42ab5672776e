/*
 * Turns requests to play clips into voices on a device that may open later, or not at all.
 * One-shots and loops share a cache of device buffers keyed by clip address; StateFor fills it and
 * answers nullptr while a clip's samples are still being made. Loops sit in slots that outlast the
 * device, and Refresh is the one place that starts or stops their voices: opening the device, a
 * switch change, SetLoop and Update all lead back to it. Clips are held by pointer, so they must
 * outlive their use here. Update belongs in every frame, since waiting loops are retried there.
 */
#include "platform/audio/AudioService.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Time.hpp"

namespace Halden {
namespace {
AudioService* current = nullptr;
// Room for every loop a scene holds, so starting one allocates nothing.
constexpr std::size_t RESERVED_LOOPS = 32;
// Frame times and clip limits are floats: a play one spacing after the last,
// or as another ends, is on time.
constexpr double CLOCK_SLACK = 1e-4;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioService::AudioService(PreferencesStore* settingsStore) : settingsStore_(settingsStore) {
    if (settingsStore_ != nullptr) {
        settings_ = AudioSettings::Load(*settingsStore_);
    }
    loops_.reserve(RESERVED_LOOPS);
    clips_.reserve(64);
    prepared_.reserve(64);
    current = this;
    // The callback captures `this`, so the registration must not outlive the service.
    stateProvider_ = StateProviders::Add([this](nlohmann::json& snapshot) { Report(snapshot); });
}

AudioService::~AudioService() {
    // Withdrawn first, so no snapshot can call Report while the members it reads are being
    // destroyed.
    stateProvider_.Reset();
    // An older service that dies after a newer one was made must not unset the newer one.
    if (current == this) {
        current = nullptr;
    }
}

AudioService* AudioService::Current() {
    return current;
}

void AudioService::Open(DeviceFactory factory, bool waitForGesture) {
    // Buffers and voices belong to the device that made them, so dropping it empties the clip
    // cache and zeroes each loop's voice. The loops stay held and get new voices when OpenNow
    // refreshes them.
    device_.reset();
    clips_.clear();
    for (Loop& loop : loops_) {
        loop.voice = 0;
    }
    factory_ = std::move(factory);
    if (!waitForGesture) {
        OpenNow();
    }
}

void AudioService::NoticeGesture() {
    // OpenNow uses the factory up, so later gestures find none and do nothing.
    if (factory_) {
        OpenNow();
    }
}

void AudioService::OpenNow() {
    const DeviceFactory factory = std::move(factory_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly:
    // waitingForGesture() and PlayOneShot both test it.
    factory_ = nullptr;
    device_ = factory ? factory() : nullptr;
    if (device_ == nullptr) {
        Log::Warning("audio: no sound device opened; the game goes on silently");
        return;
    }
    // Made once and kept if another device is opened later. From here on Prepare hands clips
    // straight to it instead of noting them in `prepared_`.
    if (device_->playsSamples() && synth_ == nullptr) {
        synth_ = std::make_unique<ClipSynthesizer>();
        // Music and ambience first: they sound from the start.
        for (const bool loops : {true, false}) {
            for (const AudioClip* clip : prepared_) {
                if (clip->loop == loops) {
                    synth_->Request(*clip, false);
                }
            }
        }
    }
    // Comes after the prepared clips are queued: a loop whose first clip is not ready asks for it
    // urgently, which puts it ahead of them.
    for (Loop& loop : loops_) {
        Refresh(loop);
    }
    // What the gesture itself asked for (the frame may end before it is
    // noticed); anything older is stale.
    const std::int64_t frame = Time::Current().frameCount;
    const std::size_t count = pendingCount_;
    pendingCount_ = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Pending& p = pending_[i];
        // If the device opens in frame 120, plays asked for in frames 119 and 120 are heard and
        // one from 118 is dropped.
        if (p.frame >= frame - 1) {
            // The gesture's own feedback (a button's click) is heard now:
            // its clip is made on the spot instead of waiting its turn.
            (void)p.clip->samples();
            PlayOneShot(*p.clip, p.volume, p.pitch, p.category);
        }
    }
}

bool AudioService::CategoryOn(SoundCategory category) const {
    return category == SoundCategory::Music ? settings_.music : settings_.sound;
}

void AudioService::Prepare(const AudioClip& clip) {
    // Until there is a synthesizer the clip is only noted, once, for OpenNow to queue.
    if (synth_ != nullptr) {
        synth_->Request(clip, false);
    } else if (std::find(prepared_.begin(), prepared_.end(), &clip) == prepared_.end()) {
        prepared_.push_back(&clip);
    }
}

void AudioService::Update() {
    if (synth_ == nullptr) {
        return;
    }
    synth_->Slice();
    if (loopsWaiting_) {
        // Cleared before the pass, because Refresh and QueueReady set it again for a loop still
        // short of a clip. Cleared afterwards, it would wipe that out and the loop would not be
        // retried on the next frame.
        loopsWaiting_ = false;
        for (Loop& loop : loops_) {
            Refresh(loop);
        }
    }
}

// Needs an open device. An entry is returned whatever its buffer, so a clip the device refused
// (buffer 0) is reported once and not offered again until Open empties the cache. Without a
// synthesizer the clip goes to the device whether or not it is ready.
AudioService::ClipState* AudioService::StateFor(const AudioClip& clip) {
    if (auto it = clips_.find(&clip); it != clips_.end()) {
        return &it->second;
    }
    if (synth_ != nullptr && !clip.ready()) {
        synth_->Request(clip, true);
        return nullptr;
    }
    ClipState state;
    state.buffer = device_->CreateBuffer(clip);
    if (state.buffer == 0) {
        Log::Warning("audio: the sound device refused the clip \"" + clip.name() + "\"; it stays silent");
    }
    // Elements of an unordered_map stay put when others are added, so the pointer holds until Open
    // clears the map.
    return &clips_.emplace(&clip, state).first->second;
}

void AudioService::PlayOneShot(const AudioClip& clip, float volume, float pitch, SoundCategory category) {
    if (!CategoryOn(category)) {
        return;
    }
    if (device_ == nullptr) {
        // With no factory left either, no device is on its way and the play is dropped.
        if (factory_) {
            // Keeps the latest few, in case a gesture in this frame opens the device.
            const Pending pending{&clip, volume, pitch, category, Time::Current().frameCount};
            if (pendingCount_ == MAX_PENDING) {
                // The oldest makes room: after A, B, C, D, a fifth play E leaves B, C, D, E, still
                // in the order they were asked for.
                std::move(pending_.begin() + 1, pending_.end(), pending_.begin());
                --pendingCount_;
            }
            pending_[pendingCount_++] = pending;
        }
        return;
    }
    ClipState* found = StateFor(clip);
    if (found == nullptr || found->buffer == 0) {
        return;  // not made yet (a late sound is worse than none) or refused
    }
    ClipState& state = *found;
    const double now = Time::Current().unscaledTime;
    // Without this, times recorded on the old clock would hold the clip back until the new clock
    // had passed them. The buffer is kept because the device is still the same.
    if (state.started && now < state.lastStart) {
        state = ClipState{.buffer = state.buffer};  // a new run's clock: what was sounding is gone
    }
    // With a minSpacing of 0.1, a play 0.09995 after the last goes ahead, while one 0.09 after it
    // is counted as limited.
    if (state.started && now - state.lastStart < clip.minSpacing - CLOCK_SLACK) {
        ++oneShotsLimited_;
        return;
    }
    // The voice to take: one that has ended, among the clip's allowance.
    const auto voices = static_cast<std::size_t>(std::clamp(clip.maxVoices, 1, AudioClip::MAX_VOICES));
    // `voices` is one past the last usable slot, so it stands for "none free" until the scan finds
    // one. The clamp above keeps the indexes inside `ends` and gives a clip authored with 0 one
    // voice.
    std::size_t free = voices;
    int sounding = 0;
    for (std::size_t i = 0; i < voices; ++i) {
        if (state.ends[i] > now + CLOCK_SLACK) {
            ++sounding;
        } else if (free == voices) {
            free = i;
        }
    }
    if (free == voices) {
        ++oneShotsLimited_;
        return;
    }
    // Kept above zero because the clip's length is divided by it below.
    pitch = std::max(pitch, 0.01f);
    // At volume 1, a play that joins two others starts at 0.8 * 0.8 = 0.64.
    const float gain = Clamp01(volume) * std::pow(STACKED_GAIN, static_cast<float>(sounding));
    // A refused start records nothing, so it neither takes a slot nor delays the next play.
    if (device_->Start(state.buffer, gain, pitch, false) == 0) {
        return;
    }
    state.started = true;
    state.lastStart = now;
    // A higher pitch plays the samples faster.
    state.ends[free] = now + static_cast<double>(clip.length / pitch);
    ++oneShotsPlayed_;
}

AudioService::LoopHandle AudioService::StartLoop(const AudioClip& clip, float volume, float pitch,
                                                 SoundCategory category) {
    // Wrapped as a list of one, so both overloads share the slot and handle handling below.
    const AudioClip* const one[] = {&clip};
    return StartLoop(one, volume, pitch, category);
}

AudioService::LoopHandle AudioService::StartLoop(std::span<const AudioClip* const> clips, float volume,
                                                 float pitch, SoundCategory category) {
    if (clips.empty() || clips.front() == nullptr) {
        Log::Error("audio: a loop needs a clip to play");
        return 0;
    }
    const AudioClip& first = *clips.front();
    if (clips.size() > MAX_LOOP_CLIPS) {
        Log::Warning("audio: the loop of \"" + first.name() + "\" plays only its first " +
                     std::to_string(MAX_LOOP_CLIPS) + " clips");
        clips = clips.first(MAX_LOOP_CLIPS);
    }
    // Slots are reused but not erased, because a handle holds the slot's position.
    auto free = std::find_if(loops_.begin(), loops_.end(), [](const Loop& l) { return !l.held; });
    if (free == loops_.end()) {
        // The slot number, counted from 1, must fit the handle's low 16 bits; this stops at 65534
        // slots.
        if (loops_.size() >= 0xfffe) {
            Log::Error("audio: too many loops at once; \"" + first.name() + "\" stays silent");
            return 0;
        }
        // Growing may move every slot, which callers do not notice because they hold handles, not
        // pointers.
        loops_.emplace_back();
        free = loops_.end() - 1;
    }
    Loop& loop = *free;
    loop.clips = {};
    loop.clipCount = 0;
    // Nulls are squeezed out: A, null, B becomes A, B with a count of 2. The front was checked
    // above, so at least one clip remains.
    for (const AudioClip* clip : clips) {
        if (clip != nullptr) {
            loop.clips[loop.clipCount++] = clip;
        }
    }
    // Taken before the rotation below, so the key for `resume_` stays the same whichever clip the
    // loop begins with.
    loop.first = loop.clips[0];
    if (const auto it = resume_.find(loop.first); it != resume_.end()) {
        const auto end = loop.clips.begin() + loop.clipCount;
        // Rotating keeps the cyclic order: A, B, C with C stored plays as C, A, B. A stored clip
        // that is not in this list is ignored.
        if (const auto next = std::find(loop.clips.begin(), end, it->second); next != end) {
            std::rotate(loop.clips.begin(), next, end);
        }
    }
    loop.queued = 0;
    loop.volume = Clamp01(volume);
    loop.pitch = std::max(pitch, 0.01f);
    loop.category = category;
    loop.voice = 0;
    loop.held = true;
    // A new generation for each start makes handles to the slot's earlier loop stop matching.
    ++loop.generation;
    Refresh(loop);
    const auto index = static_cast<std::uint32_t>(free - loops_.begin());
    // The third slot in its second use gives 0x00020003. Counting slots from 1 keeps 0 free to
    // mean no loop.
    return (static_cast<std::uint32_t>(loop.generation) << 16) | (index + 1);
}

AudioService::Loop* AudioService::Find(LoopHandle handle) {
    // The const overload does the lookup; the cast only gives back the access this non-const
    // service already has.
    return const_cast<Loop*>(std::as_const(*this).Find(handle));
}

const AudioService::Loop* AudioService::Find(LoopHandle handle) const {
    const std::uint32_t index = handle & 0xffffu;
    if (index == 0 || index > loops_.size()) {
        return nullptr;
    }
    const Loop& loop = loops_[index - 1];
    // A stopped loop fails on `held`, and a slot taken again fails on the generation although the
    // position still matches.
    return loop.held && loop.generation == (handle >> 16) ? &loop : nullptr;
}

void AudioService::SetLoop(LoopHandle handle, float volume, float pitch) {
    Loop* loop = Find(handle);
    if (loop == nullptr) {
        return;
    }
    // Stored even while nothing sounds, so that a later Refresh starts the voice with these
    // values.
    loop->volume = Clamp01(volume);
    loop->pitch = std::max(pitch, 0.01f);
    // A voice other than 0 implies an open device, since Open zeroes the voices when it drops one.
    if (loop->voice != 0) {
        device_->Set(loop->voice, loop->volume, loop->pitch);
    } else {
        Refresh(*loop);
    }
}

void AudioService::StopLoop(LoopHandle handle) {
    Loop* loop = Find(handle);
    if (loop == nullptr) {
        return;
    }
    // Asked before `held` is cleared, as SoundingIndex answers -1 for a loop that is not held. In
    // the order C, A, B with B sounding, (2 + 1) % 3 is 0, so C is stored for the next start.
    if (const int at = SoundingIndex(*loop); loop->clipCount > 1 && at >= 0) {
        resume_[loop->first] = loop->clips[static_cast<std::size_t>((at + 1) % loop->clipCount)];
    }
    loop->held = false;
    Refresh(*loop);
    // A free slot keeps no pointers to clips that may be gone before it is used again.
    loop->first = nullptr;
    loop->clips = {};
    loop->clipCount = 0;
}

bool AudioService::IsLoopHeld(LoopHandle handle) const {
    return Find(handle) != nullptr;
}

const AudioClip* AudioService::LoopSounding(LoopHandle handle) const {
    const Loop* loop = Find(handle);
    return loop != nullptr ? Sounding(*loop) : nullptr;
}

int AudioService::SoundingIndex(const Loop& loop) const {
    if (!loop.held || loop.voice == 0 || loop.queued == 0) {
        return -1;
    }
    // The clamp keeps the index among the clips on the voice, so a device's -1 becomes 0. A
    // `queued` of 0 was ruled out above, as it would put the upper bound below the lower one.
    return loop.clipCount == 1 ? 0 : std::clamp(device_->Sounding(loop.voice), 0, loop.queued - 1);
}

const AudioClip* AudioService::Sounding(const Loop& loop) const {
    const int at = SoundingIndex(loop);
    return at >= 0 ? loop.clips[static_cast<std::size_t>(at)] : nullptr;
}

// Steps a generator that wraps at 32 bits and takes its upper 24 bits, which a float holds
// exactly. Dividing by 8388608 gives 0 up to just under 2, and taking off 1 centres it: upper bits
// of 12582912 give 1.5 - 1 = 0.5, a shift of 1 for `semitones` 2. The state starts from a fixed
// value, so each service yields the same sequence.
float AudioService::NextPitchShift(float semitones) {
    jitterState_ = jitterState_ * 1664525u + 1013904223u;
    return semitones * (static_cast<float>(jitterState_ >> 8) / 8388608.0f - 1.0f);
}

void AudioService::Refresh(Loop& loop) {
    const bool wanted = loop.held && device_ != nullptr && CategoryOn(loop.category);
    if (!wanted) {
        if (loop.voice != 0 && device_ != nullptr) {
            device_->Stop(loop.voice);
        }
        loop.voice = 0;
        return;
    }
    // A voice still playing is left alone, so repeated calls do not restart the tune; they only
    // try to add clips still missing from it.
    if (loop.voice != 0 && device_->IsPlaying(loop.voice)) {
        QueueReady(loop);
        return;
    }
    loop.queued = 0;
    const ClipState* state = StateFor(*loop.clips[0]);
    if (state == nullptr) {
        // StateFor has just asked for the samples urgently; the flag brings Update back here on a
        // later frame.
        loopsWaiting_ = true;
        loop.voice = 0;
        return;
    }
    if (state->buffer == 0) {
        loop.voice = 0;
    } else if (loop.clipCount == 1) {
        loop.voice = device_->Start(state->buffer, loop.volume, loop.pitch, true);
    } else {
        // Opened as a queue even when only the first clip is ready, so QueueReady can add the rest
        // to this same voice.
        loop.voice = device_->StartQueue(state->buffer, loop.volume, loop.pitch);
    }
    if (loop.voice != 0) {
        loop.queued = 1;
        QueueReady(loop);
    }
}

void AudioService::QueueReady(Loop& loop) {
    // Each pass raises `queued`, lowers `clipCount` or returns to wait, so the loop ends.
    while (loop.queued < loop.clipCount) {
        const AudioClip& next = *loop.clips[loop.queued];
        if (synth_ != nullptr && !next.ready()) {
            // Its turn comes after everything prepared: the clips queued
            // already play long enough for it to be made.
            synth_->Request(next, false);
            loopsWaiting_ = true;
            return;
        }
        // Used unchecked, because the test above has already returned in the case where StateFor
        // answers nullptr.
        const ClipState* state = StateFor(next);
        if (state->buffer != 0 && device_->Queue(loop.voice, state->buffer)) {
            ++loop.queued;
            continue;
        }
        // A refused buffer was reported when it was made.
        if (state->buffer != 0) {
            const AudioClip& first = *loop.first;
            Log::Warning("audio: \"" + next.name() + "\" cannot follow \"" + first.name() +
                         "\" on one voice" +
                         (next.sampleRate != first.sampleRate
                              ? " (its sample rate is " + std::to_string(next.sampleRate) +
                                    " Hz, the loop's " + std::to_string(first.sampleRate) + " Hz)"
                              : std::string()) +
                         "; the loop goes on without it");
        }
        // Closes the gap: if B is refused out of A, B, C, the loop becomes A, C, and `queued`,
        // still 1, now points at C.
        std::copy(loop.clips.begin() + loop.queued + 1, loop.clips.begin() + loop.clipCount,
                  loop.clips.begin() + loop.queued);
        loop.clips[--loop.clipCount] = nullptr;
    }
}

void AudioService::SetSoundOn(bool on) {
    AudioSettings changed = settings_;
    changed.sound = on;
    ChangeSettings(changed);
}

void AudioService::SetMusicOn(bool on) {
    AudioSettings changed = settings_;
    changed.music = on;
    ChangeSettings(changed);
}

void AudioService::ChangeSettings(const AudioSettings& settings) {
    // Setting a switch to what it already is writes nothing to the store and touches no loop.
    if (settings == settings_) {
        return;
    }
    settings_ = settings;
    if (settingsStore_ != nullptr) {
        settings_.Save(*settingsStore_);
    }
    // Stops loops whose category went off and starts those whose category came back. One-shots
    // already sounding are not stopped here.
    for (Loop& loop : loops_) {
        Refresh(loop);
    }
}

void AudioService::Report(nlohmann::json& snapshot) const {
    nlohmann::json loops = nlohmann::json::array();
    nlohmann::json playlists = nlohmann::json::object();
    for (const Loop& loop : loops_) {
        // A loop that is switched off or still waiting for its samples has voice 0 and is left
        // out.
        if (loop.held && loop.voice != 0) {
            loops.push_back(loop.first->name());
            if (const AudioClip* sounding = Sounding(loop); loop.clipCount > 1 && sounding != nullptr) {
                // Loops that share a first clip appear separately in `loops` but share one key
                // here, where the later slot's value stands.
                playlists[loop.first->name()] = sounding->name();
            }
        }
    }
    snapshot["audio"] = {
        {"device",
         device_ != nullptr ? nlohmann::json(std::string(device_->name())) : nlohmann::json(nullptr)},
        {"started", started()},
        {"sound", settings_.sound},
        {"music", settings_.music},
        {"played", oneShotsPlayed_},
        {"limited", oneShotsLimited_},
        {"loops", std::move(loops)},
        {"playlists", std::move(playlists)},
    };
}

}  // namespace Halden
