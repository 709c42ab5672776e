/*
 * Splits marked-up text into plain characters and a list of runs that index into them. Parse makes
 * one pass over the source, holding open sizes and open colours on two separate fixed stacks whose
 * tops give the current style. A run is closed just before the style or the line changes, so the
 * runs come out in text order, each with one style and one line.
 */
#include "platform/ui/RichText.hpp"

#include <array>
#include <cmath>

#include "platform/base/HexDigit.hpp"

namespace Halden {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Names match exactly, in lower case. Keep the array size equal to the number of entries: a spare
// slot would have an empty name, and an empty colour value would then match it as black.
constexpr std::array<NamedColor, 22> NAMED_COLORS{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"white", 0xffffff},   {"yellow", 0xffff00},
}};

// A plain decimal ("36", "23.76"); no signs or exponents, and no locale.
bool ParseSize(std::string_view text, float& out) {
    if (text.empty()) {
        return false;
    }
    double value = 0.0;
    double scale = 1.0;
    bool dot = false;
    bool digits = false;
    for (char c : text) {
        // A second dot falls through to the rejection below, and a lone "." fails later for having
        // no digits.
        if (c == '.' && !dot) {
            dot = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (dot) {
                // Each decimal place weighs a tenth of the one before: "23.76" adds 7 * 0.1 and
                // then 6 * 0.01 to 23.
                scale *= 0.1;
                value += (c - '0') * scale;
            } else {
                value = value * 10.0 + (c - '0');
            }
        } else {
            return false;
        }
    }
    // A very long row of digits can overflow to infinity, hence the finite check. On failure `out`
    // is left untouched.
    if (!digits || !std::isfinite(value) || value > 1.0e6) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

}  // namespace

bool RichText::ParseColor(std::string_view text, glm::vec4& out) {
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) {
            return false;
        }
        // Starting at 1 makes the six-digit form opaque, since only the eight-digit form writes
        // the fourth part.
        float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 1; i + 1 < text.size(); i += 2) {
            const int hi = HexDigit(text[i]);
            const int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            // Digit pairs start at 1, 3, 5 and 7, so i / 2 gives parts 0 to 3. For "#ff8000" they
            // become 1, 128 / 255, 0 and the preset alpha of 1.
            parts[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = glm::vec4(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }
    for (const NamedColor& c : NAMED_COLORS) {
        if (c.name == text) {
            out = glm::vec4(float((c.rgb >> 16) & 0xff) / 255.0f, float((c.rgb >> 8) & 0xff) / 255.0f,
                            float(c.rgb & 0xff) / 255.0f, 1.0f);
            return true;
        }
    }
    return false;
}

// `source` must not view into `plain`, which is cleared before the source is read.
int RichText::Parse(std::string_view source, float baseSize, bool rich, std::string& plain,
                    std::vector<TextRun>& runs) {
    plain.clear();
    runs.clear();
    std::array<float, MAX_DEPTH> sizes{};
    std::array<glm::vec4, MAX_DEPTH> colors{};
    int sizeDepth = 0;
    int colorDepth = 0;
    int line = 0;
    std::size_t runStart = 0;

    // Closes the run so far in the style that was in force for it.
    const auto flush = [&] {
        // Two tags in a row, or a tag at the start of a line, leave nothing to close and so add no
        // empty run.
        if (plain.size() > runStart) {
            TextRun run;
            run.start = static_cast<std::uint32_t>(runStart);
            run.length = static_cast<std::uint32_t>(plain.size() - runStart);
            run.fontSize = sizeDepth > 0 ? sizes[static_cast<std::size_t>(sizeDepth - 1)] : baseSize;
            run.hasColor = colorDepth > 0;
            if (run.hasColor) {
                run.color = colors[static_cast<std::size_t>(colorDepth - 1)];
            }
            run.line = line;
            runs.push_back(run);
        }
        runStart = plain.size();
    };

    // Applies the tag starting at `at` ('<') if it is one we know; false keeps it as text.
    const auto applyTag = [&](std::size_t at, std::size_t& next) {
        const std::size_t close = source.find('>', at + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        const std::string_view tag = source.substr(at + 1, close - at - 1);
        next = close + 1;
        if (tag == "/size" || tag == "/color") {
            // Sizes and colours close independently, so a size may end while a colour opened
            // inside it stays in force.
            int& depth = tag == "/size" ? sizeDepth : colorDepth;
            if (depth == 0) {
                return false;
            }
            // The run has to be closed before the depth changes, or text already collected would
            // take the outer style.
            flush();
            --depth;
            return true;
        }
        if (tag.starts_with("size=")) {
            float size = 0.0f;
            if (sizeDepth == MAX_DEPTH || !ParseSize(tag.substr(5), size)) {
                return false;
            }
            flush();
            sizes[static_cast<std::size_t>(sizeDepth++)] = size;
            return true;
        }
        if (tag.starts_with("color=")) {
            glm::vec4 color{1.0f};
            if (colorDepth == MAX_DEPTH || !ParseColor(tag.substr(6), color)) {
                return false;
            }
            flush();
            colors[static_cast<std::size_t>(colorDepth++)] = color;
            return true;
        }
        return false;
    };

    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        std::size_t next = i + 1;
        if (c == '\n') {
            flush();
            ++line;
        } else if (!(rich && c == '<' && applyTag(i, next))) {
            // applyTag moves `next` past the '>' even when it refuses the tag. Resetting it keeps
            // just the '<' as text and resumes at the following character, so a real tag further
            // on is still found.
            next = i + 1;
            plain.push_back(c);
        }
        i = next;
    }
    flush();
    return line + 1;
}

}  // namespace Halden
