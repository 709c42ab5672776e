#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/SoundLayer.hpp"
#include "platform/reflect/Asset.hpp"

namespace Halden {

// A sound made by us: a small authored recipe of layers, synthesised into
// 16-bit mono samples, e.g. a rising blip:
//   {"type": "AudioClip", "length": 0.15,
//    "layers": [{"wave": "Triangle", "frequency": 660, "frequencyEnd": 990, "release": 0.08}]}
// A looping clip wraps whatever runs past its end round to its start, so it
// loops without a seam; other clips get a short fade at both ends so they
// never click. A recipe that cannot make a sound fails the load.
//
// Played as a one-shot, a clip keeps to its limits so that a burst of
// triggers (a crop sown every physics step) stays a patter and never a
// roar: a play sooner than `minSpacing` after the clip's last start, or
// while `maxVoices` plays of it still sound, is not heard at all.
//
// The load only checks the recipe: synthesis is most of a start-up's work and
// a silent run never needs it, so the samples are made when first asked for,
// or ahead of that in slices (AudioService's worker). One other thread may
// synthesise while the frame thread asks only ready().
class AudioClip : public Asset {
public:
    static constexpr float MAX_LENGTH = 30.0f;
    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 48000;
    static constexpr int MAX_VOICES = 16;

    float length = 0.5f;  // seconds
    bool loop = false;
    int sampleRate = 22050;
    float gain = 1.0f;  // of the mix of all layers
    std::vector<SoundLayer> layers;
    // One-shot limits. Two starts in the same instant only sound louder, so
    // even an unlimited clip keeps a frame or two apart.
    float minSpacing = 0.03f;  // seconds from one start to the next
    int maxVoices = 4;         // plays of it sounding at once, 1..MAX_VOICES

    AudioClip();
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip& other);
    ~AudioClip() override;

    // The samples, synthesised first when they are not ready yet; empty for
    // a recipe that failed its check.
    const std::vector<std::int16_t>& samples() const;
    // The loudest sample of the mix before it was limited to full scale, 0..
    float peak() const;
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Synthesises about `budget` more samples of the recipe's plays; true
    // once the clip is ready (at once for one that is).
    bool Synthesise(std::size_t budget) const;

    // Empty when the recipe is sound, else the fault, with the member it is
    // at in `where` ("layers/1/frequency").
    std::string Check(std::string& where) const;
    // Checks the recipe and synthesises all of it.
    std::string Build(std::string& where);
    void OnLoaded(LoadContext& ctx) override;

    static void RegisterType();

private:
    struct Progress;
    bool SynthesiseLocked(std::size_t budget) const;

    // What synthesis made so far; mutable because asking for the samples makes them.
    mutable std::mutex mutex_;
    mutable std::unique_ptr<Progress> progress_;
    mutable std::vector<std::int16_t> samples_;
    mutable float peak_ = 0.0f;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace Halden
