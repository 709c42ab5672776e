#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Halden {
class Camera;
}  // namespace Halden

namespace Ploma {

// The one rule that frames the play area around the followed target, the
// same on every backend, at load and after every resize: a ground rectangle
// (the target's plot row and the rows beside it, the pads below, across all
// of the field's columns) must lie inside a window of the screen (clear of
// the HUD at the top and the thumb at the bottom), as close as the screen's
// shape allows. It depends only on the camera's authored view, the screen's
// shape and the rectangle's size.
struct CameraFraming {
    // Ground rectangle around the target, x and z; empty (max <= min) frames nothing.
    glm::vec2 areaMin{0.0f};
    glm::vec2 areaMax{0.0f};
    // World x range framed whole wherever the target is (the field's
    // columns), so a tractor in a side column still shows the far one;
    // empty (max <= min) adds nothing.
    glm::vec2 columns{0.0f};
    // The ground the framed rectangle keeps inside (x, z), where the target
    // allows: at the field's edge the view stops instead of showing what
    // lies beyond the fence.
    glm::vec2 limitMin{-1.0e4f};
    glm::vec2 limitMax{1.0e4f};
    // Where on the screen it must lie, as fractions of the width and height from the bottom-left.
    glm::vec2 screenMin{0.0f};
    glm::vec2 screenMax{1.0f};
    // Degrees the view looks further down on a 9:21 screen (none from 3:4 on,
    // in between in proportion): a tall screen would otherwise spend its top
    // on the far meadow.
    float tallScreenPitch = 0.0f;

    struct Area {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 centre() const { return (min + max) * 0.5f; }
        glm::vec2 size() const { return max - min; }
    };

    bool enabled() const { return areaMax.x > areaMin.x && areaMax.y > areaMin.y; }

    // The ground rectangle framed for a target at `target` (x, z): the area
    // around it joined with the columns, then moved inside the limits (one
    // wider than them keeps its near, lower edge in).
    Area AreaAround(glm::vec2 target) const;
    // The extra pitch for a screen of this width / height.
    float PitchFor(float aspect) const;
    // The rig's offset from the middle of a framed rectangle of `size` that
    // fits it in the window on the current screen, for `camera` with its
    // extra pitch already set.
    glm::vec3 OffsetFor(const Halden::Camera& camera, glm::vec2 size) const;
};

}  // namespace Ploma
