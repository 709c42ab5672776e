/*
 * Acts as a sound device that makes no sound: it records each start and models the loops still
 * running. Start and StartQueue both go through Begin, and only loops get a live entry, which the
 * other voice methods search by voice number. The clip in turn is worked out from the clock when
 * asked, so nothing needs updating between frames.
 */
#include "platform/audio/RecordingAudioDevice.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/base/Time.hpp"

namespace Halden {

AudioDevice::Buffer RecordingAudioDevice::CreateBuffer(const AudioClip& clip) {
    buffers_.push_back({clip.name(), static_cast<double>(clip.length), clip.sampleRate});
    // The size after adding is the clip's number counted from 1, which leaves 0 for no buffer;
    // lookups therefore use `buffer - 1`.
    return static_cast<Buffer>(buffers_.size());
}

AudioDevice::Voice RecordingAudioDevice::Begin(Buffer buffer, float gain, float pitch, bool loop) {
    if (buffer == 0 || buffer > buffers_.size()) {
        return 0;
    }
    // Bounds the record by dropping the oldest plays in one batch, so positions in `plays_` shift
    // when that happens.
    if (plays_.size() >= MAX_RECORDED) {
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(MAX_RECORDED / 2));
    }
    const std::string& clip = buffers_[buffer - 1].clip;
    const Time& clock = Time::Current();
    plays_.push_back({clip, gain, pitch, loop, clock.unscaledTime, clock.frameCount});
    const Voice voice = nextVoice_++;
    // A one-shot gets a voice number but no live entry, so IsPlaying answers false for it from the
    // start.
    if (loop) {
        loops_.push_back({voice, clip, gain, pitch, clock.unscaledTime, {}});
    }
    return voice;
}

AudioDevice::Voice RecordingAudioDevice::Start(Buffer buffer, float gain, float pitch, bool loop) {
    return Begin(buffer, gain, pitch, loop);
}

AudioDevice::Voice RecordingAudioDevice::StartQueue(Buffer buffer, float gain, float pitch) {
    const Voice voice = Begin(buffer, gain, pitch, true);
    if (voice != 0) {
        // Begin has just appended this loop, so it is the last one. Its queue is no longer empty,
        // which is what lets Queue add to it.
        loops_.back().queue.push_back(buffer);
    }
    return voice;
}

const RecordingAudioDevice::LiveLoop* RecordingAudioDevice::Find(Voice voice) const {
    const auto it =
        std::find_if(loops_.begin(), loops_.end(), [&](const LiveLoop& l) { return l.voice == voice; });
    return it != loops_.end() ? &*it : nullptr;
}

bool RecordingAudioDevice::Queue(Voice voice, Buffer buffer) {
    auto* loop = const_cast<LiveLoop*>(Find(voice));
    // An empty queue marks a loop begun with Start, which takes no further clips. The sample rate
    // is compared with that of the queue's first clip.
    if (loop == nullptr || loop->queue.empty() || buffer == 0 || buffer > buffers_.size() ||
        buffers_[buffer - 1].sampleRate != buffers_[loop->queue.front() - 1].sampleRate) {
        return false;
    }
    loop->queue.push_back(buffer);
    return true;
}

int RecordingAudioDevice::Sounding(Voice voice) const {
    const LiveLoop* loop = Find(voice);
    if (loop == nullptr) {
        return -1;
    }
    double total = 0.0;
    for (const Buffer b : loop->queue) {
        total += buffers_[b - 1].length;
    }
    // Covers a loop begun with Start, whose empty queue adds up to 0, and keeps fmod from dividing
    // by zero.
    if (total <= 0.0) {
        return 0;
    }
    // Elapsed time times pitch, wrapped to one round of the queue. With lengths 4 and 6 at pitch
    // 1, 15 elapsed wraps to 5; taking off 4 leaves 1, taking off 6 goes below zero, so the answer
    // is index 1. A clock that went back counts as no time elapsed.
    double at = std::fmod(std::max(Time::Current().unscaledTime - loop->started, 0.0) * loop->pitch, total);
    for (std::size_t i = 0; i < loop->queue.size(); ++i) {
        at -= buffers_[loop->queue[i] - 1].length;
        if (at < 0.0) {
            return static_cast<int>(i);
        }
    }
    // Reached only if rounding leaves `at` at zero or above after the last length.
    return static_cast<int>(loop->queue.size()) - 1;
}

void RecordingAudioDevice::Set(Voice voice, float gain, float pitch) {
    for (LiveLoop& l : loops_) {
        if (l.voice == voice) {
            l.gain = gain;
            l.pitch = pitch;
        }
    }
}

void RecordingAudioDevice::Stop(Voice voice) {
    // An unknown or already stopped voice matches nothing and is ignored.
    std::erase_if(loops_, [&](const LiveLoop& l) { return l.voice == voice; });
}

bool RecordingAudioDevice::IsPlaying(Voice voice) const {
    return std::any_of(loops_.begin(), loops_.end(), [&](const LiveLoop& l) { return l.voice == voice; });
}

std::vector<std::string> RecordingAudioDevice::Looping() const {
    std::vector<std::string> names;
    for (const LiveLoop& l : loops_) {
        names.push_back(l.clip);
    }
    return names;
}

std::vector<std::string> RecordingAudioDevice::Queued(std::string_view clip) const {
    std::vector<std::string> names;
    for (const LiveLoop& l : loops_) {
        // Matches the clip a loop began with, not later ones in its queue, and stops at the first
        // such loop. One begun with Start gives an empty list.
        if (l.clip == clip) {
            for (const Buffer b : l.queue) {
                names.push_back(buffers_[b - 1].clip);
            }
            break;
        }
    }
    return names;
}

bool RecordingAudioDevice::LoopState(std::string_view clip, float& gain, float& pitch) const {
    for (const LiveLoop& l : loops_) {
        // When no live loop began with this clip, `gain` and `pitch` are left as they were.
        if (l.clip == clip) {
            gain = l.gain;
            pitch = l.pitch;
            return true;
        }
    }
    return false;
}

}  // namespace Halden
