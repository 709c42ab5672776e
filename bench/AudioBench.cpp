#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/assets/AssetStore.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioTypes.hpp"

using namespace Halden;

namespace {

// Synthesising a shipped clip, as the sound worker does; run from the repository
// root or with $PLOMA_ASSETS set.
void SynthesiseClip(benchmark::State& state, const char* name) {
    RegisterAudioTypes();
    const char* root = std::getenv("PLOMA_ASSETS");
    // An unset and an empty variable both fall back to "assets", relative to the working
    // directory.
    AssetStore store(root != nullptr && *root != '\0' ? root : "assets");
    const AudioClip* shipped = store.Find<AudioClip>(name);
    if (shipped == nullptr) {
        state.SkipWithError("the clip's file is missing: run from the repository root");
        return;
    }
    // Find gives a const clip, so Build works on a copy and leaves the store's own untouched.
    AudioClip clip = *shipped;
    std::string where;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clip.Build(where));
    }
    // Read after the loop, once Build has run, to set the time against the clip's length.
    state.counters["samples"] = static_cast<double>(clip.samples().size());
}

// The music's three tunes, made one after another on the worker as they come up.
BENCHMARK_CAPTURE(SynthesiseClip, music, "SoundMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesiseClip, musicMeadow, "SoundMusicMeadow")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesiseClip, musicEvening, "SoundMusicEvening")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesiseClip, ambience, "SoundAmbientFarm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SynthesiseClip, coinRun, "SoundCoinRun")->Unit(benchmark::kMillisecond);

}  // namespace
