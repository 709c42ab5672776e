#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Fwd.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/TextAnchor.hpp"

namespace Halden {

// One measured line of a label.
struct TextLine {
    float width = 0.0f;
    float height = 0.0f;  // baseline to baseline
    float ascent = 0.0f;  // top of the line to its baseline
};

// A label: text in a font and size, with the rich-text markup of RichText,
// aligned in its rect: a newline starts a line, and with `wrap` a line that
// is wider than the rect breaks at spaces (a single word wider than the
// rect keeps its own line and runs over). Parsing and
// measuring happen on first use after a change; the renderer reads runs()
// and RunBaseline. Changing the text, size or font re-lays out the layout
// groups it sits in at once.
//
// A label the player reads names a key of the string tables instead of its
// words (authored "key", or SetKey with the values for its placeholders); it
// shows that key's text in the current language and follows a change of
// language. SetText writes words as they are (numbers) and drops the key.
class Text : public ComponentBase<Text, Graphic> {
public:
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Drawn round every glyph so labels stay readable over a bright field;
    // width in canvas units, 0 for none. Fades with the text's own opacity.
    glm::vec4 outlineColor{0.08f, 0.06f, 0.05f, 0.9f};
    float outlineWidth = 2.0f;
    // Break lines to fit the rect's width.
    bool wrap = false;
    // Shrink the text, down to minFontSize, while it is wider or taller than
    // its rect: a label laid out for English still fits a longer language.
    // Under a text scale above 1 (Localization::TextScale) every label with a
    // rect grows by it and shrinks back while it does not fit, one without
    // fitToRect never below its own fontSize: larger text never lays out
    // worse than the authored size.
    bool fitToRect = false;
    float minFontSize = 33.0f;

    const std::string& text() const;
    void SetText(std::string_view text);
    const std::string& key() const { return key_; }
    void SetKey(std::string_view key, std::initializer_list<std::string_view> args = {});
    // Looks the key up again in the current language and re-lays out.
    void Relocalize();
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    // A TTF path; empty: Font::DefaultPath().
    const std::string& font() const { return font_; }
    void SetFont(std::string path);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);

    // The text without markup; runs index into it.
    const std::string& plainText() const;
    const std::vector<TextRun>& runs() const;
    const std::vector<TextLine>& lines() const;
    // The size the text needs: its widest line, and all lines' heights.
    float preferredWidth() const;
    float preferredHeight() const;
    // The size it is drawn at: fontSize times the text scale, less where it had to fit.
    float shownFontSize() const;

    // The pen position of a run's first glyph in layout space (map it with
    // the RectTransform's placement to draw).
    glm::vec2 RunBaseline(const TextRun& run) const;
    // A run's own colour or the label's, with the label's and groups' opacity.
    glm::vec4 RunColor(const TextRun& run) const;

private:
    friend void RegisterUiTypes();

    void Refresh() const;
    void Resolve() const;
    // Parses and measures the text at `size` into the members below.
    void Measure(const Font* font, float size, float wrapWidth) const;
    void Relayout();
    // Splits runs_ at spaces so no line outgrows maxWidth; returns the new line count.
    int WrapRuns(const Font& font, float maxWidth, int lineCount) const;

    mutable std::string text_;  // a keyed label's is its key's text, looked up on read
    std::string key_;
    std::vector<std::string> args_;
    mutable std::uint32_t keyGeneration_ = 0;
    std::string font_;
    float fontSize_ = 32.0f;
    bool richText_ = true;

    // Parse and measurements of the inputs last seen; compared on every read
    // because authored loads write the fields directly.
    mutable bool cached_ = false;
    mutable std::string cachedText_;
    mutable std::string cachedFont_;
    mutable float cachedSize_ = 0.0f;
    mutable bool cachedRich_ = true;
    mutable bool cachedWrap_ = false;
    mutable float cachedWrapWidth_ = 0.0f;
    mutable bool cachedFit_ = false;
    mutable float cachedMinSize_ = 0.0f;
    mutable float cachedScale_ = 1.0f;
    mutable glm::vec2 cachedRectSize_{0.0f};
    mutable float shownSize_ = 0.0f;
    mutable std::string plain_;
    mutable std::vector<TextRun> runs_;
    mutable std::vector<TextRun> wrapped_;  // scratch of WrapRuns
    mutable std::vector<TextLine> lines_;
    mutable float width_ = 0.0f;
    mutable float height_ = 0.0f;
};

}  // namespace Halden
