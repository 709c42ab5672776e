#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/GlProgram.hpp"

namespace Halden {

class DrawList;
class GlResources;
class GlyphAtlas;
struct OverlayText;
struct RenderStats;

// The screen overlay of a draw list, in pixels over the whole frame: rounded,
// soft-edged and textured rects and outlined text, in the list's order, with
// neighbours of one kind and texture sharing a draw. Needs a current GL
// context for its whole life.
class GlOverlayPass {
public:
    explicit GlOverlayPass(GlResources& resources) : resources_(resources) {}

    // Builds its programs; on failure `error` names the program and why.
    bool Initialise(std::string& error);
    void Draw(const DrawList& list, int width, int height, RenderStats& stats);

private:
    void FlushRects(std::size_t count, std::uint32_t texture, RenderStats& stats);
    void LayoutText(const DrawList& list, const OverlayText& text, GlyphAtlas& atlas, RenderStats& stats);
    void FlushGlyphs(std::size_t count, std::uint32_t texture, RenderStats& stats);

    GlResources& resources_;
    GlProgram rectProgram_;
    GlProgram textProgram_;
    std::vector<float> scratch_;  // reused every frame
};

}  // namespace Halden
