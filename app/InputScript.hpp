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
//   save <the stored save, one line of JSON>   the progress it started from
class InputScript {
public:
    // Past this many faults the rest are only counted, so a wrong file
    // (a picture, say) does not flood the terminal.
    static constexpr std::size_t MAX_REPORTED_ERRORS = 10;

    // `source` names the script in messages ("<source>:<line>: ..."). On any
    // fault `errors` gets one line per fault and the script is empty.
    static InputScript Parse(std::string_view text, const std::string& source,
                             std::vector<std::string>& errors);
    static InputScript Load(const std::filesystem::path& path, std::vector<std::string>& errors);

    // In frame order, and in file order within a frame.
    const std::vector<ScriptedInput>& events() const { return events_; }
    bool empty() const { return events_.empty(); }
    // The frame of the last event; 0 when there is none.
    std::int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

    // The frame time a recording gives `frame` (its last "dt" line at or
    // before it), or nothing.
    std::optional<float> FrameTimeAt(std::int64_t frame) const;
    // The save a recording started from, if it has one.
    const std::optional<std::string>& save() const { return save_; }
    // The frame a recording ended after, if it says.
    std::optional<std::int64_t> endFrame() const { return endFrame_; }

    // Hands every event due by `frame` that was not handed out yet to `queue`.
    void Play(std::int64_t frame, const std::function<void(const Halden::RawInputEvent&)>& queue);

private:
    std::vector<ScriptedInput> events_;
    std::vector<std::pair<std::int64_t, float>> frameTimes_;  // in frame order
    std::optional<std::string> save_;
    std::optional<std::int64_t> endFrame_;
    std::size_t next_ = 0;
};

}  // namespace PlomaApp
