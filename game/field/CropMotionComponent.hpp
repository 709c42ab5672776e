#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/ecs/IComponent.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/scene/Fwd.hpp"
#include "utility/halden/EaseUtility.hpp"

namespace Ploma {

// How a crop's model and shadow look as it grows, bounces when grown and
// is squashed by passing tractors. Scale only; growth itself is elsewhere.
class CropMotionComponent : public Orvane::IComponent {
public:
    // External Components
    Halden::Transform* model = nullptr;   // its local scale is animated
    Halden::Transform* shadow = nullptr;  // likewise

    // Properties
    // Reach of a tractor's squashing beyond its own radius.
    float effectRadiusOuter = 2.0f;
    // Within this the squash is at full strength.
    float effectRadiusInner = 0.5f;
    // The largest share of the height a squash takes away.
    float shrinkStrength = 0.33f;
    glm::vec3 fullyGrownScale{1.0f, 1.0f, 1.0f};
    glm::vec3 initialGrownScale{0.5f, 0.1f, 0.5f};
    glm::vec3 initialShadowGrownScale{0.25f, 1.0f, 0.25f};
    Halden::EventList onStartGrowing;
    Halden::EventList onFullyGrown;

    // Runtime Data
    // The shadow's size when grown: the template's, read at the first reset
    // only. Read again later, a crop reused after being harvested mid-bounce
    // would take its shrunken shadow as the full size and shrink further.
    glm::vec3 fullyShadowGrownScale{1.0f, 1.0f, 1.0f};
    glm::vec3 currentShadowScale{0.25f, 1.0f, 0.25f};
    glm::vec3 currentScale{0.5f, 0.1f, 0.5f};
    bool hasShrinkedThisFrame = false;
    bool isDoingBounceAnimation = false;
    float bounceAnimationTime = 0.0f;
    Kitrell::HaldenUti::EaseUtility::Ease bounceEase;

    // The model's ground position (x, z).
    glm::vec2 ModelPos() const;
    // The same, read once after each reset: a planted crop stays where it
    // was put, and the squash test asks every frame.
    glm::vec2 PlantedModelPos();

    void ResetRuntimeData();
    // Set the model's or the shadow's local scale when it differs from what
    // was set last (since the last reset): most grown crops keep their size
    // from frame to frame, and then neither transform is read or written.
    void ShowModelScale(const glm::vec3& scale);
    void ShowShadowScale(const glm::vec3& scale);

    static void RegisterType();

private:
    bool modelScaleShown_ = false;
    bool shadowScaleShown_ = false;
    glm::vec3 modelScale_{0.0f};
    glm::vec3 shadowScale_{0.0f};
    bool hasFullyShadowGrownScale_ = false;
    bool hasPlantedModelPos_ = false;
    glm::vec2 plantedModelPos_{0.0f};
};

}  // namespace Ploma
