#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>

#include "framework/systems/AGameSystem.hpp"
#include "platform/base/StateProviders.hpp"

namespace Halden {
class Canvas;
class RectTransform;
}  // namespace Halden

namespace Ploma {

class VirtualPadUI;

// The floating stick: the pad base appears under a finger that goes down off
// the UI, the knob follows the finger within PAD_RADIUS, and the pad hides
// when the finger lifts. Each change goes on the bus as the knob's offset
// over the radius, so the vector's length lies in [0, 1]. Positions and the
// radius are in the pad canvas's units: touches arrive in screen pixels and
// are converted, so the pad has one physical size on every screen.
class VirtualPadUISystem : public Orvane::AGameSystem {
public:
    static constexpr float PAD_RADIUS = 100.0f;

    explicit VirtualPadUISystem(VirtualPadUI* virtualPadUI);
    ~VirtualPadUISystem() override;

    // In canvas units, taken once: a later change of the screen size is not followed.
    const glm::vec2 HALF_OF_SCREENSIZE;

    void SetupEvents() override;

    void SetVirtualPad(glm::vec3 touchPos);
    void MoveVirtualPad(glm::vec3 touchPos);
    void RemoveVirtualPad(glm::vec3 touchPos);

    glm::vec2 GetPosRatio() const;
    // "pad" in the state snapshot: shown, and the base's centre and size in screen pixels.
    void ReportState(nlohmann::json& snapshot) const;

private:
    // A touch's position in the pad canvas's units.
    glm::vec2 ToCanvas(glm::vec3 touchPos) const;

    VirtualPadUI* virtualPadUI;
    // Anchored positions: the base's from the screen centre, the knob's from the base's centre.
    Halden::RectTransform* paddleRect_;
    Halden::RectTransform* stickRect_;
    // The canvas the pad is drawn on; none: screen pixels.
    Halden::Canvas* canvas_;
    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
