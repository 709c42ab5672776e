/*
 * Builds an input script line by line in one string and writes it to disk only when asked. The
 * constructor puts down the header and the starting save; after that, events and frame times are
 * appended in the order they are reported, each led by its frame number. The end line must come
 * last, so End is called once, after everything else.
 */
#include "app/SessionRecorder.hpp"

#include <cstdio>

#include "platform/base/BuildInfo.hpp"
#include "platform/base/FileBytes.hpp"
#include "platform/input/RawInputEvent.hpp"

namespace PlomaApp {
namespace {

// Shortest digits that read back as the same float.
std::string Number(float value) {
    // Nine significant digits tell any two floats apart: 0.1f becomes 0.100000001. The longest
    // result, with sign and exponent, fits easily in 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, const Saves& saves, glm::ivec2 screen,
                                 bool touchScreen)
    : file_(std::move(file)) {
    const std::string size = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    text_ = "# ploma recording, version " + Halden::BuildInfo::Text() + "\n";
    text_ += "# screen " + size + "; replay with: ploma --headless --fast --size " + size +
             " --data-dir \"$(mktemp -d)\" --input FILE --state-out state.json\n";
    // Without touch the UI is laid out bigger: the replay lays it out the same.
    text_ += std::string("screen ") + (touchScreen ? "touch" : "pointer") + "\n";
    // Each key gets a line even when nothing is stored, so the replay also knows what has to be
    // absent.
    for (const auto& [key, value] : saves) {
        text_ += "save " + key + " " + (value ? *value : std::string(NO_SAVE)) + "\n";
    }
}

void SessionRecorder::Event(std::int64_t frame, const Halden::RawInputEvent& event) {
    using Kind = Halden::RawInputEvent::Kind;
    const std::string at = std::to_string(frame);
    // Negative ids count as pointer 0, and pointer 0 is written without an id: "12 up" for the
    // mouse or the first finger, "12 up 2" for pointer 2.
    const int pointer = event.pointerId < 0 ? 0 : event.pointerId;
    const std::string id = pointer == 0 ? "" : " " + std::to_string(pointer);
    switch (event.kind) {
        case Kind::PointerDown:
            text_ += at + " down " + Number(event.position.x) + " " + Number(event.position.y) + id + "\n";
            break;
        case Kind::PointerMove:
            text_ += at + " move " + Number(event.position.x) + " " + Number(event.position.y) + id + "\n";
            break;
        case Kind::PointerUp:
            text_ += at + " up" + id + "\n";
            break;
        case Kind::PointerCancel:
            text_ += at + " cancel" + id + "\n";
            break;
        case Kind::KeyDown:
            text_ += at + " key down " + std::to_string(event.key) + "\n";
            break;
        case Kind::KeyUp:
            text_ += at + " key up " + std::to_string(event.key) + "\n";
            break;
    }
}

void SessionRecorder::FrameTime(std::int64_t frame, float seconds) {
    // The last time starts at -1, so the first real one is written. A steady run then has a single
    // dt line, since only a change adds another.
    if (seconds != lastFrameTime_) {
        lastFrameTime_ = seconds;
        text_ += std::to_string(frame) + " dt " + Number(seconds) + "\n";
    }
}

void SessionRecorder::End(std::int64_t frames) {
    text_ += std::to_string(frames) + " end\n";
}

std::string SessionRecorder::TextEndingWith(std::int64_t frame, float frameSeconds) const {
    // Works on a copy, so the live recording gets no end line and can go on.
    SessionRecorder ended = *this;
    ended.FrameTime(frame, frameSeconds);
    ended.End(frame);
    return ended.text_;
}

std::string SessionRecorder::Write() const {
    if (!Halden::FileBytes::Write(file_, text_)) {
        return "cannot write the recording to '" + file_.string() + "'";
    }
    return "";
}

}  // namespace PlomaApp
