/*
 * Checks the JSON snapshot of a running engine, the one-line status made from it and its writing
 * to disk. The fixture runs a nearly empty scene for two frames on the headless backend, with a
 * registered provider standing in for the game's parts. Capture merges those parts with facts
 * taken from the engine and backend; the status line and the file are then made from the captured
 * JSON alone.
 */
#include "app/StateSnapshot.hpp"
#include "platform/base/BuildInfo.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/platform/storage/TempDir.hpp"

using namespace PlomaApp;
using nlohmann::json;

namespace {

struct StateSnapshotTest : ::testing::Test {
    // Declared before the engine, which is built on it and so must be destroyed first. Two frames
    // of 0.1 s give the game time of 0.2 expected below.
    Halden::HeadlessBackend backend{{.frameTime = 0.1f, .screenSize = {540, 960}, .touchScreen = true}};
    Halden::Engine engine{backend};
    Halden::StateProviders::Registration provider;

    void SetUp() override {
        engine.SetScene(std::make_unique<Halden::Scene>("Farm"));
        provider = Halden::StateProviders::Add([](json& s) {
            s["level"] = 3;
            s["money"] = 150.5;
            s["tractor"] = {{"name", "Sower"}, {"position", {1.5, -2.0}}, {"heading", 90.0}};
            // Clashes on purpose with the frame count: the snapshot must show 2, not -1.
            s["frames"] = -1;  // the run's own facts win
        });
        backend.RunFrames(engine, 2);
    }
};

TEST_F(StateSnapshotTest, HoldsTheRunsFactsAndTheGamesParts) {
    json snapshot = StateSnapshot::Capture(engine, backend);
    // The build's version, left out of the status line like the run's other facts.
    EXPECT_EQ(snapshot["version"], Halden::BuildInfo::Token());
    EXPECT_EQ(StateSnapshot::StatusLine(snapshot), "frame 2, game time 0.20 s, level 3, money 150.5");
    // The version changes from build to build, so it is removed before the exact comparison, in
    // which an extra or missing key fails.
    snapshot.erase("version");
    EXPECT_EQ(snapshot, json::parse(R"({
        "frames": 2, "gameTime": 0.2, "backend": "headless", "scene": "Farm",
        "screen": {"width": 540, "height": 960},
        "ui": {"dpi": 160.0, "safeArea": {"left": 0.0, "right": 0.0, "top": 0.0, "bottom": 0.0}},
        "buttons": [],
        "level": 3, "money": 150.5,
        "tractor": {"name": "Sower", "position": [1.5, -2.0], "heading": 90.0}})"));

    // With provider and scene gone, the game's keys vanish but `scene` stays as null. No frame
    // runs in between, so the count and time are unchanged.
    provider.Reset();
    engine.SetScene(nullptr);
    const json bare = StateSnapshot::Capture(engine, backend);
    EXPECT_FALSE(bare.contains("level"));
    EXPECT_TRUE(bare["scene"].is_null());
    EXPECT_EQ(StateSnapshot::StatusLine(bare), "frame 2, game time 0.20 s");
}

TEST_F(StateSnapshotTest, WritesTheWholeFileOrSaysWhyNot) {
    PlomaTest::TempDir dir;
    const json snapshot = StateSnapshot::Capture(engine, backend);
    const std::filesystem::path path = dir.path() / "state.json";
    std::string error;
    ASSERT_TRUE(StateSnapshot::Write(snapshot, path, error)) << error;
    EXPECT_EQ(json::parse(std::ifstream(path)), snapshot);
    // No temporary sibling may remain after a successful write.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    const std::filesystem::path nowhere = dir.path() / "no-such-folder" / "state.json";
    EXPECT_FALSE(StateSnapshot::Write(snapshot, nowhere, error));
    // Finding the text at position 0 makes this a prefix check; whatever follows "cannot create"
    // is left open.
    EXPECT_EQ(error.rfind("writing the state snapshot '" + nowhere.string() + "' failed: cannot create", 0),
              0u)
        << error;
}

}  // namespace
