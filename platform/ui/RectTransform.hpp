#pragma once
#include <glm/vec2.hpp>

#include "platform/scene/Component.hpp"
#include "platform/ui/Rect.hpp"

namespace Halden {

// Where a UI rect sits on screen, and how its drawing maps there: `layout`
// is the rect the anchors give, before the transforms; a point p of it is
// drawn at p * scale + offset.
struct UiPlacement {
    Rect layout;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 ToScreen(glm::vec2 point) const { return point * scale + offset; }
    Rect ToScreen(const Rect& rect) const;
};

// The 2D placement of a UI object inside its parent's rect, in canvas units
// (see Canvas; screen pixels unless the canvas has a CanvasScaler).
// Anchors are fractions of the parent rect: equal anchors pin a point, apart
// they stretch. sizeDelta is the size beyond the anchors' span, and
// anchoredPosition moves the pivot from its anchor point. A canvas object
// without a UI parent covers the screen.
//
// The object's Transform stays in play as an animation layer: its local
// position (x, y) shifts the drawn rect and its local scale scales it about
// the pivot, children included, without changing the layout.
class RectTransform : public ComponentBase<RectTransform> {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rect the anchors give, in canvas units, before transform animation.
    Rect rect() const;
    // The rect as drawn and hit, in screen pixels: with the canvas's scale and
    // the transforms of this object and its parents.
    Rect screenRect() const;
    UiPlacement placement() const;

    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;

    // Fills the parent: anchors at the corners, no extra size, no offset.
    void Stretch();
    // Pins a point of the parent rect and gives this rect a fixed size there.
    void SetAnchoredRect(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
};

}  // namespace Halden
