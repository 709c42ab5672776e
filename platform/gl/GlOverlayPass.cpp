/*
 * Turns a draw list's overlay items into per-instance floats and draws them as instanced quads.
 * Draw appends rects itself and text through LayoutText to the shared scratch_, and empties it
 * through FlushRects or FlushGlyphs when the kind or texture changes and once after the last item.
 * The order in which floats are pushed has to match the component lists given to PointInstances.
 */
#include "platform/gl/GlOverlayPass.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/gl/GlResources.hpp"
#include "platform/gl/GlShaderSources.hpp"
#include "platform/gl/GlyphAtlas.hpp"
#include "platform/gl/RenderStats.hpp"
#include "platform/gl/Utf8.hpp"
#include "platform/render/DrawList.hpp"

namespace Halden {

namespace {

// Rect 4, colour 4, corner radius and softness 2, uv 4: 14 floats. A wrong sum would give
// FlushRects a wrong instance count.
constexpr std::size_t RECT_FLOATS = 14;
// Box 4, uv 4, colour 4, outline colour 4, pixelsPerUnit and outline 2: 18 floats for one glyph.
constexpr std::size_t GLYPH_FLOATS = 18;

void Push(std::vector<float>& out, const glm::vec4& v) {
    out.insert(out.end(), {v.x, v.y, v.z, v.w});
}

}  // namespace

bool GlOverlayPass::Initialise(std::string& error) {
    using namespace GlShaderSources;
    return rectProgram_.Build("overlay rect", RECT_VERTEX, RECT_FRAGMENT, error) &&
           textProgram_.Build("overlay text", TEXT_VERTEX, TEXT_FRAGMENT, error);
}

void GlOverlayPass::Draw(const DrawList& list, int width, int height, RenderStats& stats) {
    if (list.overlay.empty()) {
        return;
    }
    const float screen[2] = {float(width), float(height)};
    rectProgram_.Use();
    glUniform2fv(rectProgram_.Uniform("uScreen"), 1, screen);
    glUniform1i(rectProgram_.Uniform("uTexture"), 0);
    textProgram_.Use();
    glUniform2fv(textProgram_.Uniform("uScreen"), 1, screen);
    glUniform1i(textProgram_.Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    // The flushes need this vertex array bound, as PointInstances sets up whichever array is
    // current.
    resources_.BindQuad();

    // Items keep their order; neighbours of one kind and texture share a draw.
    scratch_.clear();
    OverlayItem::Kind kind = OverlayItem::Kind::Rect;
    std::uint32_t texture = 0;
    // Captures kind and texture by reference, so it has to run before they change: the pending
    // floats belong to the old pair.
    const auto flush = [&] {
        if (scratch_.empty()) {
            return;
        }
        resources_.Stream(scratch_);
        if (kind == OverlayItem::Kind::Rect) {
            FlushRects(scratch_.size() / RECT_FLOATS, texture, stats);
        } else {
            FlushGlyphs(scratch_.size() / GLYPH_FLOATS, texture, stats);
        }
        scratch_.clear();
    };
    for (const OverlayItem& item : list.overlay) {
        if (item.kind == OverlayItem::Kind::Rect) {
            const OverlayRect& r = list.rects[item.index];
            // A rect without a texture name gets the white texture, so plain rects share one
            // program and batch together.
            const std::uint32_t wanted = resources_.TextureFor(list.Str(r.texture));
            if (kind != OverlayItem::Kind::Rect || wanted != texture) {
                flush();
                kind = OverlayItem::Kind::Rect;
                texture = wanted;
            }
            Push(scratch_, r.rect);
            Push(scratch_, r.colour);
            scratch_.insert(scratch_.end(), {r.cornerRadius, r.softness});
            Push(scratch_, r.uv);
        } else {
            const OverlayText& t = list.texts[item.index];
            GlyphAtlas* atlas = resources_.FontFor(list.Str(t.font));
            if (atlas == nullptr) {
                // Leaves the open batch alone, so rects on both sides of a skipped text can still
                // share a draw.
                continue;
            }
            if (kind != OverlayItem::Kind::Text || atlas->texture() != texture) {
                flush();
                kind = OverlayItem::Kind::Text;
                texture = atlas->texture();
            }
            LayoutText(list, t, *atlas, stats);
        }
    }
    flush();
}

void GlOverlayPass::FlushRects(std::size_t count, std::uint32_t texture, RenderStats& stats) {
    rectProgram_.Use();
    glBindTexture(GL_TEXTURE_2D, texture);
    resources_.PointInstances(1, {4, 4, 2, 4}, 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
    ++stats.drawCalls;
}

// Only appends instances; the caller has already made this atlas the batch's texture.
void GlOverlayPass::LayoutText(const DrawList& list, const OverlayText& text, GlyphAtlas& atlas,
                               RenderStats& stats) {
    const std::string_view utf8 = list.Str(text.text);
    const float scale = text.pixelSize / float(GlyphAtlas::BAKE_SIZE);
    // The field only reaches PADDING bake pixels out; keep a pixel for smoothing.
    const float outline = std::clamp(text.outlineWidth, 0.0f, float(GlyphAtlas::PADDING) * scale - 1.0f);
    const float pixelsPerUnit = scale / GlyphAtlas::DISTANCE_SCALE;
    float pen = text.baseline.x;
    // alignX is the share of the line's width left of baseline.x: a 200 pixel line at 0.5 starts
    // 100 pixels to the left, at 1 it ends there.
    if (text.alignX != 0.0f) {
        pen -= atlas.Measure(utf8, text.pixelSize) * text.alignX;
    }
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        // Utf8::Next moves `at` forward, which is why the loop header has no step.
        const char32_t code = Utf8::Next(utf8, at);
        if (previous != 0) {
            pen += atlas.Kerning(previous, code) * scale;
        }
        previous = code;
        const GlyphAtlas::Glyph& glyph = atlas.Get(code);
        if (glyph.visible) {
            const float left = pen + glyph.offset.x * scale;
            // Here offset.y counts downwards while y grows upwards: with baseline 100, offset -20,
            // height 24 and scale 1, top is 120 and the box starts at 96.
            const float top = text.baseline.y - glyph.offset.y * scale;
            const glm::vec2 size = glyph.size * scale;
            Push(scratch_, {left, top - size.y, size.x, size.y});
            Push(scratch_, glyph.uv);
            Push(scratch_, text.colour);
            Push(scratch_, text.outlineColour);
            scratch_.insert(scratch_.end(), {pixelsPerUnit, std::max(outline, 0.0f)});
            ++stats.glyphs;
        }
        // Glyphs that are not visible still move the pen, which keeps the gaps between words.
        pen += glyph.advance * scale;
    }
}

// Expects the batch streamed already. Location 0 stays the quad's corner; 1 to 5 take the glyph's
// fields.
void GlOverlayPass::FlushGlyphs(std::size_t count, std::uint32_t texture, RenderStats& stats) {
    textProgram_.Use();
    glBindTexture(GL_TEXTURE_2D, texture);
    resources_.PointInstances(1, {4, 4, 4, 4, 2}, 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
    ++stats.drawCalls;
}

}  // namespace Halden
