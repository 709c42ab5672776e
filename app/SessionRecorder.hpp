#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Halden {
struct RawInputEvent;
}

namespace PlomaApp {

// `--record FILE`: the session as an input script that replays it exactly
// headless (`--input FILE`): a header with the version and the screen, the
// save it started from, every touch, click and key at its frame, and the
// frame times wherever they change. The mouse is written as the first
// finger, as scripts play the first finger as the mouse. Kept in memory and
// written at the end of the run.
class SessionRecorder {
public:
    // The stored progress at the start, key by key (nothing: not stored).
    using Saves = std::vector<std::pair<std::string, std::optional<std::string>>>;
    SessionRecorder(std::filesystem::path file, const Saves& saves, glm::ivec2 screen, bool touchScreen);

    void Event(std::int64_t frame, const Halden::RawInputEvent& event);
    void FrameTime(std::int64_t frame, float seconds);
    // The session ended after `frames` frames: its replay stops there too.
    void End(std::int64_t frames);
    // Empty, or why the file could not be written.
    std::string Write() const;

    const std::filesystem::path& file() const { return file_; }
    const std::string& text() const { return text_; }
    // The recording as it would end after `frame`, played in `frameSeconds`
    // (taken while that frame runs, before its time is written).
    std::string TextEndingWith(std::int64_t frame, float frameSeconds) const;

    // What a recording without a save has on its save line: replayed, the
    // stored progress is removed and the game starts fresh.
    static constexpr const char* NO_SAVE = "none";

private:
    std::filesystem::path file_;
    std::string text_;
    float lastFrameTime_ = -1.0f;
};

}  // namespace PlomaApp
