/*
 * Turns code points into rectangles of a single-channel distance texture, baking each glyph on its
 * first request and keeping its metrics in a map. Load has to succeed first, since lookup, kerning
 * and measuring read the font data it sets up. Get asks Place for room and uploads the bitmap
 * there. Measure goes through Get, so measuring a text also bakes its glyphs and uses atlas space.
 */
#include "platform/gl/GlyphAtlas.hpp"

#include <GLES3/gl3.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/gl/Utf8.hpp"

namespace Halden {

GlyphAtlas::GlyphAtlas() : font_(std::make_unique<stbtt_fontinfo>()) {}

// Defined here, where stbtt_fontinfo is complete, because the unique_ptr has to delete it.
GlyphAtlas::~GlyphAtlas() {
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

bool GlyphAtlas::Load(const std::string& path, std::string& error) {
    path_ = path;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "loading the font '" + path + "' failed: the file cannot be opened";
        return false;
    }
    // The bytes stay in a member because stb_truetype keeps a pointer into them instead of a copy.
    // An empty file takes the -1 path and never reaches stb.
    fontData_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = fontData_.empty() ? -1 : stbtt_GetFontOffsetForIndex(fontData_.data(), 0);
    if (offset < 0 || stbtt_InitFont(font_.get(), fontData_.data(), offset) == 0) {
        error = "loading the font '" + path + "' failed: it is not a TrueType font";
        return false;
    }
    scale_ = stbtt_ScaleForPixelHeight(font_.get(), float(BAKE_SIZE));

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Start from "far outside" so sampling beside a glyph never shows ink.
    std::vector<unsigned char> empty(std::size_t{ATLAS_SIZE} * ATLAS_SIZE, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    // The texture has one level, and GL's default minifying filter expects mipmaps, so without
    // this line it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Packs in shelves from left to right, each as tall as its tallest glyph. With shelfX_ at 1000, a
// width of 30 would reach 1030, past 1024, so a new shelf starts below. x and y are set only on
// success.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    constexpr int GAP = 1;
    if (shelfX_ + width > ATLAS_SIZE) {
        shelfY_ += shelfHeight_ + GAP;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (width > ATLAS_SIZE || shelfY_ + height > ATLAS_SIZE) {
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + GAP;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codepoint) {
    if (auto found = glyphs_.find(codepoint); found != glyphs_.end()) {
        return found->second;
    }
    Glyph glyph;
    int advance = 0;
    int bearing = 0;
    // A code point the font lacks gives index 0, the font's missing-glyph shape, so it still gets
    // an advance.
    const int index = stbtt_FindGlyphIndex(font_.get(), int(codepoint));
    stbtt_GetGlyphHMetrics(font_.get(), index, &advance, &bearing);
    glyph.advance = float(advance) * scale_;

    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    // The field is 128 on the outline and drops by 128 / 8 = 16 per pixel outward, reaching 0 at
    // the 8 pixel padding. Glyphs without an outline, such as a space, return null and keep only
    // their advance.
    unsigned char* sdf = stbtt_GetGlyphSDF(font_.get(), scale_, index, PADDING, ON_EDGE, DISTANCE_SCALE,
                                           &width, &height, &xoff, &yoff);
    if (sdf != nullptr) {
        int x = 0;
        int y = 0;
        if (Place(width, height, x, y)) {
            glBindTexture(GL_TEXTURE_2D, texture_);
            // Rows are tightly packed bytes. With the default alignment of 4, a 30 pixel row would
            // be read as 32 bytes and the glyph would shear.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, sdf);
            glyph.offset = {float(xoff), float(yoff)};
            glyph.size = {float(width), float(height)};
            const float texel = 1.0f / float(ATLAS_SIZE);
            glyph.uv = {float(x) * texel, float(y) * texel, float(x + width) * texel,
                        float(y + height) * texel};
            glyph.visible = true;
        } else if (!reportedFull_) {
            reportedFull_ = true;
            std::fprintf(stderr, "GlyphAtlas: the atlas of '%s' is full; further new glyphs are not drawn\n",
                         path_.c_str());
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    // Blank and unplaced glyphs are stored too, so they are not baked again. Map references
    // survive rehashing, so earlier results stay valid as more glyphs arrive.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) const {
    return float(stbtt_GetCodepointKernAdvance(font_.get(), int(left), int(right))) * scale_;
}

float GlyphAtlas::Measure(std::string_view text, float pixelSize) {
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = Utf8::Next(text, at);
        if (previous != 0) {
            pen += Kerning(previous, code);
        }
        pen += Get(code).advance;
        previous = code;
    }
    // Advances and kerning add up in bake pixels and are scaled once: a pen of 96 at size 24 gives
    // 96 * 24 / 48 = 48.
    return pen * pixelSize / float(BAKE_SIZE);
}

}  // namespace Halden
