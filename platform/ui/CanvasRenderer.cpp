#include "platform/ui/CanvasRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasRegistry.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiImage.hpp"

namespace Halden {
namespace {

void AddImage(const UiImage& image, DrawList& out) {
    const float alpha = image.effectiveAlpha();
    const RectTransform* transform = image.rectTransform();
    if (alpha <= 0.0f || transform == nullptr) {
        return;
    }
    const UiPlacement placement = transform->placement();
    const Rect screen = placement.ToScreen(placement.layout);
    if (screen.size.x <= 0.0f || screen.size.y <= 0.0f) {
        return;
    }
    // Corners shrink and grow with the rect when it is scaled (pop-in tweens).
    const float scale = std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
    OverlayRect rect;
    rect.rect = glm::vec4(screen.position, screen.size);
    rect.colour = glm::vec4(glm::vec3(image.color), alpha);
    rect.cornerRadius = std::max(image.cornerRadius, 0.0f) * scale;
    out.AddRect(rect, image.sprite);
}

void AddText(const Text& text, DrawList& out) {
    const RectTransform* transform = text.rectTransform();
    if (transform == nullptr || text.color.w <= 0.0f) {
        return;
    }
    const UiPlacement placement = transform->placement();
    // Glyphs cannot stretch one way only, so the height's scale sizes them.
    const float scale = std::abs(placement.scale.y);
    if (scale <= 0.0f) {
        return;
    }
    const std::string_view font = text.font().empty() ? std::string_view(Font::DefaultPath()) : text.font();
    const std::string_view plain = text.plainText();
    const float outlineWidth = std::max(text.outlineWidth, 0.0f) * scale;
    for (const TextRun& run : text.runs()) {
        const glm::vec4 colour = text.RunColor(run);
        const float pixelSize = run.fontSize * scale;
        if (colour.w <= 0.0f || pixelSize <= 0.0f) {
            continue;
        }
        // Whole pixels keep stems and the baseline crisp; the layout itself stays exact.
        const glm::vec2 pen = glm::round(placement.ToScreen(text.RunBaseline(run)));
        OverlayText item;
        item.baseline = pen;
        item.pixelSize = pixelSize;
        item.alignX = 0.0f;  // the layout already placed each run's pen
        item.colour = colour;
        // The outline fades with the run, so a faded label leaves no dark ghost.
        item.outlineColour = glm::vec4(glm::vec3(text.outlineColor), text.outlineColor.w * colour.w);
        item.outlineWidth = outlineWidth;
        out.AddText(item, plain.substr(run.start, run.length), font);
    }
}

}  // namespace

void CanvasRenderer::Collect(Scene& scene, DrawList& out) {
    CanvasRegistry* registry = scene.FindService<CanvasRegistry>();
    if (registry == nullptr) {
        return;
    }
    // Kept between frames so gathering the graphics reuses its storage.
    static thread_local std::vector<Graphic*> graphics;
    for (const Canvas* canvas : registry->canvases()) {
        if (!canvas->isActiveAndEnabled()) {
            continue;
        }
        graphics.clear();
        canvas->GetGraphicsInDrawOrder(graphics);
        for (const Graphic* graphic : graphics) {
            if (const auto* image = dynamic_cast<const UiImage*>(graphic)) {
                AddImage(*image, out);
            } else if (const auto* label = dynamic_cast<const Text*>(graphic)) {
                AddText(*label, out);
            }
        }
    }
    graphics.clear();
}

}  // namespace Halden
