#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace Halden {

// A TrueType font's metrics, for measuring UI text. Sizes are pixel sizes
// from the ascender to the descender, as the renderer draws them, so a
// measured label and a drawn one agree.
class Font {
public:
    Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // The file texts use when they name none; the renderer draws with the
    // same one. Set it at start-up where fonts live elsewhere (web builds).
    static const std::string& DefaultPath();
    static void SetDefaultPath(std::string path);

    // The font at `path` (empty: the default), loaded on first use and kept.
    // nullptr when it cannot be loaded; the reason is logged once per path.
    static const Font* Get(std::string_view path);

    // On failure `error` says which file and why.
    bool Load(const std::string& path, std::string& error);
    const std::string& path() const { return path_; }

    float Ascent(float pixelSize) const;   // baseline to the top, positive
    float Descent(float pixelSize) const;  // baseline to the bottom, negative
    // Baseline to baseline of two lines at this size.
    float LineHeight(float pixelSize) const;
    // Advance width of utf-8 text on one line, kerning included.
    float Measure(std::string_view text, float pixelSize) const;
    // Whether the font draws `code` itself (a missing one draws as a blank box).
    bool HasGlyph(char32_t code) const;

private:
    float Scale(float pixelSize) const;

    std::string path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0;  // font units
    int descent_ = 0;
    int lineGap_ = 0;
};

}  // namespace Halden
