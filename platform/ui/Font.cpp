/*
 * Loads TrueType files through stb_truetype and answers size questions about text from their
 * metrics. Get is the usual way in: it resolves the path, has Load read and check the file on
 * first use, and keeps the outcome in a process-wide cache, failures included. The measuring
 * methods work in the font's own units and convert to pixels through Scale, so they need a font
 * whose Load succeeded. Measure decodes its utf-8 with NextCodepoint, which moves forward at least
 * one byte per call and so ends on any input.
 */
#include "platform/ui/Font.hpp"

// The implementation is compiled here with internal linkage, so it cannot
// clash with another copy of stb_truetype in the same program.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <iterator>
#include <map>
#include <optional>

#include "platform/base/FileBytes.hpp"
#include "platform/base/Log.hpp"

#ifndef PLOMA_UI_FONT
#define PLOMA_UI_FONT ""
#endif

namespace Halden {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Broken sequences come out as one replacement per byte, so bad text still
// measures instead of stopping.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and pass
    // the test for ASCII below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        ++at;
        return REPLACEMENT;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return REPLACEMENT;
    }
    // Each continuation byte adds six bits. For the bytes C3 A9 the lead leaves 3, and (3 << 6) |
    // 0x29 gives 0xE9. A byte that is no continuation ends the try after the lead alone, so C3 41
    // reads as a replacement and then 'A'.
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return REPLACEMENT;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Smallest code that needs a sequence of each length, indexed by length. It rejects overlong
    // forms: C0 80 decodes to 0, below 0x80. Surrogates and codes past the end of Unicode are
    // refused in the same test.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return REPLACEMENT;
    }
    at += static_cast<std::size_t>(length);
    return code;
}

std::string& DefaultPathSlot() {
    static std::string path = PLOMA_UI_FONT;
    return path;
}

// Loaded fonts by path; a null entry remembers a font that failed.
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Cache() {
    // std::less<> lets Get search with a string_view without building a string. Entries are not
    // removed, so the pointers Get hands out stay good.
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> cache;
    return cache;
}

}  // namespace

Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
// Defined here, where stbtt_fontinfo is a complete type; the header just declares it, and
// unique_ptr cannot delete an incomplete type.
Font::~Font() = default;

const std::string& Font::DefaultPath() {
    return DefaultPathSlot();
}
void Font::SetDefaultPath(std::string path) {
    DefaultPathSlot() = std::move(path);
}

const Font* Font::Get(std::string_view path) {
    if (path.empty()) {
        // The cache key is the real path, so changing the default later leads to another entry and
        // leaves fonts already handed out alone.
        path = DefaultPath();
    }
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it == cache.end()) {
        auto font = std::make_unique<Font>();
        std::string error;
        if (!font->Load(std::string(path), error)) {
            Log::Error(error);
            // The null entry is stored below like a loaded font, so a failed path is not tried
            // again, even if the file appears later.
            font.reset();
        }
        it = cache.emplace(std::string(path), std::move(font)).first;
    }
    return it->second.get();
}

bool Font::Load(const std::string& path, std::string& error) {
    path_ = path;
    if (path.empty()) {
        error = "loading a UI font failed: no font file is set (Font::SetDefaultPath)";
        return false;
    }
    const std::optional<std::string> bytes = FileBytes::Read(path);
    if (!bytes) {
        error = "loading the UI font '" + path + "' failed: the file cannot be opened";
        return false;
    }
    // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ must stay
    // unchanged for as long as info_ is used.
    data_.assign(bytes->begin(), bytes->end());
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(info_.get(), data_.data(), offset) == 0) {
        error = "loading the UI font '" + path + "' failed: it is not a TrueType font";
        return false;
    }
    stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, &lineGap_);
    // Scale divides by this difference, so a font that would make it zero or negative is refused
    // here.
    if (ascent_ - descent_ <= 0) {
        error = "loading the UI font '" + path + "' failed: it has no usable line metrics";
        return false;
    }
    return true;
}

// Pixels per font unit. With ascent 1900 and descent -500 the span is 2400, so size 24 gives 0.01:
// Ascent is 19, Descent is -5, and a line gap of 100 makes LineHeight 25.
float Font::Scale(float pixelSize) const {
    return pixelSize / float(ascent_ - descent_);
}

float Font::Ascent(float pixelSize) const {
    return float(ascent_) * Scale(pixelSize);
}
float Font::Descent(float pixelSize) const {
    return float(descent_) * Scale(pixelSize);
}
float Font::LineHeight(float pixelSize) const {
    return float(ascent_ - descent_ + lineGap_) * Scale(pixelSize);
}

bool Font::HasGlyph(char32_t code) const {
    // Glyph index 0 is the font's missing-glyph box.
    return stbtt_FindGlyphIndex(info_.get(), int(code)) != 0;
}

float Font::Measure(std::string_view text, float pixelSize) const {
    // Summed as whole font units and scaled once at the end, so no rounding builds up per glyph.
    int units = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = NextCodepoint(text, at);
        // 0 means there is no character to the left yet, so the first one gets no kerning.
        if (previous != 0) {
            units += stbtt_GetCodepointKernAdvance(info_.get(), int(previous), int(code));
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(info_.get(), int(code), &advance, &bearing);
        units += advance;
        previous = code;
    }
    return float(units) * Scale(pixelSize);
}

}  // namespace Halden
