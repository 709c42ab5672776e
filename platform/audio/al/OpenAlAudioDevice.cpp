/*
 * Plays clips on a fixed pool of OpenAL sources and hands out voice ids that go stale when their
 * source is stopped or reused. An id packs a source's index with its generation; Start and
 * StartQueue get a source from FreeSource, which raises the generation, and the other voice calls
 * go through SourceOf, which turns down old ids. For queue voices, queues_ mirrors the sample
 * counts of what AL holds, so that Sounding can turn an offset into a place. Open must succeed
 * first, since it makes the context that the AL calls need.
 */
#include "platform/audio/al/OpenAlAudioDevice.hpp"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "platform/audio/AudioClip.hpp"
#include "platform/base/Log.hpp"

namespace Halden {
namespace {

ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p) {
    return static_cast<ALCcontext*>(p);
}

#ifdef __EMSCRIPTEN__
// A hidden page runs no frames, so the game cannot stop its loops itself:
// the page's audio pauses with it and goes on when it is shown again.
// clang-format off
EM_JS(void, ploma_al_follow_visibility, (), {
    document.addEventListener('visibilitychange', function() {
        var audio = AL.currentCtx && AL.currentCtx.audioCtx;
        if (!audio) return;
        if (document.hidden) audio.suspend(); else audio.resume();
    });
});
// clang-format on

// Emscripten's OpenAL miscounts the offset of a looping queue once it has
// gone round (it reads past the queue's end), so the place in the queue is
// taken from its own count of the buffers played, as of its last scheduling
// (every 25 ms).
// clang-format off
EM_JS(int, ploma_al_queue_place, (unsigned source), {
    var src = AL.currentCtx && AL.currentCtx.sources[source];
    if (!src || !src.bufQueue.length) return 0;
    return src.bufsProcessed % src.bufQueue.length;
});
// clang-format on
#endif

std::string AlcErrorText(ALCdevice* device) {
    const ALCenum code = alcGetError(device);
    const ALCchar* text = alcGetString(device, code);
    return text != nullptr ? std::string(text) : "error " + std::to_string(code);
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        error = "OpenAL could not open the default sound device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        // The text is read while the device is still open; closing it first would leave
        // alcGetError with a dead handle.
        error = "OpenAL could not make a context on its sound device (" + AlcErrorText(device) + ")";
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the object owns the device and context, so an early return frees both through the
    // destructor.
    std::unique_ptr<OpenAlAudioDevice> opened(new OpenAlAudioDevice());
    opened->device_ = device;
    opened->context_ = context;
    alGetError();
    alDistanceModel(AL_NONE);
    alGenSources(VOICES, opened->sources_.data());
    if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
        error = "OpenAL could not make " + std::to_string(VOICES) + " voices (error " + std::to_string(code) +
                ")";
        // A zero first entry tells the destructor that there are no sources to stop or delete.
        opened->sources_.fill(0);
        return nullptr;
    }
    for (const ALuint source : opened->sources_) {
        // Relative to the listener at zero distance, each source stays centred wherever the
        // listener is.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
#ifdef __EMSCRIPTEN__
    ploma_al_follow_visibility();
#endif
    return opened;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    if (context_ != nullptr) {
        // Sources go before buffers, because AL refuses to delete a buffer still attached to a
        // source. The context is then made non-current before it is destroyed, and the device
        // closes last.
        if (sources_[0] != 0) {
            for (const ALuint source : sources_) {
                alSourceStop(source);
            }
            alDeleteSources(VOICES, sources_.data());
        }
        if (!buffers_.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(context_));
    }
    if (device_ != nullptr) {
        alcCloseDevice(AsDevice(device_));
    }
}

AudioDevice::Buffer OpenAlAudioDevice::CreateBuffer(const AudioClip& clip) {
    const std::vector<std::int16_t>& samples = clip.samples();
    if (samples.empty()) {
        return 0;
    }
    // Drops any error left by an earlier call, so that the check below speaks for these calls
    // alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip.sampleRate);
    if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
        Log::Warning("audio: OpenAL refused the samples of \"" + clip.name() + "\" (error " +
                     std::to_string(code) + ")");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Both lists grow together, since FramesOf pairs them by position. The samples are mono, so
    // their count is also the frame count.
    buffers_.push_back(buffer);
    bufferFrames_.push_back(static_cast<std::int32_t>(samples.size()));
    return buffer;
}

int OpenAlAudioDevice::SourceOf(Voice voice) const {
    // Id 0x302 gives index 1 and generation 3. Id 0, the failed start, gives index -1 and is
    // turned down.
    const int index = static_cast<int>(voice & 0xffu) - 1;
    if (index < 0 || index >= VOICES || generations_[static_cast<std::size_t>(index)] != (voice >> 8)) {
        return -1;
    }
    return index;
}

int OpenAlAudioDevice::FreeSource() {
    for (int tried = 0; tried < VOICES; ++tried) {
        // The search goes on from after the last source taken, so finished voices are reused in
        // turn.
        const int index = (nextSource_ + tried) % VOICES;
        const ALuint source = sources_[static_cast<std::size_t>(index)];
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            continue;
        }
        nextSource_ = (index + 1) % VOICES;
        std::uint32_t& generation = generations_[static_cast<std::size_t>(index)];
        // Makes ids of the source's former sound stale. The mask keeps 24 bits, which leaves the
        // low 8 of a 32-bit id for the index.
        generation = (generation + 1) & 0xffffffu;
        alSourceStop(source);
        // Also empties what a queue voice had queued.
        alSourcei(source, AL_BUFFER, 0);
        queues_[static_cast<std::size_t>(index)].clear();
        return index;
    }
    return -1;
}

AudioDevice::Voice OpenAlAudioDevice::VoiceOf(int index) const {
    // Adding 1 to the index keeps every id different from 0, which callers get when no voice could
    // start.
    return (generations_[static_cast<std::size_t>(index)] << 8) | static_cast<Voice>(index + 1);
}

std::int32_t OpenAlAudioDevice::FramesOf(Buffer buffer) const {
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
        if (buffers_[i] == buffer) {
            return bufferFrames_[i];
        }
    }
    return 0;
}

AudioDevice::Voice OpenAlAudioDevice::Start(Buffer buffer, float gain, float pitch, bool loop) {
    const int index = FreeSource();
    if (index < 0) {
        return 0;
    }
    const ALuint source = sources_[static_cast<std::size_t>(index)];
    // Giving the buffer directly makes this a static source, which takes no queued buffers; its
    // empty entry in queues_ is how Queue knows to refuse it.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    return VoiceOf(index);
}

AudioDevice::Voice OpenAlAudioDevice::StartQueue(Buffer buffer, float gain, float pitch) {
    const int index = FreeSource();
    if (index < 0) {
        return 0;
    }
    // A queued (streaming) source, unlike one given its buffer, can take
    // more buffers while it plays; looping, it loops the whole queue.
    const ALuint source = sources_[static_cast<std::size_t>(index)];
    ALuint first = buffer;
    alGetError();
    alSourceQueueBuffers(source, 1, &first);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    queues_[static_cast<std::size_t>(index)].push_back(FramesOf(buffer));
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, AL_TRUE);
    alSourcePlay(source);
    return VoiceOf(index);
}

bool OpenAlAudioDevice::Queue(Voice voice, Buffer buffer) {
    const int index = SourceOf(voice);
    if (index < 0 || queues_[static_cast<std::size_t>(index)].empty()) {
        return false;
    }
    ALuint next = buffer;
    alGetError();
    alSourceQueueBuffers(sources_[static_cast<std::size_t>(index)], 1, &next);
    // AL turns down a buffer whose format or rate differs from those already queued. The count is
    // added only after success, so that queues_ stays in step with AL.
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    queues_[static_cast<std::size_t>(index)].push_back(FramesOf(buffer));
    return true;
}

int OpenAlAudioDevice::Sounding(Voice voice) const {
    const int index = SourceOf(voice);
    if (index < 0) {
        return -1;
    }
    const ALuint source = sources_[static_cast<std::size_t>(index)];
    const std::vector<std::int32_t>& queue = queues_[static_cast<std::size_t>(index)];
    const int last = std::max(static_cast<int>(queue.size()) - 1, 0);
#ifdef __EMSCRIPTEN__
    return std::min(ploma_al_queue_place(source), last);
#else
    // A queue's sample offset counts from the start of its first buffer.
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // With buffers of 100 and 50 samples, offset 120 becomes 20 and then -30, so the second one,
    // place 1, is sounding. An offset past the end falls through to the last.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        offset -= queue[i];
        if (offset < 0) {
            return static_cast<int>(i);
        }
    }
    return last;
#endif
}

void OpenAlAudioDevice::Set(Voice voice, float gain, float pitch) {
    if (const int index = SourceOf(voice); index >= 0) {
        const ALuint source = sources_[static_cast<std::size_t>(index)];
        alSourcef(source, AL_GAIN, gain);
        alSourcef(source, AL_PITCH, pitch);
    }
}

void OpenAlAudioDevice::Stop(Voice voice) {
    if (const int index = SourceOf(voice); index >= 0) {
        alSourceStop(sources_[static_cast<std::size_t>(index)]);
        // The id dies at once, not when the source is next taken, so a late Set or Queue cannot
        // touch it.
        std::uint32_t& generation = generations_[static_cast<std::size_t>(index)];
        generation = (generation + 1) & 0xffffffu;
    }
}

bool OpenAlAudioDevice::IsPlaying(Voice voice) const {
    const int index = SourceOf(voice);
    if (index < 0) {
        return false;
    }
    // A one-shot that ran out keeps a valid id until its source is reused, so the source itself is
    // asked.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<std::size_t>(index)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace Halden
