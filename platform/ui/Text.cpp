/*
 * Turns a label's text into runs and measured lines, and works out where and in which colour each
 * run is drawn. The setters store an input and mark the layout for rebuilding; parsing waits until
 * a getter calls Refresh, which resolves the key, compares the inputs with their cached copies and
 * measures again on a difference. Measure parses the markup, wraps the runs and adds up the lines,
 * and Refresh may repeat it at smaller sizes until the text fits. The getters hand out references
 * to buffers that the next measuring overwrites.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <string_view>

#include <glm/common.hpp>

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/LayoutRebuilder.hpp"
#include "platform/ui/Localization.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Halden {
namespace {

// Stand-in metrics when the font cannot be loaded: nothing has width, and
// lines keep a plausible height so layouts do not collapse.
constexpr float FALLBACK_ASCENT = 0.8f;

// The share of a line's free width that goes to its left; the right-hand anchors take the default.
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

const std::string& Text::text() const {
    Resolve();
    return text_;
}

void Text::SetText(std::string_view text) {
    // A keyed label skips the comparison, because its key has to go even when the new words equal
    // the shown ones.
    if (!key_.empty()) {
        key_.clear();
        args_.clear();
    } else if (text == text_) {
        return;
    }
    text_.assign(text);
    Relayout();
}

void Text::SetKey(std::string_view key, std::initializer_list<std::string_view> args) {
    const bool same =
        key == key_ && args.size() == args_.size() && std::equal(args.begin(), args.end(), args_.begin());
    if (same && keyGeneration_ == Localization::Generation()) {
        return;
    }
    if (!same) {
        key_.assign(key);
        // Assigned in place, so a label updated every sale reuses its strings.
        args_.resize(args.size());
        std::size_t i = 0;
        for (const std::string_view arg : args) {
            args_[i++].assign(arg);
        }
    }
    // Resolve skips the lookup while the stored generation matches the current one, so without
    // this reset new arguments in the same language would leave the old words. It relies on
    // Generation() not being 0.
    keyGeneration_ = 0;
    Resolve();
    Relayout();
}

void Text::Relocalize() {
    keyGeneration_ = 0;
    Resolve();
    Relayout();
}

// Const because the getters call it; it writes the mutable text_. The stored generation limits the
// work to one lookup per language change instead of one per read. Without a key, text_ stays as it
// is.
void Text::Resolve() const {
    if (key_.empty() || keyGeneration_ == Localization::Generation()) {
        return;
    }
    keyGeneration_ = Localization::Generation();
    Localization::FormatInto(text_, key_, args_);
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

// An inactive label marks nothing, yet its measurements cannot go stale: Refresh compares the
// inputs on the next read.
void Text::Relayout() {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (RectTransform* rect = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

int Text::WrapRuns(const Font& font, float maxWidth, int lineCount) const {
    constexpr std::size_t NONE = std::string_view::npos;
    wrapped_.clear();
    int line = 0;        // the wrapped line
    int sourceLine = 0;  // the line of the markup's newlines
    float lineWidth = 0.0f;
    for (const TextRun& run : runs_) {
        if (run.line != sourceLine) {
            line += run.line - sourceLine;
            sourceLine = run.line;
            lineWidth = 0.0f;
        }
        const std::string_view text(plain_.data() + run.start, run.length);
        const auto emit = [&](std::size_t from, std::size_t to) {
            TextRun piece = run;
            piece.start = run.start + static_cast<std::uint32_t>(from);
            piece.length = static_cast<std::uint32_t>(to - from);
            piece.line = line;
            wrapped_.push_back(piece);
        };
        std::size_t pieceStart = 0;
        std::size_t fitEnd = NONE;  // end of the last word of this piece that fits
        for (std::size_t pos = 0;;) {
            const std::size_t wordBegin = text.find_first_not_of(' ', pos);
            if (wordBegin == NONE) {
                break;
            }
            std::size_t wordEnd = text.find(' ', wordBegin);
            wordEnd = wordEnd == NONE ? text.size() : wordEnd;
            // Measured from the start of the piece each time, so the spaces between its words
            // count too.
            const float width = font.Measure(text.substr(pieceStart, wordEnd - pieceStart), run.fontSize);
            // Breaks if this line already holds something, either a word of this piece or the
            // width of an earlier run. A first word that is too wide therefore stays where it is
            // instead of leaving an empty line above it.
            if (lineWidth + width > maxWidth && (fitEnd != NONE || lineWidth > 0.0f)) {
                // The spaces at the break are dropped; they would only shift the alignment.
                if (fitEnd != NONE) {
                    emit(pieceStart, fitEnd);
                }
                // A break between two runs leaves the earlier run's trailing spaces behind.
                if (!wrapped_.empty() && wrapped_.back().line == line) {
                    TextRun& last = wrapped_.back();
                    while (last.length > 0 && plain_[last.start + last.length - 1] == ' ') {
                        --last.length;
                    }
                }
                ++line;
                lineWidth = 0.0f;
                pieceStart = wordBegin;
            }
            // Set even for a word wider than maxWidth, so the next word moves down instead of
            // joining the overfull line.
            fitEnd = wordEnd;
            pos = wordEnd;
        }
        // The rest of the run stays on the current line, trailing spaces included, and its width
        // counts against the next run. An empty run is kept because its font size still sets the
        // line's height.
        if (pieceStart < text.size() || text.empty()) {
            emit(pieceStart, text.size());
            lineWidth += font.Measure(text.substr(pieceStart), run.fontSize);
        }
    }
    runs_.swap(wrapped_);
    return line + (lineCount - sourceLine);
}

void Text::Refresh() const {
    // Must come before the comparison below, which would otherwise check the words of the previous
    // language.
    Resolve();
    const float scale = Localization::TextScale();
    const bool grows = scale > 1.0f;
    // A wrapping label depends on its rect's width, a fitting one on its whole size.
    const bool fits = fitToRect || grows;
    const RectTransform* rt = wrap || fits ? rectTransform() : nullptr;
    const glm::vec2 rectSize = rt != nullptr ? glm::max(rt->rect().size, glm::vec2(0.0f)) : glm::vec2(0.0f);
    // Both stay zero where the rect does not matter, so resizing it does not discard the
    // measurements of a label that neither wraps nor fits.
    const float wrapWidth = wrap ? rectSize.x : 0.0f;
    const glm::vec2 fitSize = fits ? rectSize : glm::vec2(0.0f);
    // Alignment and colours are left out because they do not affect the measurements; RunBaseline
    // and RunColor read them afresh.
    if (cached_ && cachedText_ == text_ && cachedFont_ == font_ && cachedSize_ == fontSize_ &&
        cachedRich_ == richText_ && cachedWrap_ == wrap && cachedWrapWidth_ == wrapWidth &&
        cachedFit_ == fitToRect && cachedMinSize_ == minFontSize && cachedRectSize_ == fitSize &&
        cachedScale_ == scale) {
        return;
    }
    cached_ = true;
    cachedText_ = text_;
    cachedFont_ = font_;
    cachedSize_ = fontSize_;
    cachedRich_ = richText_;
    cachedWrap_ = wrap;
    cachedWrapWidth_ = wrapWidth;
    cachedFit_ = fitToRect;
    cachedMinSize_ = minFontSize;
    cachedRectSize_ = fitSize;
    cachedScale_ = scale;

    const Font* font = Font::Get(font_);
    // The first try is at full size: a fontSize of 40 under a scale of 1.5 starts at 60. Shrinking
    // then stops at 33 with fitToRect and the default minFontSize, and at 40 without fitToRect.
    float size = fontSize_ * scale;
    Measure(font, size, wrapWidth);
    if (fits && font != nullptr && rt != nullptr) {
        // Never below the floor (a label authored smaller stays as it is); a
        // label that only grows by the text scale gives way to its own size.
        const float smallest = fitToRect ? std::min(minFontSize, fontSize_) : fontSize_;
        constexpr float SLACK = 0.5f;  // rounding in the measures
        // The pass limit bounds the cost, so a label may still overflow afterwards. At 0.94 a
        // pass, twelve passes take a wrapping label down to about 48% of its starting size.
        for (int pass = 0; pass < 12 && size > smallest; ++pass) {
            const bool wide = width_ > rectSize.x + SLACK;
            const bool tall = height_ > rectSize.y + SLACK;
            if (!wide && !tall) {
                break;
            }
            // Width shrinks in proportion to the size, unless the lines wrap anew.
            float factor = 0.94f;
            if (wide && !wrap && width_ > 0.0f) {
                // Text 400 wide in a rect of 200 halves at once. For a slight overflow the ratio
                // is close to 1, and the 0.94 cap keeps the steps from becoming tiny.
                factor = std::min(factor, rectSize.x / width_);
            }
            if (tall && !wrap && height_ > 0.0f) {
                factor = std::min(factor, rectSize.y / height_);
            }
            size = std::max(smallest, size * factor);
            Measure(font, size, wrapWidth);
        }
    }
    shownSize_ = size;
}

// The order matters: parsing fills plain_ and runs_, wrapping renumbers the runs' lines, and
// lines_ is sized from the final count so that every run.line is a valid index.
void Text::Measure(const Font* font, float size, float wrapWidth) const {
    int lineCount = RichText::Parse(text_, size, richText_, plain_, runs_);
    if (wrap && font != nullptr) {
        lineCount = WrapRuns(*font, wrapWidth, lineCount);
    }
    lines_.assign(static_cast<std::size_t>(lineCount), TextLine{});
    // An empty line keeps the label's own size, so blank lines still take room.
    for (TextLine& line : lines_) {
        line.height = font != nullptr ? font->LineHeight(size) : size;
        line.ascent = font != nullptr ? font->Ascent(size) : size * FALLBACK_ASCENT;
    }
    // Starts at -1 so the first run also resets its line. This needs runs in line order; coming
    // back to an earlier line would wipe the width gathered there.
    int lastLine = -1;
    for (TextRun& run : runs_) {
        TextLine& line = lines_[static_cast<std::size_t>(run.line)];
        if (run.line != lastLine) {
            // A line with text is as tall as its largest run.
            line = TextLine{};
            lastLine = run.line;
        }
        const std::string_view piece(plain_.data() + run.start, run.length);
        // Runs follow one another on the line: widths of 30 and 20 give x = 0 and 30, and a line
        // width of 50.
        run.x = line.width;
        run.width = font != nullptr ? font->Measure(piece, run.fontSize) : 0.0f;
        line.width += run.width;
        line.height = std::max(line.height, font != nullptr ? font->LineHeight(run.fontSize) : run.fontSize);
        // The largest ascent is kept so that runs of different sizes share one baseline.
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

float Text::shownFontSize() const {
    Refresh();
    return shownSize_;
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

// `run` has to be from the current runs(): its line indexes lines_ unchecked, and the Refresh here
// refills the runs if an input has changed since.
glm::vec2 Text::RunBaseline(const TextRun& run) const {
    Refresh();
    const RectTransform* rt = rectTransform();
    const Rect rect = rt != nullptr ? rt->rect() : Rect{};
    // The block of lines sits at the top, middle or bottom of the rect.
    const float v = VerticalFactor(alignment);
    // The top edge of the text block, with y growing upwards. For a rect from 0 to 100 and text 40
    // high it is 100 at the top, 70 in the middle and 40 at the bottom.
    float lineTop = rect.position.y + v * rect.size.y + (1.0f - v) * height_;
    for (int i = 0; i < run.line; ++i) {
        lineTop -= lines_[static_cast<std::size_t>(i)].height;
    }
    const TextLine& line = lines_[static_cast<std::size_t>(run.line)];
    // The free width turns negative when the line is wider than the rect: 120 in 100, centred,
    // starts at -10 and sticks out equally on both sides.
    const float lineStart = rect.position.x + HorizontalFactor(alignment) * (rect.size.x - line.width);
    return {lineStart + run.x, lineTop - line.ascent};
}

// A tag replaces the label's red, green and blue but not its opacity: tag alpha 0.5, label alpha
// 0.8 and group alpha 0.5 give 0.2. Without a scene object the group factor is 1.
glm::vec4 Text::RunColor(const TextRun& run) const {
    glm::vec4 c = run.hasColor ? run.color : color;
    const float groups = sceneObject() != nullptr ? CanvasGroup::Resolve(*sceneObject()).alpha : 1.0f;
    // A tag's alpha multiplies with the label's, so fading the label fades its coloured runs too.
    c.w = (run.hasColor ? run.color.w * color.w : color.w) * groups;
    return c;
}

}  // namespace Halden
