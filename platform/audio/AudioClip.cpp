/*
 * Renders a recipe of layered oscillators into 16-bit mono samples, in slices that can stop and
 * resume. The recipe is checked first, then its plays are added one after another to a float mix,
 * and a last pass fades, scales and rounds the mix into the final samples. A mutex guards the work
 * in progress, and the ready flag is set last with release order, so a thread that sees it set can
 * read the samples without the lock. Assignment and Build discard that state, so neither may run
 * while another thread reads the samples.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeBuilder.hpp"

namespace Halden {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// Samples a recipe may render in all, so a slip of a digit cannot stall the load.
constexpr double MAX_RENDERED_SAMPLES = 20'000'000.0;
// Fade at both ends of a clip that does not loop.
constexpr float EDGE_FADE = 0.002f;
// Filter coefficients follow a gliding cutoff this often.
constexpr int FILTER_UPDATE_SAMPLES = 16;

// Turns a pitch offset into a frequency ratio: 12 gives 2, 0 gives 1 and -12 gives 0.5.
float Semitones(float semis) {
    return std::exp2(semis / 12.0f);
}

// Highest pitch offset among the plays of a layer.
float HighestSemitones(const SoundLayer& layer) {
    // Starts far below any usable offset, so a layer made only of rests ends under the threshold
    // in the return and counts as 0.
    float highest = -1e9f;
    for (int k = 0; k < layer.repeat; ++k) {
        float note = 0.0f;
        if (!layer.notes.empty()) {
            note = layer.notes[static_cast<std::size_t>(k) % layer.notes.size()];
            if (note <= SoundLayer::REST) {
                continue;
            }
        }
        // The same offset that SynthesiseLocked hands to Begin; the two must agree, as Check bases
        // its frequency limit on this one. With repeat 3, pitchStep 2 and notes 0 and 7, the
        // offsets are 0, 9 and 4, so the result is 9.
        highest = std::max(highest, static_cast<float>(k) * layer.pitchStep + note);
    }
    return highest < -1e8f ? 0.0f : highest;
}

// Direct-form biquad after the well-known cookbook formulas.
struct Biquad {
    // These starting coefficients pass the input through unchanged.
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. Set leaves them alone, so a gliding cutoff can change the
    // coefficients in mid-sound without restarting the filter.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Set(SoundFilter type, float cutoff, float q, float rate) {
        // Keeps the cutoff clear of half the sample rate, where the filter degenerates; at 22050
        // Hz the ceiling is 9922.5 Hz. Check admits cutoffs slightly above that, and they are
        // lowered here.
        const float fc = std::clamp(cutoff, 10.0f, 0.45f * rate);
        const float w0 = TWO_PI * fc / rate;
        const float cosw = std::cos(w0);
        const float alpha = std::sin(w0) / (2.0f * std::max(q, 0.05f));
        const float a0 = 1.0f + alpha;
        switch (type) {
            case SoundFilter::LowPass:
                b0 = (1.0f - cosw) * 0.5f;
                b1 = 1.0f - cosw;
                b2 = b0;
                break;
            case SoundFilter::HighPass:
                b0 = (1.0f + cosw) * 0.5f;
                b1 = -(1.0f + cosw);
                b2 = b0;
                break;
            case SoundFilter::BandPass:
                // This form peaks at a gain of 1 whatever the resonance, so a higher resonance
                // narrows the band instead of making it louder.
                b0 = alpha;
                b1 = 0.0f;
                b2 = -alpha;
                break;
            case SoundFilter::None:
                b0 = a0;
                b1 = b2 = 0.0f;
                break;
        }
        // Dividing by a0 once here spares Run a division for each sample.
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 = -2.0f * cosw / a0;
        a2 = (1.0f - alpha) / a0;
    }

    float Run(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value has to move first, or x2 would receive the new input as well; the
        // outputs below follow the same order.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Expects a phase from 0 up to but not including 1 and returns a value from -1 to 1. Only the
// noise wave reads or advances the noise state.
float Oscillator(SoundWave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case SoundWave::Sine:
            return std::sin(TWO_PI * phase);
        case SoundWave::Triangle:
            // Rises from -1 at phase 0 to 1 at phase 0.5 and falls back again.
            return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case SoundWave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case SoundWave::Saw:
            return 2.0f * phase - 1.0f;
        case SoundWave::Noise:
            // xorshift32: cheap, and the same noise on every platform
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Maps the 32-bit range onto -1 to 1 by dividing by 2^31 and subtracting 1.
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

// An attack or decay of 0 never enters its branch, so neither division can be by zero. With attack
// 0.1, decay 0.2 and sustain 0.5, the level at 0.2 seconds is 1 - 0.5 * 0.1 / 0.2 = 0.75.
float Envelope(const SoundLayer& layer, float t, float duration) {
    float e = layer.sustain;
    if (t < layer.attack) {
        e = t / layer.attack;
    } else if (t < layer.attack + layer.decay) {
        e = 1.0f - (1.0f - layer.sustain) * (t - layer.attack) / layer.decay;
    }
    // The release lies inside the duration, not after it, and scales whatever level the other
    // stages gave. A release longer than the play therefore starts it below full level.
    if (layer.release > 0.0f && t > duration - layer.release) {
        e *= std::max(duration - t, 0.0f) / layer.release;
    }
    return e;
}

// One play of a layer, `semis` off its pitch, starting at sample `first`,
// rendered in slices.
struct Play {
    // Points into the clip's own layers, so that list must not change while a play is under way.
    const SoundLayer* layer = nullptr;
    std::int64_t first = 0;
    std::int64_t count = 0;
    // The next sample to render, counted from the start of the play. It survives between slices,
    // which is what lets Run resume.
    std::int64_t i = 0;
    float duration = 0.0f;
    float rate = 1.0f;
    bool loop = false;
    // Start and end of the frequency glide, then of the cutoff glide, in Hz; an equal pair means
    // no glide.
    float f0 = 0.0f, f1 = 0.0f, c0 = 0.0f, c1 = 0.0f;
    std::uint32_t noise = 0;
    Biquad filter;
    float phase = 0.0f;

    // One Play object is reused for every play of the clip, so all state that Run changes is reset
    // here, filter history and phase included.
    void Begin(const SoundLayer& l, float semis, std::uint32_t noiseSeed, std::int64_t at, float length,
               bool looped, float sampleRate) {
        layer = &l;
        first = at;
        duration = length;
        rate = sampleRate;
        loop = looped;
        count = static_cast<std::int64_t>(std::lround(duration * rate));
        i = 0;
        const float ratio = Semitones(semis);
        f0 = l.frequency * ratio;
        // An end frequency of 0 means no glide. The ratio applies to both ends, so a transposed
        // glide keeps its interval; the cutoffs below are not transposed.
        f1 = (l.frequencyEnd > 0.0f ? l.frequencyEnd : l.frequency) * ratio;
        c0 = l.cutoff;
        c1 = l.cutoffEnd > 0.0f ? l.cutoffEnd : l.cutoff;
        // An xorshift generator that starts at 0 stays at 0, so a zero seed is replaced.
        noise = noiseSeed == 0 ? 0x9e3779b9u : noiseSeed;
        filter = Biquad{};
        phase = 0.0f;
    }

    // Adds up to `budget` samples of the play to the mix, counting them off
    // the budget; true once the play is over.
    bool Run(std::int64_t& budget, std::vector<float>& mix) {
        const SoundLayer& l = *layer;
        const auto total = static_cast<std::int64_t>(mix.size());
        for (; i < count && budget > 0; ++i, --budget) {
            std::int64_t at = first + i;
            // Past the end of a clip that does not loop nothing more can be heard, so the play is
            // ended without using up budget. In a looping clip the position wraps: with 100
            // samples, a play begun at 90 puts its sample 15 at position 5.
            if (at >= total) {
                if (!loop) {
                    i = count;
                    break;
                }
                at %= total;
            }
            const float t = static_cast<float>(i) / rate;
            const float u = duration > 0.0f ? t / duration : 0.0f;
            // The glide is geometric, so equal times cover equal musical intervals: from 200 to
            // 800 Hz the halfway point is 400, not 500.
            float f = f0 == f1 ? f0 : f0 * std::pow(f1 / f0, u);
            if (l.vibratoDepth > 0.0f) {
                f *= Semitones(l.vibratoDepth * std::sin(TWO_PI * l.vibratoRate * t));
            }
            // The phase is accumulated instead of computed from the time, so a changing frequency
            // bends the wave without a jump. Dropping the whole part keeps it in the range
            // Oscillator expects.
            phase += f / rate;
            phase -= std::floor(phase);
            float value = Oscillator(l.wave, phase, noise);
            if (l.filter != SoundFilter::None) {
                // A fixed cutoff needs its coefficients once, on the first sample. The test uses
                // the play's own counter, so the updates fall on the same samples however the work
                // is sliced.
                if (i == 0 || (c0 != c1 && i % FILTER_UPDATE_SAMPLES == 0)) {
                    filter.Set(l.filter, c0 == c1 ? c0 : c0 * std::pow(c1 / c0, u), l.resonance, rate);
                }
                value = filter.Run(value);
            }
            float level = l.gain * Envelope(l, t, duration);
            if (l.tremoloDepth > 0.0f) {
                // Tremolo only lowers the level, and starts from full: with depth 0.5 it swings
                // between 1 and 0.5.
                level *= 1.0f - l.tremoloDepth * 0.5f * (1.0f - std::cos(TWO_PI * l.tremoloRate * t));
            }
            mix[static_cast<std::size_t>(at)] += value * level;
        }
        // A play that finishes on the last sample of the budget still reports that it is over.
        return i >= count;
    }
};

}  // namespace

// Where synthesis stands: the mix so far and the play under way.
struct AudioClip::Progress {
    std::vector<float> mix;
    // Together with repeat, names the play under way, or the next one to consider when none is
    // playing.
    std::size_t layer = 0;
    int repeat = 0;
    bool playing = false;
    Play play;
};

// Defined here, like the destructor, because the unique_ptr member needs the complete Progress
// type, which the header only declares.
AudioClip::AudioClip() = default;

// The mutex and the atomic flag cannot be copied, so the copy starts with fresh ones and takes the
// rest by assignment.
AudioClip::AudioClip(const AudioClip& other) : Asset(other) {
    *this = other;
}

AudioClip& AudioClip::operator=(const AudioClip& other) {
    // Without this test a self-assignment would lock the same mutex twice.
    if (this == &other) {
        return *this;
    }
    Asset::operator=(other);
    length = other.length;
    loop = other.loop;
    sampleRate = other.sampleRate;
    gain = other.gain;
    layers = other.layers;
    minSpacing = other.minSpacing;
    maxVoices = other.maxVoices;
    // What the other made is kept only when it is finished; a copy part-way restarts.
    const std::lock_guard<std::mutex> theirs(other.mutex_);
    const std::lock_guard<std::mutex> ours(mutex_);
    progress_.reset();
    // One reading decides all three members below, so the copy is either finished or empty, never
    // a mixture.
    const bool done = other.ready();
    samples_ = done ? other.samples_ : std::vector<std::int16_t>{};
    peak_ = done ? other.peak_ : 0.0f;
    ready_.store(done, std::memory_order_release);
    return *this;
}

AudioClip::~AudioClip() = default;

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!ready()) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The largest budget finishes the clip in this one call, going on from any slices already
        // made.
        SynthesiseLocked(SIZE_MAX);
    }
    return samples_;
}

float AudioClip::peak() const {
    // Called for its effect: the peak is known only once synthesis has finished.
    samples();
    return peak_;
}

bool AudioClip::Synthesise(std::size_t budget) const {
    if (ready()) {
        return true;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    return SynthesiseLocked(budget);
}

// The caller must hold mutex_. The flag is tested again because another thread may have finished
// the clip while this one waited for the lock. Returns false while work remains, with everything
// needed to continue kept in progress_.
bool AudioClip::SynthesiseLocked(std::size_t budget) const {
    if (ready()) {
        return true;
    }
    const float rate = static_cast<float>(sampleRate);
    if (progress_ == nullptr) {
        std::string where;
        if (!Check(where).empty()) {
            // A faulty recipe has no samples (its load failed already).
            ready_.store(true, std::memory_order_release);
            return true;
        }
        progress_ = std::make_unique<Progress>();
        // The buffer starts at zero because every play adds to it.
        progress_->mix.assign(static_cast<std::size_t>(std::lround(length * rate)), 0.0f);
    }
    Progress& p = *progress_;
    // The cap keeps a budget of SIZE_MAX from turning negative in the signed counter.
    auto left = static_cast<std::int64_t>(std::min<std::size_t>(budget, INT64_MAX));
    while (left > 0) {
        if (p.playing) {
            if (!p.play.Run(left, p.mix)) {
                return false;
            }
            p.playing = false;
            ++p.repeat;
            continue;
        }
        if (p.layer >= layers.size()) {
            break;
        }
        const SoundLayer& l = layers[p.layer];
        if (p.repeat >= l.repeat) {
            ++p.layer;
            p.repeat = 0;
            continue;
        }
        const int k = p.repeat;
        float note = 0.0f;
        if (!l.notes.empty()) {
            // The notes repeat in a cycle: with three notes, play 4 takes the one at index 1. A
            // rest is skipped but still counts as a play, so later notes keep their times and
            // pitch steps.
            note = l.notes[static_cast<std::size_t>(k) % l.notes.size()];
            if (note <= SoundLayer::REST) {
                ++p.repeat;
                continue;
            }
        }
        float start = l.start + static_cast<float>(k) * l.every;
        if (start >= length) {
            if (!loop) {
                // Later plays of this layer would start no earlier, so the rest of them are
                // skipped at once.
                p.repeat = l.repeat;
                continue;
            }
            // In a looping clip a late start comes round again: with length 2, start 1.5 and every
            // 0.5, play 3 would begin at 3.0 and begins at 1.0 instead.
            start = std::fmod(start, length);
        }
        // A duration of 0 means from the layer's start to the end of the clip. Repeats keep that
        // same duration, so a later one overruns the end and is cut off or wrapped by Run.
        const float duration = l.duration > 0.0f ? l.duration : length - l.start;
        // The noise seed depends only on the recipe and the play number, so the result is
        // repeatable while each repeat gets its own noise.
        p.play.Begin(l, static_cast<float>(k) * l.pitchStep + note,
                     l.seed * 2654435761u + static_cast<std::uint32_t>(k),
                     static_cast<std::int64_t>(std::lround(start * rate)), duration, loop, rate);
        p.playing = true;
    }
    // If the budget ends exactly with the last play, the layer index has not moved on yet, so a
    // further call is needed to finish.
    if (p.layer < layers.size()) {
        return false;  // the budget ran out between plays
    }

    // From here on the clip is finished in one go; this last pass is not counted against the
    // budget.
    std::vector<float>& mix = p.mix;
    if (!loop) {
        // At 22050 Hz the fade is 44 samples. Limiting it to half the mix keeps the two fades of a
        // very short clip from overlapping.
        const auto fade = std::min<std::size_t>(static_cast<std::size_t>(EDGE_FADE * rate), mix.size() / 2);
        for (std::size_t i = 0; i < fade; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(fade);
            mix[i] *= f;
            mix[mix.size() - 1 - i] *= f;
        }
    }
    samples_.resize(mix.size());
    peak_ = 0.0f;
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const float v = mix[i] * gain;
        // Taken before the clamp, so it shows how far the mix overshoots: a value of 1.5 gives a
        // peak of 1.5 and a sample of 32767.
        peak_ = std::max(peak_, std::abs(v));
        samples_[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    progress_.reset();
    // Must come after the samples and the peak are complete, since readers use both without the
    // lock once they see the flag.
    ready_.store(true, std::memory_order_release);
    return true;
}

// Discards earlier results first, so a recipe edited since then is rendered anew. The inner block
// releases the lock before samples() takes it again; holding it across that call would deadlock.
std::string AudioClip::Build(std::string& where) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        progress_.reset();
        samples_.clear();
        peak_ = 0.0f;
        ready_.store(false, std::memory_order_release);
    }
    std::string error = Check(where);
    if (error.empty()) {
        samples();
    }
    return error;
}

// Reports the first fault found and leaves `where` untouched when there is none. The synthesis
// relies on these limits and does not test them again.
std::string AudioClip::Check(std::string& where) const {
    auto fail = [&](std::string at, std::string message) {
        where = std::move(at);
        return message;
    };
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    if (!(length > 0.0f && length <= MAX_LENGTH)) {
        return fail("length", "expected a length above 0 and at most " +
                                  std::to_string(static_cast<int>(MAX_LENGTH)) + " seconds");
    }
    if (sampleRate < MIN_SAMPLE_RATE || sampleRate > MAX_SAMPLE_RATE) {
        return fail("sampleRate", "expected a sample rate from " + std::to_string(MIN_SAMPLE_RATE) + " to " +
                                      std::to_string(MAX_SAMPLE_RATE));
    }
    if (gain < 0.0f) {
        return fail("gain", "the gain may not be negative");
    }
    if (!(minSpacing >= 0.0f && minSpacing <= MAX_LENGTH)) {
        return fail("minSpacing", "expected a spacing from 0 to " +
                                      std::to_string(static_cast<int>(MAX_LENGTH)) + " seconds");
    }
    if (maxVoices < 1 || maxVoices > MAX_VOICES) {
        return fail("maxVoices", "expected from 1 to " + std::to_string(MAX_VOICES) + " voices");
    }
    if (layers.empty()) {
        return fail("layers", "a clip needs at least one layer");
    }
    const float rate = static_cast<float>(sampleRate);
    const float nyquist = rate * 0.5f;
    double work = 0.0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SoundLayer& l = layers[i];
        const std::string at = "layers/" + std::to_string(i) + "/";
        if (!(l.start >= 0.0f && l.start < length)) {
            return fail(at + "start", "a layer starts inside the clip (from 0 to its length)");
        }
        if (l.duration < 0.0f || l.gain < 0.0f || l.attack < 0.0f || l.decay < 0.0f || l.release < 0.0f ||
            l.every < 0.0f || l.vibratoRate < 0.0f || l.vibratoDepth < 0.0f || l.tremoloRate < 0.0f) {
            // Several members share this test, so the path names the layer as a whole, without the
            // trailing slash: "layers/1".
            return fail(at.substr(0, at.size() - 1), "durations, gains, times and rates may not be negative");
        }
        if (l.sustain < 0.0f || l.sustain > 1.0f) {
            return fail(at + "sustain", "expected a sustain level from 0 to 1");
        }
        if (l.tremoloDepth < 0.0f || l.tremoloDepth > 1.0f) {
            return fail(at + "tremoloDepth", "expected a tremolo depth from 0 to 1");
        }
        if (l.repeat < 1 || l.repeat > 1000) {
            return fail(at + "repeat", "expected from 1 to 1000 plays");
        }
        // With no time between them, all the repeats would start at the same instant.
        if (l.repeat > 1 && l.every <= 0.0f) {
            return fail(at + "every", "repeated plays need a time between them above 0");
        }
        // Noise ignores its frequency, so only pitched waves are tested. The higher end of the
        // glide is raised by the highest offset: 660 to 990 Hz with a top offset of 12 is tested
        // as 1980 Hz.
        if (l.wave != SoundWave::Noise) {
            const float top = std::max(l.frequency, l.frequencyEnd) * Semitones(HighestSemitones(l));
            if (!(l.frequency > 0.0f) || l.frequencyEnd < 0.0f || !(top < nyquist)) {
                return fail(at + "frequency",
                            "expected frequencies above 0 that stay below half the sample rate (" +
                                std::to_string(static_cast<int>(nyquist)) + " Hz)");
            }
        }
        if (l.filter != SoundFilter::None) {
            // An end cutoff of 0 is allowed and means no glide.
            if (!(l.cutoff > 0.0f && l.cutoff < nyquist) || l.cutoffEnd < 0.0f || !(l.cutoffEnd < nyquist)) {
                return fail(at + "cutoff", "expected cutoffs above 0 and below half the sample rate (" +
                                               std::to_string(static_cast<int>(nyquist)) + " Hz)");
            }
            if (!(l.resonance > 0.0f)) {
                return fail(at + "resonance", "expected a resonance above 0");
            }
        }
        // Uses the same duration rule as SynthesiseLocked. Rests and cut-off plays count in full,
        // so this is an upper estimate: a 30 second layer at 22050 Hz passes with 30 repeats
        // (19,845,000 samples) and fails with 31 (20,506,500).
        const float duration = l.duration > 0.0f ? l.duration : length - l.start;
        work += static_cast<double>(duration) * rate * l.repeat;
    }
    if (work > MAX_RENDERED_SAMPLES) {
        return fail("layers", "the recipe would render more than " +
                                  std::to_string(static_cast<long long>(MAX_RENDERED_SAMPLES)) +
                                  " samples; shorten its layers or repeats");
    }

    return "";
}

void AudioClip::OnLoaded(LoadContext& ctx) {
    std::string where;
    // Only the check: the samples are made when something plays the clip.
    const std::string error = Check(where);
    if (!error.empty()) {
        PathScope scope(ctx, where);
        ctx.Fail(error);
    }
}

// These strings are the names authored files use, so changing one breaks the files that contain
// it. The paths Check reports use the same member names and have to change with them.
void AudioClip::RegisterType() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterEnum<SoundWave>("SoundWave", {{"Sine", static_cast<int>(SoundWave::Sine)},
                                                   {"Triangle", static_cast<int>(SoundWave::Triangle)},
                                                   {"Square", static_cast<int>(SoundWave::Square)},
                                                   {"Saw", static_cast<int>(SoundWave::Saw)},
                                                   {"Noise", static_cast<int>(SoundWave::Noise)}});
    registry.RegisterEnum<SoundFilter>("SoundFilter",
                                       {{"None", static_cast<int>(SoundFilter::None)},
                                        {"LowPass", static_cast<int>(SoundFilter::LowPass)},
                                        {"HighPass", static_cast<int>(SoundFilter::HighPass)},
                                        {"BandPass", static_cast<int>(SoundFilter::BandPass)}});
    registry.Register<SoundLayer>("SoundLayer")
        .Field("wave", &SoundLayer::wave)
        .Field("start", &SoundLayer::start)
        .Field("duration", &SoundLayer::duration)
        .Field("gain", &SoundLayer::gain)
        .Field("frequency", &SoundLayer::frequency)
        .Field("frequencyEnd", &SoundLayer::frequencyEnd)
        .Field("vibratoRate", &SoundLayer::vibratoRate)
        .Field("vibratoDepth", &SoundLayer::vibratoDepth)
        .Field("tremoloRate", &SoundLayer::tremoloRate)
        .Field("tremoloDepth", &SoundLayer::tremoloDepth)
        .Field("attack", &SoundLayer::attack)
        .Field("decay", &SoundLayer::decay)
        .Field("sustain", &SoundLayer::sustain)
        .Field("release", &SoundLayer::release)
        .Field("filter", &SoundLayer::filter)
        .Field("cutoff", &SoundLayer::cutoff)
        .Field("cutoffEnd", &SoundLayer::cutoffEnd)
        .Field("resonance", &SoundLayer::resonance)
        .Field("repeat", &SoundLayer::repeat)
        .Field("every", &SoundLayer::every)
        .Field("pitchStep", &SoundLayer::pitchStep)
        .Field("notes", &SoundLayer::notes)
        .Field("seed", &SoundLayer::seed);
    registry.Register<AudioClip, Asset>("AudioClip")
        .Field("length", &AudioClip::length)
        .Field("loop", &AudioClip::loop)
        .Field("sampleRate", &AudioClip::sampleRate)
        .Field("gain", &AudioClip::gain)
        .Field("layers", &AudioClip::layers)
        .Field("minSpacing", &AudioClip::minSpacing)
        .Field("maxVoices", &AudioClip::maxVoices);
}

}  // namespace Halden
