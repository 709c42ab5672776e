#pragma once
#include <glm/vec2.hpp>

#include "platform/scene/Component.hpp"

namespace Halden {

// Gives a screen canvas its units. The UI is authored for a reference
// canvas (1080 x 1920 by default) that stands for a reference phone of
// referenceResolution / unitsPerDp density-independent pixels (360 x 640 dp),
// so a unit has one physical size on every screen: a 100-unit stick is as
// big under the thumb on a 3x phone, a 2x phone, a tablet and a desktop
// browser. A screen too small to hold the reference canvas at that size
// shrinks the units until it fits, matching its width when it is narrower
// than the reference's shape and its height when it is wider, so nothing
// authored for the reference is ever cut off.
//
// On a canvas root; a canvas without one works in screen pixels.
class CanvasScaler : public ComponentBase<CanvasScaler> {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // Canvas units per density-independent pixel (1/160 inch) at full size.
    float unitsPerDp = 3.0f;

    // Screen pixels per canvas unit on a screen of `screenPixels` at `dpi`.
    static float ScaleFactor(glm::vec2 referenceResolution, float unitsPerDp, glm::vec2 screenPixels,
                             float dpi);
    // The same for the current Screen.
    float scaleFactor() const;
};

}  // namespace Halden
