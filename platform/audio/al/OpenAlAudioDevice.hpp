#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace Halden {

// Sound through OpenAL: OpenAL Soft on the desktop, Emscripten's OpenAL over
// Web Audio in the browser. A fixed set of voices, all heard as they are
// (no positions): the game's sounds are feedback, not a world to locate.
class OpenAlAudioDevice final : public AudioDevice {
public:
    static constexpr int VOICES = 24;

    // nullptr, with `error` saying why, when no device or context opens.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& error);
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;
    ~OpenAlAudioDevice() override;

    std::string_view name() const override { return "openal"; }
    Buffer CreateBuffer(const AudioClip& clip) override;
    Voice Start(Buffer buffer, float gain, float pitch, bool loop) override;
    Voice StartQueue(Buffer buffer, float gain, float pitch) override;
    bool Queue(Voice voice, Buffer buffer) override;
    int Sounding(Voice voice) const override;
    void Set(Voice voice, float gain, float pitch) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;

private:
    OpenAlAudioDevice() = default;
    // The source index of a live voice id, or -1.
    int SourceOf(Voice voice) const;
    // Takes a source that is not playing; -1 when every one is.
    int FreeSource();
    Voice VoiceOf(int index) const;
    std::int32_t FramesOf(Buffer buffer) const;

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    std::array<unsigned, VOICES> sources_{};
    std::array<std::uint32_t, VOICES> generations_{};
    int nextSource_ = 0;
    std::vector<unsigned> buffers_;
    std::vector<std::int32_t> bufferFrames_;  // samples of each of buffers_
    // The sample counts of what a queue voice has queued, in order.
    std::array<std::vector<std::int32_t>, VOICES> queues_;
};

}  // namespace Halden
