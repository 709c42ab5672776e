#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Backend.hpp"

namespace PlomaApp {

// A scripted touch: delivered at the start of frame `frame` (the first frame is 1).
struct ScriptedInput {
    std::int64_t frame = 0;
    Halden::RawInputEvent event;
    int line = 0;  // in the script, for messages
};

// Touches replayed at given frames. One event a line:
//   <frame> down <x> <y> [pointer]
//   <frame> move <x> <y> [pointer]
//   <frame> up [pointer]
//   <frame> cancel [pointer]
// Positions are screen pixels from the bottom-left; the pointer id is 0 when
// left out (-1 is the mouse, 0 and up are fingers). `#` starts a comment.
// A pointer must be down before it moves or lifts, and lifted before it goes
// down again; up and cancel happen where the pointer last was. A recorded
// session (--record) also has
//   <frame> key down|up <code>    a key, by its code
//   <frame> dt <seconds>          the frame time from this frame on
//   <frame> end                   the session ended after this frame
//   save <key> <stored text, one line>  a key of the progress it started from
//                                 ("none": the key was not there)
//   screen touch|pointer          the screen it ran on had touch, or only a
//                                 mouse (the UI is laid out for it)
class InputScript {
public:
    // Past this many faults the rest are only counted, so a wrong file
    // (a picture, say) does not flood the terminal.
    static constexpr std::size_t MAX_REPORTED_ERRORS = 10;
    // A script is read up to this size: a few thousand touches are a few
    // tens of kilobytes, so anything larger is the wrong file.
    static constexpr std::size_t MAX_SIZE = std::size_t(1) << 20;
    // Load reads the standard input for this name; every other name must
    // be a regular file (never a pipe or a device that never ends).
    static constexpr std::string_view STANDARD_INPUT = "-";

    // `source` names the script in messages ("<source>:<line>: ..."). On any
    // fault `errors` gets one line per fault and the script is empty.
    static InputScript Parse(std::string_view text, const std::string& source,
                             std::vector<std::string>& errors);
    static InputScript Load(const std::filesystem::path& path, std::vector<std::string>& errors);
    // A byte-order mark at the start of the text is skipped.

    // In frame order, and in file order within a frame.
    const std::vector<ScriptedInput>& events() const { return events_; }
    bool empty() const { return events_.empty(); }
    // The frame of the last event; 0 when there is none.
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

    // The frame time a recording gives `frame` (its last "dt" line at or
    // before it), or nothing.
    std::optional<float> FrameTimeAt(std::int64_t frame) const;
    // The stored progress a recording started from, key by key.
    const std::vector<std::pair<std::string, std::string>>& saves() const { return saves_; }
    // Whether a recording's screen had touch, if it says.
    std::optional<bool> touchScreen() const { return touchScreen_; }
    // The frame a recording ended after, if it says.
    std::optional<std::int64_t> endFrame() const { return endFrame_; }

    // Hands every event due by `frame` that was not handed out yet to `queue`.
    void Play(std::int64_t frame, const std::function<void(const Halden::RawInputEvent&)>& queue);

private:
    std::vector<ScriptedInput> events_;
    std::vector<std::pair<std::int64_t, float>> frameTimes_;  // in frame order
    std::vector<std::pair<std::string, std::string>> saves_;
    std::optional<std::int64_t> endFrame_;
    std::optional<bool> touchScreen_;
    std::size_t next_ = 0;
};

}  // namespace PlomaApp
