/*
 * Turns the text of an input script into events, frame times and stored progress, and replays the
 * events frame by frame. Load reads a bounded amount from a file or the standard input and hands
 * it to Parse. Parse takes the recording's own lines itself, leaves touches and keys to ParseLine,
 * sorts by frame and then has CheckPointers follow each pointer through the sorted events. Faults
 * are gathered along the way, and a single one empties the whole result. Play moves a cursor that
 * does not go back, so its frames must be asked for in rising order, while FrameTimeAt can be
 * asked in any order.
 */
#include "app/InputScript.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace PlomaApp {
namespace {

// The space belongs to the prefix: a bare "save" does not match, goes on to ParseLine and is
// refused there for having no frame number. The same holds for "screen".
constexpr std::string_view SAVE_ACTION = "save ";
// A recording's screen: "touch" or "pointer" (a mouse and no touch screen).
constexpr std::string_view SCREEN_ACTION = "screen ";

using Kind = Halden::RawInputEvent::Kind;

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// The script line is kept apart from the message so that faults can be sorted by it before they
// are printed.
struct Fault {
    int line;
    std::string message;
};

// The whole token must be used up: "12x" stops at the x and is refused, as are a leading plus sign
// and a number too large for 64 bits. `out` may already hold 12 by then, so callers must not use
// it after false.
bool ParseInteger(std::string_view token, std::int64_t& out) {
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size();
}

// Bounded so that the value fits a float; a screen is far smaller. Plain
// decimals only; strtod because the web toolchain's from_chars has no
// floating point, with the forms it would take beyond decimals refused.
bool ParseCoordinate(std::string_view token, float& out) {
    // The character set keeps out what strtod would otherwise accept, such as "inf", "nan" and
    // hexadecimal. A lone "-" gets through here, but strtod then uses none of it and the end check
    // refuses it.
    const bool decimal =
        !token.empty() && token.find_first_not_of("0123456789.eE-") == std::string_view::npos &&
        (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-' || token[0] == '.');
    if (!decimal || token.size() > 32) {
        return false;  // no screen needs more digits
    }
    // strtod needs a terminating zero, which a view into the script does not have.
    const std::string text(token);
    char* end = nullptr;
    // strtod reports a value out of range such as 1e999 through errno and does not clear it on
    // success, so an older error would look like a failure.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || std::abs(value) > 1e7) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// The tokens are views into `line` and must not outlive the script's text. Runs of blanks count as
// one separator, so a token is never empty and a blank line gives no tokens.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

// A token as messages show it: cut short (a wrong file can hold one line of
// megabytes) and with control and non-ASCII bytes escaped, so that nothing
// from the file reaches the terminal raw.
std::string Quote(std::string_view token) {
    // Counts bytes of the token and not of the result: an escaped byte takes four characters, so
    // the quoted text can be longer than this.
    constexpr std::size_t LONGEST = 40;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < token.size() && i < LONGEST; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            constexpr char hex[] = "0123456789abcdef";
            quoted += "\\x";
            // The high half of the byte comes first, so byte 0x1b is shown as \x1b.
            quoted += hex[c >> 4];
            quoted += hex[c & 0xF];
        } else {
            quoted += static_cast<char>(c);
        }
    }
    quoted += '"';
    if (token.size() > LONGEST) {
        quoted += " (" + std::to_string(token.size()) + " bytes, cut short)";
    }
    return quoted;
}

// Expects one of the four pointer kinds, as the default stands for cancel. ParseLine returns from
// its key branch before it could ask for a key's form.
const char* Form(Kind kind) {
    switch (kind) {
        case Kind::PointerDown:
            return "<frame> down <x> <y> [pointer]";
        case Kind::PointerMove:
            return "<frame> move <x> <y> [pointer]";
        case Kind::PointerUp:
            return "<frame> up [pointer]";
        default:
            return "<frame> cancel [pointer]";
    }
}

// One line's event, or an empty message saying why there is none.
std::string ParseLine(const std::vector<std::string_view>& tokens, ScriptedInput& out) {
    // tokens[0] must exist. Parse sees to that by skipping lines without tokens.
    if (!ParseInteger(tokens[0], out.frame) || out.frame < 1) {
        return "expected a frame number (a whole number from 1) first, found " + Quote(tokens[0]);
    }
    if (tokens.size() < 2) {
        return "expected an action after the frame number: down, move, up or cancel";
    }
    const std::string_view action = tokens[1];
    Kind kind;
    if (action == "down") {
        kind = Kind::PointerDown;
    } else if (action == "move") {
        kind = Kind::PointerMove;
    } else if (action == "up") {
        kind = Kind::PointerUp;
    } else if (action == "cancel") {
        kind = Kind::PointerCancel;
    } else if (action == "key") {
        // Keys are complete in this branch: they have no position or pointer id, so they return
        // before the checks on those.
        if (tokens.size() != 4 || (tokens[2] != "down" && tokens[2] != "up")) {
            return "expected <frame> key down|up <code>";
        }
        out.event.kind = tokens[2] == "down" ? Kind::KeyDown : Kind::KeyUp;
        const auto [end, ec] =
            std::from_chars(tokens[3].data(), tokens[3].data() + tokens[3].size(), out.event.key);
        if (ec != std::errc() || end != tokens[3].data() + tokens[3].size()) {
            return "expected a key code (a whole number), found " + Quote(tokens[3]);
        }
        return {};
    } else {
        return "unknown action " + Quote(action) + "; expected down, move, up or cancel";
    }
    out.event.kind = kind;
    const bool positioned = kind == Kind::PointerDown || kind == Kind::PointerMove;
    // Counts the frame and the action too: four tokens for down and move, two for up and cancel.
    // One more may follow as the pointer id, so "12 up 3" lifts pointer 3, "12 up 3 4" has too
    // many values and "12 down 100" too few.
    const std::size_t required = positioned ? 4 : 2;
    if (tokens.size() < required || tokens.size() > required + 1) {
        return std::string(tokens.size() < required ? "too few" : "too many") + " values for " +
               Quote(action) + "; expected " + Form(kind);
    }
    if (positioned) {
        if (!ParseCoordinate(tokens[2], out.event.position.x)) {
            return "expected a number of pixels for x, found " + Quote(tokens[2]) + "; expected " +
                   Form(kind);
        }
        if (!ParseCoordinate(tokens[3], out.event.position.y)) {
            return "expected a number of pixels for y, found " + Quote(tokens[3]) + "; expected " +
                   Form(kind);
        }
    }
    // The position of an up or cancel is not known from its own line. CheckPointers fills it in
    // once the events are in order.
    out.event.pointerId = 0;
    if (tokens.size() == required + 1) {
        const std::string_view token = tokens[required];
        int id = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), id);
        if (ec != std::errc() || end != token.data() + token.size() || id < -1) {
            return "expected a pointer id (-1 for the mouse, 0 or more for fingers), found " + Quote(token);
        }
        out.event.pointerId = id;
    }
    return {};
}

// Pointers must go down, move and lift in order; up and cancel take the
// position the pointer was last at. Runs over the events in frame order.
void CheckPointers(std::vector<ScriptedInput>& events, std::vector<Fault>& faults) {
    struct Pointer {
        glm::vec2 position{0.0f};
        int line = 0;  // where it went down
    };
    // The pointers that are down at this point of the walk, by id, each with the last position it
    // was given. A pointer still down at the end of the script is not a fault.
    std::map<int, Pointer> down;
    for (ScriptedInput& input : events) {
        Halden::RawInputEvent& e = input.event;
        // Keys take no part in the pointer rules; their pointer id means nothing here.
        if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) {
            continue;
        }
        const std::string id = "pointer " + std::to_string(e.pointerId);
        const auto it = down.find(e.pointerId);
        if (e.kind == Kind::PointerDown) {
            if (it != down.end()) {
                faults.push_back({input.line, id + " is already down (since line " +
                                                  std::to_string(it->second.line) +
                                                  "); lift it with \"up\" first"});
                // The first down stays in the map, so a later up still finds its pointer and does
                // not add a second fault.
                continue;
            }
            down[e.pointerId] = {e.position, input.line};
            continue;
        }
        if (it == down.end()) {
            // Looks for a likely cause among all the events. With "50 down 10 10" followed by "5
            // up", sorting puts the up first, where its pointer is not down. The down stands
            // earlier in the script but at a later frame, so the message names it and asks about
            // the frame numbers.
            std::string why = id + " is not down at frame " + std::to_string(input.frame);
            // A line above it that puts the pointer down at a later frame: the frame numbers went wrong.
            const auto written = std::find_if(events.begin(), events.end(), [&](const ScriptedInput& other) {
                return other.event.kind == Kind::PointerDown && other.event.pointerId == e.pointerId &&
                       other.line < input.line && other.frame > input.frame;
            });
            if (written != events.end()) {
                why += ": line " + std::to_string(written->line) + " above puts it down later, at frame " +
                       std::to_string(written->frame) + "; are the frame numbers out of order?";
            } else {
                why += "; put it down with \"down\" first";
            }
            faults.push_back({input.line, std::move(why)});
            continue;
        }
        if (e.kind == Kind::PointerMove) {
            it->second.position = e.position;
        } else {
            // Written back into the event, which is why the events are taken by non-const
            // reference. After a down at 100 200 and a move to 150 220, the up happens at 150 220.
            // Erasing the entry lets the same id go down again.
            e.position = it->second.position;
            down.erase(it);
        }
    }
}

// At most MAX_SIZE bytes of `fd` into `text`; empty, or why not. A named
// script must be a regular file.
std::string ReadBounded(int fd, bool regularOnly, std::string& text) {
    // The open descriptor is examined and not the path, so the file checked is the one that is
    // read. `info` is filled in only for a named script and must not be read otherwise.
    struct stat info;
    if (regularOnly && ::fstat(fd, &info) != 0) {
        return std::strerror(errno);
    }
    if (regularOnly && !S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? "it is a folder"
                                     : "it is not a regular file (give - to read the standard input)";
    }
    char buffer[4096];
    for (;;) {
        // One read may return less than the buffer holds, above all from a pipe, so only 0 means
        // the end. A read broken off by a signal is tried again.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::strerror(errno);
        }
        if (n == 0) {
            return {};
        }
        // Checked before appending, so `text` never grows past the limit. The standard input has
        // no size to ask for beforehand, hence the count while reading. A script of exactly
        // MAX_SIZE bytes still passes.
        if (text.size() + static_cast<std::size_t>(n) > InputScript::MAX_SIZE) {
            return "it is larger than " + std::to_string(InputScript::MAX_SIZE) +
                   " bytes, far more than any script of touches";
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

// A faulty line is noted and skipped rather than ending the parse, so one attempt shows the faults
// of many lines. The result holds its own copies of the strings, so `text` may go afterwards.
InputScript InputScript::Parse(std::string_view text, const std::string& source,
                               std::vector<std::string>& errors) {
    InputScript script;
    std::vector<Fault> faults;
    int lineNumber = 0;
    // Some editors start a UTF-8 file with a byte-order mark.
    std::size_t start = text.starts_with(UTF8_BOM) ? UTF8_BOM.size() : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline. `start` then lands one past the end of the text,
        // which ends the loop.
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The save is JSON, which may hold a '#': taken whole.
        if (line.starts_with(SAVE_ACTION)) {
            std::string_view save = line.substr(SAVE_ACTION.size());
            if (!save.empty() && save.back() == '\r') {
                save.remove_suffix(1);
            }
            // Only the first space separates: "save a b c" stores "b c" under the key "a". A space
            // with nothing after it stores an empty text. The word "none" is kept as it stands,
            // and its meaning is left to whoever reads saves().
            const std::size_t space = save.find(' ');
            if (space == std::string_view::npos || space == 0) {
                faults.push_back({lineNumber, "expected save <key> <stored text or none>"});
            } else {
                script.saves_.emplace_back(std::string(save.substr(0, space)),
                                           std::string(save.substr(space + 1)));
            }
            continue;
        }
        if (line.starts_with(SCREEN_ACTION)) {
            std::string_view kind = line.substr(SCREEN_ACTION.size());
            if (!kind.empty() && kind.back() == '\r') {
                kind.remove_suffix(1);
            }
            // Compared whole, before comments are cut off, so "screen touch # tablet" is a fault.
            // When several such lines are valid, the last one counts.
            if (kind == "touch" || kind == "pointer") {
                script.touchScreen_ = kind == "touch";
            } else {
                faults.push_back({lineNumber, "expected screen touch or screen pointer"});
            }
            continue;
        }
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // A carriage return after a comment has already gone with the comment, so this is for
        // lines without one.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty()) {
            continue;
        }
        ScriptedInput input;
        input.line = lineNumber;
        // "end" and "dt" must be caught before ParseLine, which would report them as unknown
        // actions. Neither becomes an event. A later valid "end" replaces an earlier one.
        if (tokens.size() >= 2 && tokens[1] == "end") {
            std::int64_t frame = 0;
            if (tokens.size() != 2 || !ParseInteger(tokens[0], frame) || frame < 1) {
                faults.push_back({lineNumber, "expected <frame> end"});
            } else {
                script.endFrame_ = frame;
            }
            continue;
        }
        if (tokens.size() >= 2 && tokens[1] == "dt") {
            std::int64_t frame = 0;
            float seconds = 0.0f;
            // ParseCoordinate serves as the general decimal parser here, and the range is checked
            // on top: 0 and 1 are both allowed, 1.5 and -0.1 are not.
            if (tokens.size() != 3 || !ParseInteger(tokens[0], frame) || frame < 1 ||
                !ParseCoordinate(tokens[2], seconds) || !(seconds >= 0.0f && seconds <= 1.0f)) {
                faults.push_back({lineNumber, "expected <frame> dt <seconds>, a frame time from 0 to 1"});
            } else {
                script.frameTimes_.emplace_back(frame, seconds);
            }
            continue;
        }
        if (std::string why = ParseLine(tokens, input); !why.empty()) {
            faults.push_back({lineNumber, std::move(why)});
            continue;
        }
        script.events_.push_back(input);
    }
    // The sort must be stable: a down and an up in the same frame would otherwise change places,
    // and CheckPointers would refuse a correct script.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    // Stable here too, so that of two "dt" lines for one frame the later one comes last and is the
    // one FrameTimeAt finds.
    std::stable_sort(script.frameTimes_.begin(), script.frameTimes_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Runs only when every line could be read. A refused "down" is not among the events, so each
    // move and up after it would be reported as well, hiding the real fault.
    if (faults.empty()) {
        CheckPointers(script.events_, faults);
    }
    if (faults.empty()) {
        return script;
    }
    // CheckPointers finds faults in frame order, while the reader goes through the script from the
    // top.
    std::stable_sort(faults.begin(), faults.end(),
                     [](const Fault& a, const Fault& b) { return a.line < b.line; });
    // With 13 faults the first 10 are listed and one closing message counts the other 3.
    for (std::size_t i = 0; i < faults.size() && i < MAX_REPORTED_ERRORS; ++i) {
        errors.push_back(source + ":" + std::to_string(faults[i].line) + ": " + faults[i].message);
    }
    if (faults.size() > MAX_REPORTED_ERRORS) {
        errors.push_back(source + ": " + std::to_string(faults.size() - MAX_REPORTED_ERRORS) +
                         " more faulty lines not shown");
    }
    // What was read so far is dropped, saves and frame times included, so a faulty script is never
    // replayed in part.
    return {};
}

// Finds the first entry after `frame` and steps back one. With entries at frames 1 and 120, frame
// 119 gets the first and frame 120 the second. A frame before the first entry has none to step
// back to and gets nothing, as does a script without "dt" lines.
std::optional<float> InputScript::FrameTimeAt(std::int64_t frame) const {
    const auto after = std::upper_bound(frameTimes_.begin(), frameTimes_.end(), frame,
                                        [](std::int64_t f, const auto& entry) { return f < entry.first; });
    if (after == frameTimes_.begin()) {
        return std::nullopt;
    }
    return std::prev(after)->second;
}

InputScript InputScript::Load(const std::filesystem::path& path, std::vector<std::string>& errors) {
    const bool standardInput = path == STANDARD_INPUT;
    const std::string name = standardInput ? std::string("the standard input") : path.string();
    int fd = STDIN_FILENO;
    if (!standardInput) {
        // Non-blocking, so that a pipe with no writer is refused rather than waited on.
        do {
            fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
    }
    std::string text;
    // The reason is turned into text before the descriptor is closed, since close may change
    // errno.
    std::string why = fd < 0 ? std::strerror(errno) : ReadBounded(fd, !standardInput, text);
    // The standard input was not opened here and stays open for the rest of the process.
    if (fd >= 0 && !standardInput) {
        ::close(fd);
    }
    if (!why.empty()) {
        errors.push_back("reading the input script '" + name + "' failed: " + why);
        return {};
    }
    return Parse(text, name, errors);
}

void InputScript::Play(std::int64_t frame, const std::function<void(const Halden::RawInputEvent&)>& queue) {
    // Compares with <= and not ==, so events of frames that were passed over are still delivered:
    // a call for 12 straight after one for 10 hands out 11 and 12. This relies on the sort in
    // Parse, as the loop stops at the first event that lies ahead.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        queue(events_[next_].event);
        ++next_;
    }
}

}  // namespace PlomaApp
