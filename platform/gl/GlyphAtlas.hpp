#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

struct stbtt_fontinfo;

namespace Halden {

// One TTF font baked lazily, glyph by glyph, into a signed-distance atlas.
// One bake size serves every pixel size, and the distance field gives the
// outline for free. Needs a current GL context for its whole life.
class GlyphAtlas {
public:
    static constexpr int BAKE_SIZE = 48;
    static constexpr int PADDING = 8;  // widest outline at bake size, in pixels
    static constexpr int ATLAS_SIZE = 1024;
    static constexpr int ON_EDGE = 128;
    static constexpr float DISTANCE_SCALE = float(ON_EDGE) / float(PADDING);  // atlas units per bake pixel

    struct Glyph {
        glm::vec2 offset{0.0f};  // bitmap's top-left from the pen, bake pixels, y down
        glm::vec2 size{0.0f};    // bake pixels
        glm::vec4 uv{0.0f};      // u0, v0 (top), u1, v1
        float advance = 0.0f;    // bake pixels
        bool visible = false;    // false for blanks and glyphs that did not fit
    };

    GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    bool Load(const std::string& path, std::string& error);

    const Glyph& Get(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const;  // bake pixels
    // Width of a line of utf-8 text at the given pixel size.
    float Measure(std::string_view text, float pixelSize);

    std::uint32_t texture() const { return texture_; }
    const std::string& path() const { return path_; }

private:
    bool Place(int width, int height, int& x, int& y);

    std::string path_;
    std::vector<unsigned char> fontData_;
    std::unique_ptr<stbtt_fontinfo> font_;
    float scale_ = 1.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::uint32_t texture_ = 0;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool reportedFull_ = false;
};

}  // namespace Halden
