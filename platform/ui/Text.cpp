#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/LayoutRebuilder.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Halden {
namespace {

// Stand-in metrics when the font cannot be loaded: nothing has width, and
// lines keep a plausible height so layouts do not collapse.
constexpr float FALLBACK_ASCENT = 0.8f;

float HorizontalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        default:
            return 1.0f;
    }
}

float VerticalFactor(TextAnchor a) {  // 0 bottom, 1 top
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 0.0f;
    }
}

}  // namespace

void Text::SetText(std::string_view text) {
    if (text == text_) {
        return;
    }
    text_.assign(text);
    Relayout();
}

void Text::SetFontSize(float size) {
    if (size == fontSize_) {
        return;
    }
    fontSize_ = size;
    Relayout();
}

void Text::SetFont(std::string path) {
    if (path == font_) {
        return;
    }
    font_ = std::move(path);
    Relayout();
}

void Text::SetRichText(bool rich) {
    if (rich == richText_) {
        return;
    }
    richText_ = rich;
    Relayout();
}

void Text::Relayout() {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (RectTransform* rect = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void Text::Refresh() const {
    if (cached_ && cachedText_ == text_ && cachedFont_ == font_ && cachedSize_ == fontSize_ &&
        cachedRich_ == richText_) {
        return;
    }
    cached_ = true;
    cachedText_ = text_;
    cachedFont_ = font_;
    cachedSize_ = fontSize_;
    cachedRich_ = richText_;

    const int lineCount = RichText::Parse(text_, fontSize_, richText_, plain_, runs_);
    const Font* font = Font::Get(font_);
    lines_.assign(static_cast<std::size_t>(lineCount), TextLine{});
    // An empty line keeps the label's own size, so blank lines still take room.
    for (TextLine& line : lines_) {
        line.height = font != nullptr ? font->LineHeight(fontSize_) : fontSize_;
        line.ascent = font != nullptr ? font->Ascent(fontSize_) : fontSize_ * FALLBACK_ASCENT;
    }
    int lastLine = -1;
    for (TextRun& run : runs_) {
        TextLine& line = lines_[static_cast<std::size_t>(run.line)];
        if (run.line != lastLine) {
            // A line with text is as tall as its largest run.
            line = TextLine{};
            lastLine = run.line;
        }
        const std::string_view piece(plain_.data() + run.start, run.length);
        run.x = line.width;
        run.width = font != nullptr ? font->Measure(piece, run.fontSize) : 0.0f;
        line.width += run.width;
        line.height = std::max(line.height, font != nullptr ? font->LineHeight(run.fontSize) : run.fontSize);
        line.ascent = std::max(line.ascent,
                               font != nullptr ? font->Ascent(run.fontSize) : run.fontSize * FALLBACK_ASCENT);
    }
    width_ = 0.0f;
    height_ = 0.0f;
    for (const TextLine& line : lines_) {
        width_ = std::max(width_, line.width);
        height_ += line.height;
    }
}

const std::string& Text::plainText() const {
    Refresh();
    return plain_;
}

const std::vector<TextRun>& Text::runs() const {
    Refresh();
    return runs_;
}

const std::vector<TextLine>& Text::lines() const {
    Refresh();
    return lines_;
}

float Text::preferredWidth() const {
    Refresh();
    return width_;
}

float Text::preferredHeight() const {
    Refresh();
    return height_;
}

glm::vec2 Text::RunBaseline(const TextRun& run) const {
    Refresh();
    const RectTransform* rt = rectTransform();
    const Rect rect = rt != nullptr ? rt->rect() : Rect{};
    // The block of lines sits at the top, middle or bottom of the rect.
    const float v = VerticalFactor(alignment);
    float lineTop = rect.position.y + v * rect.size.y + (1.0f - v) * height_;
    for (int i = 0; i < run.line; ++i) {
        lineTop -= lines_[static_cast<std::size_t>(i)].height;
    }
    const TextLine& line = lines_[static_cast<std::size_t>(run.line)];
    const float lineStart = rect.position.x + HorizontalFactor(alignment) * (rect.size.x - line.width);
    return {lineStart + run.x, lineTop - line.ascent};
}

glm::vec4 Text::RunColor(const TextRun& run) const {
    glm::vec4 c = run.hasColor ? run.color : color;
    const float groups = sceneObject() != nullptr ? CanvasGroup::Resolve(*sceneObject()).alpha : 1.0f;
    // A tag's alpha multiplies with the label's, so fading the label fades its coloured runs too.
    c.w = (run.hasColor ? run.color.w * color.w : color.w) * groups;
    return c;
}

}  // namespace Halden
