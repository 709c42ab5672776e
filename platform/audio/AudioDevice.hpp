#pragma once
#include <cstdint>
#include <string_view>

namespace Halden {

class AudioClip;

// Where sound comes out: OpenAL on the desktop and in the browser, a silent
// recording device headless. Ids are never 0; 0 means "none". A voice id
// stays tied to its one play: once that play ends or is stopped, the id no
// longer reaches the device's voice, even when the voice plays something else.
class AudioDevice {
public:
    using Buffer = std::uint32_t;
    using Voice = std::uint32_t;

    virtual ~AudioDevice() = default;

    virtual std::string_view name() const = 0;
    // Whether it plays the clips' samples; a device that does not never has
    // them synthesised.
    virtual bool playsSamples() const { return true; }
    // The device's copy of a clip's samples; 0 when it cannot take it.
    virtual Buffer CreateBuffer(const AudioClip& clip) = 0;
    // Plays a buffer at `gain` (0..1) and `pitch` (1: as made); 0 when every
    // voice is busy.
    virtual Voice Start(Buffer buffer, float gain, float pitch, bool loop) = 0;
    // Plays a buffer and then, one after another with no gap between them,
    // the buffers queued on the voice after it, and from the first again
    // (music of several tunes); 0 when every voice is busy.
    virtual Voice StartQueue(Buffer buffer, float gain, float pitch) = 0;
    // Appends a buffer to a voice of StartQueue; false when the voice has
    // ended or cannot take it (a different sample rate).
    virtual bool Queue(Voice voice, Buffer buffer) = 0;
    // Which of a queue voice's buffers sounds now, counted from 0 in the
    // order they were queued; -1 for an ended voice.
    virtual int Sounding(Voice voice) const = 0;
    virtual void Set(Voice voice, float gain, float pitch) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
};

}  // namespace Halden
