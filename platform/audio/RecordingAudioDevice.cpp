/*
 * Stands in for a sound device by keeping lists instead of making sound. Start writes every
 * accepted play to plays_ and adds loops to loops_ as well, where Set, Stop and the queries find
 * them by voice. Clearing the record of plays leaves running loops alone.
 */
#include "platform/audio/RecordingAudioDevice.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"

namespace Halden {

AudioDevice::Buffer RecordingAudioDevice::CreateBuffer(const AudioClip& clip) {
    buffers_.push_back(clip.name());
    // The id is the new size of the list, so the first buffer is 1 and buffer n has its name at n
    // - 1.
    return static_cast<Buffer>(buffers_.size());
}

AudioDevice::Voice RecordingAudioDevice::Start(Buffer buffer, float gain, float pitch, bool loop) {
    if (buffer == 0 || buffer > buffers_.size()) {
        return 0;
    }
    // Dropping half at once avoids shifting the list on every play: at 4096 entries the oldest
    // 2048 go, and the new play makes 2049.
    if (plays_.size() >= MAX_RECORDED) {
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(MAX_RECORDED / 2));
    }
    const std::string& clip = buffers_[buffer - 1];
    plays_.push_back({clip, gain, pitch, loop});
    // One-shots get an id too, so the caller sees success, but IsPlaying is false for it straight
    // away.
    const Voice voice = nextVoice_++;
    if (loop) {
        loops_.push_back({voice, clip, gain, pitch});
    }
    return voice;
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

// When a clip loops more than once, the one started first answers. The outputs are left unchanged
// on false.
bool RecordingAudioDevice::LoopState(std::string_view clip, float& gain, float& pitch) const {
    for (const LiveLoop& l : loops_) {
        if (l.clip == clip) {
            gain = l.gain;
            pitch = l.pitch;
            return true;
        }
    }
    return false;
}

}  // namespace Halden
