#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace Halden {

// The sound device of headless runs and tests: silent, it records every play
// so tests can see what was heard. One-shots count as finished at once;
// loops play until stopped. A queue voice takes only buffers of its first
// one's sample rate, as a real device does, and moves from buffer to buffer as the
// running engine's clock passes their lengths (at the voice's pitch now).
// The record keeps the latest MAX_RECORDED plays, each with the moment it
// started on the engine's clock; a queue voice's later buffers are not plays.
class RecordingAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t MAX_RECORDED = 4096;

    struct Play {
        std::string clip;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double time = 0.0;  // unscaled seconds
        std::int64_t frame = 0;
    };

    std::string_view name() const override { return "recording"; }
    bool playsSamples() const override { return false; }
    Buffer CreateBuffer(const AudioClip& clip) override;
    Voice Start(Buffer buffer, float gain, float pitch, bool loop) override;
    Voice StartQueue(Buffer buffer, float gain, float pitch) override;
    bool Queue(Voice voice, Buffer buffer) override;
    int Sounding(Voice voice) const override;
    void Set(Voice voice, float gain, float pitch) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

    const std::vector<Play>& plays() const { return plays_; }
    // Names of the clips looping now, in the order they started (a queue
    // voice by the buffer it started with).
    std::vector<std::string> Looping() const;
    // The clips queued on the loop that started with `clip`, in order; empty
    // when it is not looping.
    std::vector<std::string> Queued(std::string_view clip) const;
    // The gain and pitch a looping clip has now; false when it is not looping.
    bool LoopState(std::string_view clip, float& gain, float& pitch) const;
    void Clear() { plays_.clear(); }

private:
    struct LiveLoop {
        Voice voice = 0;
        std::string clip;
        float gain = 1.0f;
        float pitch = 1.0f;
        double started = 0.0;       // unscaled seconds
        std::vector<Buffer> queue;  // a queue voice's buffers, the first included
    };
    struct Recorded {
        std::string clip;
        double length = 0.0;  // seconds
        int sampleRate = 0;
    };
    Voice Begin(Buffer buffer, float gain, float pitch, bool loop);
    const LiveLoop* Find(Voice voice) const;

    std::vector<Recorded> buffers_;  // by buffer id - 1
    std::vector<Play> plays_;
    std::vector<LiveLoop> loops_;
    Voice nextVoice_ = 1;
};

}  // namespace Halden
