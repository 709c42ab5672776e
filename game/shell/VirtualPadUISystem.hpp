#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/systems/AGameSystem.hpp"

namespace Halden {
class RectTransform;
}  // namespace Halden

namespace Ploma {

class VirtualPadUI;

// The floating stick: the pad base appears under a finger that goes down off
// the UI, the knob follows the finger within PAD_RADIUS, and the pad hides
// when the finger lifts. Each change goes on the bus as the knob's offset
// over the radius, so the vector's length lies in [0, 1].
class VirtualPadUISystem : public Orvane::AGameSystem {
public:
    static constexpr float PAD_RADIUS = 100.0f;

    explicit VirtualPadUISystem(VirtualPadUI* virtualPadUI);
    ~VirtualPadUISystem() override;

    // Taken once: a later change of the screen size is not followed.
    const glm::vec2 HALF_OF_SCREENSIZE;

    void SetupEvents() override;

    void SetVirtualPad(glm::vec3 touchPos);
    void MoveVirtualPad(glm::vec3 touchPos);
    void RemoveVirtualPad(glm::vec3 touchPos);

    glm::vec2 GetPosRatio() const;

private:
    VirtualPadUI* virtualPadUI;
    // Anchored positions: the base's from the screen centre, the knob's from the base's centre.
    Halden::RectTransform* paddleRect_;
    Halden::RectTransform* stickRect_;
};

}  // namespace Ploma
