#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Halden {
class Camera;
}  // namespace Halden

namespace Ploma {

// The one rule that frames the play area around the followed target, the
// same on every backend, at load and after every resize: a ground rectangle
// around the target (the tractor's plot row and the rows beside it, the pads
// below) must lie inside a window of the screen (clear of the HUD at the top
// and the thumb at the bottom), as close as the screen's shape allows. It
// depends only on the camera's authored view and the screen's shape.
struct CameraFraming {
    // Ground rectangle around the target, x and z; empty (max <= min) frames nothing.
    glm::vec2 areaMin{0.0f};
    glm::vec2 areaMax{0.0f};
    // Where on the screen it must lie, as fractions of the width and height from the bottom-left.
    glm::vec2 screenMin{0.0f};
    glm::vec2 screenMax{1.0f};
    // Degrees the view looks further down on a 9:21 screen (none from 3:4 on,
    // in between in proportion): a tall screen would otherwise spend its top
    // on the far meadow.
    float tallScreenPitch = 0.0f;

    bool enabled() const { return areaMax.x > areaMin.x && areaMax.y > areaMin.y; }

    // The extra pitch for a screen of this width / height.
    float PitchFor(float aspect) const;
    // The rig's offset from the target that fits the area in the window on
    // the current screen, for `camera` with its extra pitch already set.
    glm::vec3 OffsetFor(const Halden::Camera& camera) const;
};

}  // namespace Ploma
