/*
 * Sends each log line to one of three places: the innermost active Capture, else an installed
 * console writer, else stdout or stderr. Colour tags stay in the text until the last step, where
 * ToAnsi turns them into terminal codes or ToConsoleLines into %c formats with CSS styles. Both
 * converters share ParseColorTag and keep a stack of open colours, so nested tags behave alike.
 */
#include "platform/base/Log.hpp"

#include <unistd.h>

#include <cstdio>

#include "platform/base/HexDigit.hpp"

namespace Halden {
namespace {
Log::Capture* activeCapture = nullptr;
Log::ConsoleWriter consoleWriter = nullptr;

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) == 1;
}

// Parses "<color=#rrggbb>" or "<color=#rrggbbaa>" at the start of `s`; the
// alpha, if any, is ignored. Returns the tag's length, or 0 if it is not one.
std::size_t ParseColorTag(std::string_view s, int rgb[3]) {
    constexpr std::string_view open = "<color=#";
    if (!s.starts_with(open)) {
        return 0;
    }
    // Counts the whole run of hex digits, so a tag with 7 or 9 of them is rejected rather than cut
    // short. For "<color=#ff8000>" the run is 6, `end` is 14, the colour is 255, 128, 0 and the
    // returned length is 15. `rgb` is written only once the tag has proved valid.
    std::size_t digits = 0;
    while (open.size() + digits < s.size() && HexDigit(s[open.size() + digits]) >= 0) {
        ++digits;
    }
    const std::size_t end = open.size() + digits;
    if ((digits != 6 && digits != 8) || end >= s.size() || s[end] != '>') {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        rgb[i] = HexDigit(s[open.size() + 2 * i]) * 16 + HexDigit(s[open.size() + 2 * i + 1]);
    }
    return end + 1;
}

}  // namespace

void Log::Message(std::string_view text) {
    Write(Level::Message, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::Write(Level level, std::string_view text) {
    if (activeCapture != nullptr) {
        // A captured entry keeps the bare text without the level prefix, and nothing is printed or
        // passed to an outer capture.
        activeCapture->entries_.push_back({level, std::string(text)});
        return;
    }
    std::string line(text);
    if (level == Level::Warning) {
        line.insert(0, "warning: ");
    } else if (level == Level::Error) {
        line.insert(0, "error: ");
    }
    if (consoleWriter != nullptr) {
        // The writer gets the prefixed line with its colour tags intact and no trailing newline.
        consoleWriter(level, line);
        return;
    }
    std::FILE* stream = level == Level::Message ? stdout : stderr;
    // Each stream is tested on its own, so redirecting one to a file leaves its colour tags as
    // written while the other can still show colours.
    if (IsTerminal(stream)) {
        line = ToAnsi(line);
    }
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fflush(stream);
}

void Log::SetConsoleWriter(ConsoleWriter writer) {
    consoleWriter = writer;
}

std::string Log::ToAnsi(std::string_view text) {
    constexpr std::string_view close = "</color>";
    const auto colorCode = [](const int rgb[3]) {
        return "\x1b[38;2;" + std::to_string(rgb[0]) + ';' + std::to_string(rgb[1]) + ';' +
               std::to_string(rgb[2]) + 'm';
    };
    std::string out;
    out.reserve(text.size() + 16);
    // Open colours, innermost last: closing an inner tag restores the outer colour.
    std::vector<std::string> open;
    for (std::size_t i = 0; i < text.size();) {
        int rgb[3];
        // Text that is not a valid tag, including a closing tag with no colour open, falls through
        // to the last branch and is copied one character at a time.
        if (const std::size_t length = ParseColorTag(text.substr(i), rgb); length > 0) {
            open.push_back(colorCode(rgb));
            out += open.back();
            i += length;
        } else if (!open.empty() && text.substr(i).starts_with(close)) {
            open.pop_back();
            out += open.empty() ? std::string("\x1b[0m") : open.back();
            i += close.size();
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    if (!open.empty()) {
        out += "\x1b[0m";  // an unclosed tag must not colour the rest of the console
    }
    return out;
}

// The console reads % in a format as the start of a directive, so escaping depends on whether the
// line has a style. "50% <color=#ff0000>100%</color>" gives the format "50%% %c100%%%c" with the
// styles "color:#ff0000" and "color:inherit". Each %c needs its own entry in `styles`, in the same
// order, which is why both are added together by `style`.
std::vector<Log::ConsoleLine> Log::ToConsoleLines(std::string_view text) {
    constexpr std::string_view close = "</color>";
    std::vector<ConsoleLine> lines(1);
    // Open colours, innermost last: closing an inner tag restores the outer colour.
    std::vector<std::string> open;
    bool styled = false;  // the current line has a %c
    const auto style = [&](std::string css) {
        lines.back().format += "%c";
        lines.back().styles.push_back(std::move(css));
        styled = true;
    };
    // Plain lines keep their text; once a line has a style its % signs are
    // escaped, so the text before the first %c is escaped at that moment.
    const auto escapeSoFar = [&] {
        std::string& format = lines.back().format;
        std::string escaped;
        for (char c : format) {
            escaped.push_back(c);
            if (c == '%') {
                escaped.push_back('%');
            }
        }
        format = std::move(escaped);
    };
    for (std::size_t i = 0; i < text.size();) {
        int rgb[3];
        if (const std::size_t length = ParseColorTag(text.substr(i), rgb); length > 0) {
            char css[24];
            std::snprintf(css, sizeof css, "color:#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
            // Runs only before the line's first style: a second pass would double the % signs
            // already escaped and break the %c markers.
            if (!styled) {
                escapeSoFar();
            }
            open.emplace_back(css);
            style(open.back());
            i += length;
        } else if (!open.empty() && text.substr(i).starts_with(close)) {
            open.pop_back();
            style(open.empty() ? std::string("color:inherit") : open.back());
            i += close.size();
        } else if (text[i] == '\n') {
            lines.emplace_back();
            styled = false;
            // Each line becomes a separate console call and styles do not carry over, so a colour
            // still open is applied again at the start of the next line. That line is still empty,
            // so there is nothing to escape.
            if (!open.empty()) {
                style(open.back());
            }
            ++i;
        } else {
            if (styled && text[i] == '%') {
                lines.back().format.push_back('%');
            }
            lines.back().format.push_back(text[i]);
            ++i;
        }
    }
    return lines;
}

// Captures nest through `previous_`: the newest takes the entries and its destructor hands back to
// the one before. They must therefore end in reverse order of creation, as scoped objects do.
Log::Capture::Capture() : previous_(activeCapture) {
    activeCapture = this;
}

Log::Capture::~Capture() {
    activeCapture = previous_;
}

std::vector<std::string> Log::Capture::Texts(Level level) const {
    std::vector<std::string> texts;
    for (const Entry& e : entries_) {
        if (e.level == level) {
            texts.push_back(e.text);
        }
    }
    return texts;
}

}  // namespace Halden
