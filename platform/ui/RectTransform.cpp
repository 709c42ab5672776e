#include "platform/ui/RectTransform.hpp"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/base/Screen.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/KeepInside.hpp"
#include "platform/ui/SafeArea.hpp"

namespace Halden {
namespace {

// The part of `parent`'s rect the screen's safe area leaves free. Insets
// come in screen pixels; the parent's drawing scale turns them into its units.
Rect SafePart(const UiPlacement& parent) {
    const Rect& p = parent.layout;
    const ScreenInsets& insets = Screen::safeInsets;
    const glm::vec2 toUnits = 1.0f / glm::max(glm::abs(parent.scale), glm::vec2(1e-6f));
    const glm::vec2 lo = p.min() + glm::vec2(insets.left, insets.bottom) * toUnits;
    const glm::vec2 hi = p.max() - glm::vec2(insets.right, insets.top) * toUnits;
    return Rect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

}  // namespace

Rect UiPlacement::ToScreen(const Rect& rect) const {
    const glm::vec2 a = ToScreen(rect.min());
    const glm::vec2 b = ToScreen(rect.max());
    // A negative scale mirrors; the rect still runs from its lower corner.
    const glm::vec2 lo = glm::min(a, b);
    return Rect{lo, glm::max(a, b) - lo};
}

// Looks one level up only: a parent object without a RectTransform ends the chain, and placement()
// then starts from the screen.
RectTransform* RectTransform::parentRect() const {
    const Transform* t = transform();
    if (t == nullptr || t->parent() == nullptr) {
        return nullptr;
    }
    return t->parent()->sceneObject()->GetComponent<RectTransform>();
}

UiPlacement RectTransform::placement() const {
    UiPlacement parent;
    const RectTransform* up = parentRect();
    if (up != nullptr) {
        parent = up->placement();
    } else {
        parent.layout = Rect{glm::vec2(0.0f), glm::vec2(float(Screen::width), float(Screen::height))};
    }

    UiPlacement out;
    const SceneObject* object = sceneObject();
    const Canvas* canvas = up == nullptr && object != nullptr ? object->GetComponent<Canvas>() : nullptr;
    if (canvas != nullptr) {
        // A root canvas lays out in its own units and draws them scaled to the screen.
        const float factor = canvas->scaleFactor();
        out.layout = Rect{glm::vec2(0.0f), parent.layout.size / factor};
        parent.scale = glm::vec2(factor);
    } else if (object != nullptr && object->GetComponent<SafeArea>() != nullptr) {
        out.layout = SafePart(parent);
    } else {
        const Rect& p = parent.layout;
        const glm::vec2 lo = p.position + anchorMin * p.size;
        const glm::vec2 hi = p.position + anchorMax * p.size;
        const glm::vec2 size = hi - lo + sizeDelta;
        const glm::vec2 pivotPoint = glm::mix(lo, hi, pivot) + anchoredPosition;
        out.layout = Rect{pivotPoint - pivot * size, size};
        if (const KeepInside* keep = object != nullptr ? object->GetComponent<KeepInside>() : nullptr) {
            const RectOffset& m = keep->margins;
            const Rect space = keep->inSafeArea ? SafePart(parent) : p;
            const glm::vec2 low = space.min() + glm::vec2(m.left, m.bottom);
            const glm::vec2 high = space.max() - glm::vec2(m.right, m.top);
            glm::vec2 at = out.layout.position;
            // The far edges first, so an oversized rect ends with its top-left inside.
            at.x = std::max(std::min(at.x, high.x - size.x), low.x);
            at.y = std::min(std::max(at.y, low.y), high.y - size.y);
            out.layout.position = at;
        }
    }

    // This object's own animation layer: scale about the pivot, then shift.
    glm::vec2 scale{1.0f};
    glm::vec2 shift{0.0f};
    if (const Transform* t = transform()) {
        scale = glm::vec2(t->localScale());
        shift = glm::vec2(t->localPosition());
    }
    const glm::vec2 pivotPoint = out.layout.position + pivot * out.layout.size;
    const glm::vec2 ownOffset = pivotPoint + shift - scale * pivotPoint;
    out.scale = parent.scale * scale;
    out.offset = parent.scale * ownOffset + parent.offset;
    return out;
}

Rect RectTransform::rect() const {
    return placement().layout;
}

Rect RectTransform::screenRect() const {
    const UiPlacement p = placement();
    return p.ToScreen(p.layout);
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

void RectTransform::SetAnchoredRect(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

}  // namespace Halden
