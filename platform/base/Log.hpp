#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Halden {

// The engine's console. Texts are written exactly as given, rich-text tags
// included; on a terminal the colour tags are shown as colours instead, and
// in a browser as console colours.
class Log {
public:
    enum class Level { Message, Warning, Error };

    struct Entry {
        Level level;
        std::string text;
    };

    // Messages go to stdout, warnings and errors to stderr, one line each.
    static void Message(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // While alive, lines are kept here instead of being printed, so tests can
    // read what was logged. Captures nest; the newest one receives the lines.
    class Capture {
    public:
        Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        ~Capture();

        const std::vector<Entry>& entries() const { return entries_; }
        // Texts of the entries at `level`, in order.
        std::vector<std::string> Texts(Level level) const;
        void Clear() { entries_.clear(); }

    private:
        friend class Log;
        std::vector<Entry> entries_;
        Capture* previous_;
    };

    // `text` with every <color=#rrggbb>...</color> pair turned into 24-bit
    // ANSI colour codes; anything else, other tags included, stays as it is.
    static std::string ToAnsi(std::string_view text);

    // A browser console line: `format` with a %c before each coloured run
    // (and % written %%), and one CSS style per %c. A line without colour
    // has no styles and its text as it is.
    struct ConsoleLine {
        std::string format;
        std::vector<std::string> styles;
        bool operator==(const ConsoleLine&) const = default;
    };
    // `text` split into console lines with every <color=#rrggbb>...</color>
    // pair turned into a CSS colour; a colour open at a line's end goes on
    // in the next line.
    static std::vector<ConsoleLine> ToConsoleLines(std::string_view text);

    // Where lines go instead of stdout and stderr (the browser's console);
    // nullptr for the standard streams. `line` has its "warning: " or
    // "error: " prefix and its rich-text tags.
    using ConsoleWriter = void (*)(Level level, const std::string& line);
    static void SetConsoleWriter(ConsoleWriter writer);

private:
    static void Write(Level level, std::string_view text);
};

}  // namespace Halden
