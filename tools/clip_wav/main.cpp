// ploma_clip_wav OUT.wav CLIP [CLIP...]
//
// Synthesises the named clips as the game does and writes them one after
// another to a 16-bit mono WAV file, as a loop of them plays them. For each
// clip it prints its length, how loud it is, whether the mix clipped, and the
// step from the clip before it into its first sample (the last clip leads
// back to the first, as the loop goes round) next to the largest step inside
// it: a join much steeper than the clip itself would be heard as a click.
// The clips are found under $PLOMA_ASSETS, else the repository's assets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/AssetStore.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioTypes.hpp"

using namespace Halden;

namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    const auto data = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    out.write("RIFF", 4);
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (const std::int16_t s : samples) {
        Put(out, static_cast<std::uint16_t>(s), 2);
    }
    return static_cast<bool>(out);
}

int Step(std::int16_t a, std::int16_t b) {
    return std::abs(static_cast<int>(b) - static_cast<int>(a));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.wav CLIP [CLIP...]\n", argv[0]);
        return 2;
    }
    RegisterAudioTypes();
    const char* root = std::getenv("PLOMA_ASSETS");
    AssetStore store(root != nullptr && *root != '\0' ? root : PLOMA_ASSETS_DIR);
    std::vector<const AudioClip*> clips;
    for (int i = 2; i < argc; ++i) {
        const AudioClip* clip = store.Find<AudioClip>(argv[i]);
        if (clip == nullptr) {
            std::fprintf(stderr, "clip_wav: no clip \"%s\" under %s\n", argv[i], store.root().c_str());
            return 1;
        }
        if (!clips.empty() && clip->sampleRate != clips.front()->sampleRate) {
            std::fprintf(stderr,
                         "clip_wav: \"%s\" is at %d Hz, \"%s\" at %d Hz: they cannot follow each other\n",
                         argv[i], clip->sampleRate, argv[2], clips.front()->sampleRate);
            return 1;
        }
        clips.push_back(clip);
    }

    std::vector<std::int16_t> all;
    std::printf("%-20s %8s %9s %6s %6s %7s %8s %8s\n", "clip", "seconds", "samples", "peak", "rms", "clipped",
                "join", "inside");
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const AudioClip& clip = *clips[c];
        const std::vector<std::int16_t>& samples = clip.samples();
        if (samples.empty()) {
            std::fprintf(stderr, "clip_wav: \"%s\" makes no samples\n", clip.name().c_str());
            return 1;
        }
        const std::vector<std::int16_t>& before = clips[(c + clips.size() - 1) % clips.size()]->samples();
        double sum = 0.0;
        int inside = 0;
        std::size_t clipped = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
            clipped += std::abs(static_cast<int>(samples[i])) >= 32767 ? 1 : 0;
            if (i > 0) {
                inside = std::max(inside, Step(samples[i - 1], samples[i]));
            }
        }
        const double rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32767.0;
        std::printf("%-20s %8.3f %9zu %6.3f %6.3f %7zu %8d %8d\n", clip.name().c_str(),
                    static_cast<double>(samples.size()) / clip.sampleRate, samples.size(),
                    static_cast<double>(clip.peak()), rms, clipped, Step(before.back(), samples.front()),
                    inside);
        all.insert(all.end(), samples.begin(), samples.end());
    }
    if (!WriteWav(argv[1], all, clips.front()->sampleRate)) {
        std::fprintf(stderr, "clip_wav: could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s: %.1f s at %d Hz\n", argv[1],
                static_cast<double>(all.size()) / clips.front()->sampleRate, clips.front()->sampleRate);
    return 0;
}
