#include "platform/audio/AudioClip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.hpp"
#include "platform/audio/AudioTypes.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "tests/platform/assets/AssetTestSupport.hpp"

using namespace Halden;
using nlohmann::json;

namespace {

// Answers every asset reference with null, which is enough because the recipes read through it
// refer to no other asset.
class NoReferences : public LoadContext {
public:
    NoReferences() : LoadContext("test.asset.json") {}
    Asset* ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};

// A clip read from its authored members, not yet built.
AudioClip Read(const json& members) {
    // Registration has to come before the lookup of the clip type. Tests sharing a process repeat
    // this call, so it must tolerate running again.
    RegisterAudioTypes();
    AudioClip clip;
    NoReferences ctx;
    TypeRegistry::Instance().ReadFields(TypeRegistry::Instance().Get<AudioClip>(), &clip, members, ctx);
    return clip;
}

// EXPECT is used because ASSERT cannot return from a function that yields a value. A failed build
// marks the test failed and still hands the clip back.
AudioClip Built(const json& members) {
    AudioClip clip = Read(members);
    std::string where;
    const std::string error = clip.Build(where);
    EXPECT_EQ(error, "") << "at " << where;
    return clip;
}

// Sign changes in samples [from, to) seconds.
int Crossings(const AudioClip& clip, float from, float to) {
    const auto& s = clip.samples();
    const auto a = static_cast<std::size_t>(from * static_cast<float>(clip.sampleRate));
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * static_cast<float>(clip.sampleRate)));
    int count = 0;
    // Starts at a + 1 so that both compared samples lie in the window. Zero counts as
    // non-negative, so silence adds nothing and one cycle of a plain tone adds two.
    for (std::size_t i = a + 1; i < b; ++i) {
        count += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    }
    return count;
}

// Root-mean-square level, 0..1, of samples [from, to) seconds.
double Level(const AudioClip& clip, float from, float to) {
    const auto& s = clip.samples();
    const auto a = static_cast<std::size_t>(from * static_cast<float>(clip.sampleRate));
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * static_cast<float>(clip.sampleRate)));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) {
        sum += (s[i] / 32767.0) * (s[i] / 32767.0);
    }
    // An empty window, or one starting past the last sample, gives 0 instead of a division by
    // zero.
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

TEST(AudioClipTest, RecipesThatCannotMakeASoundNameTheMemberAndWhy) {
    struct Case {
        const char* recipe;
        const char* where;
        const char* message;
    };
    const Case cases[] = {
        {R"({"length": 0, "layers": [{}]})", "length", "above 0"},
        {R"({"length": 31, "layers": [{}]})", "length", "at most 30"},
        {R"({"sampleRate": 4000, "layers": [{}]})", "sampleRate", "from 8000"},
        {R"({"layers": []})", "layers", "at least one layer"},
        {R"({"minSpacing": -0.1, "layers": [{}]})", "minSpacing", "from 0 to 30"},
        {R"({"maxVoices": 0, "layers": [{}]})", "maxVoices", "from 1 to 16"},
        {R"({"maxVoices": 17, "layers": [{}]})", "maxVoices", "from 1 to 16"},
        {R"({"length": 0.5, "layers": [{}, {"start": 0.5}]})", "layers/1/start", "inside the clip"},
        {R"({"layers": [{"duration": -1}]})", "layers/0", "may not be negative"},
        {R"({"layers": [{"sustain": 1.5}]})", "layers/0/sustain", "from 0 to 1"},
        {R"({"layers": [{"frequency": 0}]})", "layers/0/frequency", "above 0"},
        // A run of plays that climbs past what the sample rate can carry.
        {R"({"layers": [{"frequency": 3000, "repeat": 4, "every": 0.1, "pitchStep": 12}]})",
         "layers/0/frequency", "11025 Hz"},
        {R"({"layers": [{"repeat": 3}]})", "layers/0/every", "above 0"},
        {R"({"layers": [{"wave": "Noise", "filter": "LowPass", "cutoff": 0}]})", "layers/0/cutoff",
         "above 0"},
        {R"({"length": 30, "layers": [{"duration": 30, "repeat": 1000, "every": 0.01}]})", "layers",
         "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        AudioClip clip = Read(json::parse(c.recipe));
        std::string where;
        const std::string error = clip.Build(where);
        EXPECT_EQ(where, c.where);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(clip.samples().empty());
    }
}

TEST(AudioClipTest, AFaultyRecipeFailsItsLoadWithTheFileAndPlace) {
    RegisterAudioTypes();
    AssetTest::TempAssets files;
    files.Write("data/Squeak.asset.json", R"({"type": "AudioClip", "layers": [{"frequency": 20000}]})");
    AssetStore store(files.root());
    try {
        store.FindAsset("Squeak");
        FAIL() << "the clip loaded";
    } catch (const LoadError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Squeak.asset.json"), std::string::npos) << message;
        EXPECT_NE(message.find("/layers/0/frequency"), std::string::npos) << message;
    }
    // Nothing of the failed load was kept: the next look reads the file again.
    EXPECT_THROW(store.FindAsset("Squeak"), LoadError);
}

TEST(AudioClipTest, SynthesisPlaysTheAuthoredPitchGlideAndRests) {
    // 441 Hz for 0.1 s: 44 cycles, two sign changes each.
    const AudioClip tone = Built(json::parse(R"({"length": 0.1, "layers": [
        {"frequency": 441, "gain": 0.5, "attack": 0, "release": 0}]})"));
    EXPECT_EQ(tone.samples().size(), 2205u);
    EXPECT_NEAR(Crossings(tone, 0.0f, 0.1f), 88, 2);
    EXPECT_NEAR(tone.peak(), 0.5f, 0.01f);
    EXPECT_EQ(tone.samples().front(), 0) << "a one-shot fades in";
    EXPECT_EQ(tone.samples().back(), 0) << "and out, so it never clicks";

    const AudioClip glide = Built(json::parse(R"({"length": 0.2, "layers": [
        {"frequency": 200, "frequencyEnd": 800, "attack": 0, "release": 0}]})"));
    // An even glide in pitch: about 238 Hz over the first quarter, 673 Hz over the last.
    EXPECT_NEAR(Crossings(glide, 0.0f, 0.05f), 24, 2);
    // A glide even in hertz would average 725 Hz here and give about 73 sign changes, outside the
    // tolerance.
    EXPECT_NEAR(Crossings(glide, 0.15f, 0.2f), 67, 2);

    // Three plays 0.1 s apart, the middle one a rest, the last a fifth up.
    const AudioClip tune = Built(json::parse(R"({"length": 0.3, "layers": [
        {"frequency": 400, "duration": 0.05, "attack": 0, "release": 0, "repeat": 3, "every": 0.1,
         "notes": [0, -99, 7]}]})"));
    EXPECT_GT(Level(tune, 0.0f, 0.05f), 0.2);
    EXPECT_EQ(Level(tune, 0.1f, 0.15f), 0.0);
    // Notes are semitones: 7 raises 400 Hz to about 599 Hz, hence about 60 sign changes in 0.05 s.
    EXPECT_NEAR(Crossings(tune, 0.2f, 0.25f), 2 * 0.05 * 400 * std::exp2(7.0 / 12.0), 2);
}

TEST(AudioClipTest, ALoopWrapsWhatRunsPastItsEndRoundToItsStart) {
    const char* recipe = R"({"length": 0.5, "loop": %s, "layers": [
        {"frequency": 300, "start": 0.45, "duration": 0.1, "attack": 0, "release": 0}]})";
    char text[256];
    // The recipe is itself the format string, so it may hold no other percent sign, and the result
    // must fit the buffer or it is cut short and no longer parses.
    std::snprintf(text, sizeof text, recipe, "true");
    const AudioClip loop = Built(json::parse(text));
    std::snprintf(text, sizeof text, recipe, "false");
    const AudioClip once = Built(json::parse(text));
    // The play runs from 0.45 to 0.55 s, so half of it lies past the end: a loop mixes that half
    // in at the start, a one-shot drops it.
    EXPECT_GT(Level(loop, 0.0f, 0.05f), 0.2) << "the tail came round to the start";
    EXPECT_EQ(Level(once, 0.0f, 0.05f), 0.0);
    EXPECT_GT(Level(loop, 0.46f, 0.5f), 0.2);

    // Whole cycles over the loop and no fades: the last sample leads into the first.
    const AudioClip hum = Built(json::parse(R"({"length": 1.0, "loop": true, "layers": [
        {"frequency": 55, "attack": 0, "release": 0}]})"));
    const auto& s = hum.samples();
    // At 22050 Hz a full-scale 55 Hz sine moves at most about 514 between neighbouring samples, so
    // 600 allows an ordinary step across the seam but no jump.
    EXPECT_LT(std::abs(s.back() - s.front()), 600);
}

TEST(AudioClipTest, SynthesisInSlicesMakesTheSameSamplesAsAllAtOnce) {
    // Noise through a gliding filter, vibrato, tremolo and repeats that wrap
    // round a loop's end: every piece of state a slice must carry over.
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        json recipe = json::parse(R"({"length": 0.3, "layers": [
            {"wave": "Noise", "filter": "LowPass", "cutoff": 800, "cutoffEnd": 3000, "resonance": 2},
            {"frequency": 300, "vibratoRate": 6, "vibratoDepth": 0.5, "tremoloRate": 9, "tremoloDepth": 0.4,
             "duration": 0.08, "repeat": 5, "every": 0.07, "notes": [0, -99, 4]}]})");
        recipe["loop"] = loop;
        const AudioClip whole = Built(recipe);
        AudioClip sliced = Read(recipe);
        int slices = 1;
        while (!sliced.Synthesise(37)) {
            EXPECT_FALSE(sliced.ready());
            ++slices;
        }
        EXPECT_GT(slices, 100);
        EXPECT_EQ(sliced.samples(), whole.samples());
        EXPECT_EQ(sliced.peak(), whole.peak());
    }
}

// The clips the game ships, those heard today and those waiting for the
// systems that will play them.
TEST(AudioClipTest, EveryShippedClipLoadsAndStaysWithinFullScale) {
    RegisterAudioTypes();
    AssetStore store(PLOMA_SOURCE_DIR "/assets");
    std::size_t clips = 0;
    std::size_t samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(store.root() / "data")) {
        std::ifstream in(entry.path());
        const json file = json::parse(in);
        if (file.value("type", "") != "AudioClip") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        const std::string assetName = name.substr(0, name.size() - std::string(".asset.json").size());
        SCOPED_TRACE(assetName);
        const AudioClip* clip = store.Find<AudioClip>(assetName);
        ASSERT_NE(clip, nullptr);
        EXPECT_LE(clip->peak(), 1.0f) << "the mix clips";
        EXPECT_GT(Level(*clip, 0.0f, clip->length), 0.005) << "the clip is all but silent";
        ++clips;
        samples += clip->samples().size();
    }
    EXPECT_GE(clips, 16u);
    // All of them together stay a small part of a phone's memory; the three
    // tunes of the music, at a lower sample rate, are most of it.
    EXPECT_LT(samples * sizeof(std::int16_t), 3u * 1024 * 1024);
}

}  // namespace
