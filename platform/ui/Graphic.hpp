#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Behaviour.hpp"

namespace Halden {

class Canvas;
class RectTransform;

// Something a canvas draws in its RectTransform's rect: an image or a text.
class Graphic : public Behaviour {
public:
    glm::vec4 color{1.0f};
    // Whether pointer hits stop here; off for decoration that must not swallow taps.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // The colour's alpha times the opacity of the groups over this object.
    float effectiveAlpha() const;
    // Whether a pointer at `screenPosition` hits this graphic: it is on an
    // active object, enabled, a raycast target, visible (effective alpha
    // above 0), not under a group that lets hits through, and the point lies
    // in its drawn rect.
    bool Raycast(glm::vec2 screenPosition) const;
};

}  // namespace Halden
