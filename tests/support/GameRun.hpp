#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/RecordingAudioDevice.hpp"

namespace PlomaTest {

using Plays = std::vector<Halden::RecordingAudioDevice::Play>;

// One run of the real game through a GameSession, as `ploma --headless
// --frames N --data-dir DIR [--input SCRIPT]` runs it on a portrait phone's
// touch screen. Runs one after another in one process are apart as
// processes are: the save service goes with each session, and a run reads
// what earlier runs saved in its own folder.
struct GameRun {
    using FrameSeen = std::function<void(std::int64_t frame, const nlohmann::json& state)>;

    std::filesystem::path dataDir;
    std::int64_t frames = 0;
    // A file of touches under tests/app, or none.
    const char* script = nullptr;
    // The autopilot plays, as with --autoplay.
    bool autoplay = false;
    // When given, every sound the run played, heard through a recording device.
    Plays* heard = nullptr;

    // Plays every frame, handing `everyFrame` the frame's number and its state
    // snapshot, then ends the game as a player quitting ends it (the game saves).
    void Play(const FrameSeen& everyFrame) const;
    // The same, keeping the snapshot of every frame.
    std::vector<nlohmann::json> Snapshots() const;
};

}  // namespace PlomaTest
