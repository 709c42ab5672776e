#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.hpp"

namespace Halden {

class Transform;

// Keeps a screen-canvas element over a scene object: every late update the
// target's world position (plus worldOffset) goes through the main camera,
// and the element's pivot is put there, screenOffset canvas units further.
// Its anchors and pivot stay as authored; only anchoredPosition is written.
// While the point is behind the camera, or there is no target or camera,
// the element and its children neither draw nor take taps. Disabled, it
// leaves the element where it is, shown.
class WorldLabel : public ComponentBase<WorldLabel, Behaviour> {
public:
    Transform* target = nullptr;
    glm::vec3 worldOffset{0.0f};
    glm::vec2 screenOffset{0.0f};

    void LateUpdate(float deltaTime) override;
    // Places the element now; LateUpdate runs it after the frame's camera moves.
    void Follow();

    bool onScreen() const { return onScreen_; }

private:
    bool onScreen_ = false;
};

}  // namespace Halden
