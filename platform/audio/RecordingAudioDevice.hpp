#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace Halden {

// The sound device of headless runs and tests: silent, it records every play
// so tests can see what was heard. One-shots count as finished at once;
// loops play until stopped. The record keeps the latest MAX_RECORDED plays,
// each with the moment it started on the running engine's clock.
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
    void Set(Voice voice, float gain, float pitch) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

    const std::vector<Play>& plays() const { return plays_; }
    // Names of the clips looping now, in the order they started.
    std::vector<std::string> Looping() const;
    // The gain and pitch a looping clip has now; false when it is not looping.
    bool LoopState(std::string_view clip, float& gain, float& pitch) const;
    void Clear() { plays_.clear(); }

private:
    struct LiveLoop {
        Voice voice = 0;
        std::string clip;
        float gain = 1.0f;
        float pitch = 1.0f;
    };
    std::vector<std::string> buffers_;  // clip name by buffer id - 1
    std::vector<Play> plays_;
    std::vector<LiveLoop> loops_;
    Voice nextVoice_ = 1;
};

}  // namespace Halden
