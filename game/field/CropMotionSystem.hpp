#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"

namespace Ploma {

class CropGrowComponent;
class CropMotionComponent;
class CropMotionAffectorComponent;

// Scales every crop's model and shadow from its growth: in steps up to 90 %
// of the growth, then a pause, then an elastic bounce to full size; grown
// crops near a tractor are squashed down.
//
// Each frame the affector list is fetched once and every crop's motion
// advances once, however many affectors there are (none included).
class CropMotionSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    static constexpr float PAUSE_GROW_AT_RATIO = 0.9f;
    static constexpr float PAUSE_GROW_TARGET_SIZE = 0.66f;
    static constexpr float INITIAL_GROW_RATIO_OFFSET = 0.4f;
    static constexpr float BOUNCE_ANIMATION_DURATION = 1.0f;

    CropMotionSystem() = default;

    void SetupEvents() override;
    void OnUpdate(float deltaTime) override;

    // The share of the height one affector takes off the crop (0: out of
    // reach); the distance is from the affector's pivot, before its radius.
    static float Squash(const CropMotionComponent& crop, float distance, float affectorRadius);
    // The target scales for a growth ratio at or below the pause.
    static void ApplyGrowth(CropMotionComponent& crop, float ratio);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnCropGrow(CropGrowComponent* grow, float ratio);
    void OnCropIsFullyGrown(CropGrowComponent* grow);
    void UpdateCrop(CropMotionComponent& crop, float deltaTime);

    // This frame's affector positions and radii.
    std::vector<glm::vec2> affectorPositions_;
    std::vector<float> affectorRadii_;
};

}  // namespace Ploma
