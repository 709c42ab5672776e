#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/SoundLayer.hpp"
#include "platform/reflect/Asset.hpp"

namespace Halden {

// A sound made by us: a small authored recipe of layers, synthesised into
// 16-bit mono samples when the asset loads, e.g. a rising blip:
//   {"type": "AudioClip", "length": 0.15,
//    "layers": [{"wave": "Triangle", "frequency": 660, "frequencyEnd": 990, "release": 0.08}]}
// A looping clip wraps whatever runs past its end round to its start, so it
// loops without a seam; other clips get a short fade at both ends so they
// never click. A recipe that cannot make a sound fails the load.
class AudioClip : public Asset {
public:
    static constexpr float MAX_LENGTH = 30.0f;
    static constexpr int MIN_SAMPLE_RATE = 8000;
    static constexpr int MAX_SAMPLE_RATE = 48000;

    float length = 0.5f;  // seconds
    bool loop = false;
    int sampleRate = 22050;
    float gain = 1.0f;  // of the mix of all layers
    std::vector<SoundLayer> layers;

    const std::vector<std::int16_t>& samples() const { return samples_; }
    // The loudest sample of the mix before it was limited to full scale, 0..
    float peak() const { return peak_; }

    // Checks the recipe and synthesises it; empty when it is sound, else the
    // fault, with the member it is at in `where` ("layers/1/frequency").
    std::string Build(std::string& where);
    void OnLoaded(LoadContext& ctx) override;

    static void RegisterType();

private:
    std::vector<std::int16_t> samples_;
    float peak_ = 0.0f;
};

}  // namespace Halden
