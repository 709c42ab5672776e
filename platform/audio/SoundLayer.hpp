#pragma once
#include <cstdint>
#include <vector>

namespace Halden {

enum class SoundWave {
    Sine,
    Triangle,
    Square,
    Saw,
    Noise,  // white noise; shape it with the filter
};

enum class SoundFilter {
    None,
    LowPass,
    HighPass,
    BandPass,
};

// One voice of a clip's recipe: an oscillator or noise under an envelope,
// optionally filtered, played once or repeated (a run of coins, a bird's
// chirps, the notes of a tune). Times are in seconds, frequencies in Hz,
// pitch offsets in semitones. Defaults make a short soft sine blip.
struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    float start = 0.0f;     // into the clip
    float duration = 0.0f;  // of one play of the layer; 0: to the end of the clip
    float gain = 0.5f;

    float frequency = 440.0f;
    float frequencyEnd = 0.0f;  // glides there (exponentially) over the duration; 0: no glide
    float vibratoRate = 0.0f;   // wobble of the pitch
    float vibratoDepth = 0.0f;  // semitones either way
    float tremoloRate = 0.0f;   // wobble of the loudness (wind gusts, an engine's chug)
    float tremoloDepth = 0.0f;  // 0..1 of the gain

    // Envelope: rise to full, fall to `sustain`, hold, fade out over the last `release`.
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;

    SoundFilter filter = SoundFilter::None;
    float cutoff = 1000.0f;
    float cutoffEnd = 0.0f;  // glides there over the duration; 0: no glide
    float resonance = 0.707f;

    // Plays `repeat` times, `every` seconds apart, each `pitchStep` higher
    // than the one before and moved by the next entry of `notes` (cycled);
    // a note at or below REST is silent.
    int repeat = 1;
    float every = 0.0f;
    float pitchStep = 0.0f;
    std::vector<float> notes;
    std::uint32_t seed = 1;  // of the noise

    static constexpr float REST = -99.0f;
};

}  // namespace Halden
