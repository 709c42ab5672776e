#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace Halden {

// A stretch of text drawn in one size and colour on one line. The text is
// plain[start, start + length) of the parse's plain text.
struct TextRun {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    float fontSize = 0.0f;
    bool hasColor = false;  // false: the label's own colour
    glm::vec4 color{1.0f};
    int line = 0;
    // Filled by the label's measuring: pen offset from the line's start, advance.
    float x = 0.0f;
    float width = 0.0f;
};

// The rich-text markup of labels: <size=N>...</size> sets the pixel size,
// <color=#rrggbb>, <color=#rrggbbaa> or <color=name>...</color> the colour;
// tags nest, and one left open runs to the end. Anything else that looks
// like a tag (unknown names, bad values, a closing tag with nothing open)
// stays in the text as written. A newline starts a new line.
class RichText {
public:
    // Deeper nesting is kept as text rather than growing a stack per parse.
    static constexpr int MAX_DEPTH = 16;

    // Replaces `plain` and `runs` (their storage is reused) and returns the
    // number of lines. Without `rich` the markup is plain text too.
    static int Parse(std::string_view source, float baseSize, bool rich, std::string& plain,
                     std::vector<TextRun>& runs);

    // "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...).
    static bool ParseColor(std::string_view text, glm::vec4& out);
};

}  // namespace Halden
