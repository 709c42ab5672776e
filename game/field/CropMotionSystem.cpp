/*
 * Turns growth events into target scales and writes them to the crops' transforms in the update.
 * The event handlers change only the component's state; UpdateCrop then shows either the target
 * scale less a squash or the running bounce. Affector positions and radii are gathered into two
 * lists with matching indices before the crops are visited, and all crops of that frame share
 * them.
 */
#include "game/field/CropMotionSystem.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/field/CropGrowComponent.hpp"
#include "game/field/CropMotionAffectorComponent.hpp"
#include "game/field/CropMotionGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {
using Kitrell::HaldenUti::EaseUtility;

void CropMotionSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CropMotionSystem::OnSpawnedEntity>(this);
    gameEvent->OnCropGrow.Subscribe<&CropMotionSystem::OnCropGrow>(this);
    gameEvent->OnCropIsFullyGrown.Subscribe<&CropMotionSystem::OnCropIsFullyGrown>(this);
    // Two tractors in the game; room for more without a frame allocating.
    affectorPositions_.reserve(8);
    affectorRadii_.reserve(8);
}

void CropMotionSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (CropMotionComponent* motion = entity->GetComponent<CropMotionComponent>()) {
        motion->ResetRuntimeData();
    }
}

// With a full scale of 1, a ratio of 0 gives a height of 0.4 * 0.66 = 0.264 and a width of 0.66; a
// ratio of 0.9 gives 1.3 * 0.66 = 0.858 for both.
void CropMotionSystem::ApplyGrowth(CropMotionComponent& crop, float ratio) {
    const float r = ratio + INITIAL_GROW_RATIO_OFFSET;
    const float k = PAUSE_GROW_TARGET_SIZE;
    crop.currentShadowScale = crop.fullyShadowGrownScale * (r * k);
    crop.currentScale.y = r * k * crop.fullyGrownScale.y;
    // The crop stands wide from the start; only its height grows from low.
    auto wide = [r, k](float full) {
        const float v = r * k * full;
        // The lower limit is an absolute scale, not a share of full; above it the width grows with
        // the ratio, up to full.
        return v < PAUSE_GROW_TARGET_SIZE ? PAUSE_GROW_TARGET_SIZE : std::min(v, full);
    };
    crop.currentScale.x = wide(crop.fullyGrownScale.x);
    crop.currentScale.z = wide(crop.fullyGrownScale.z);
}

void CropMotionSystem::OnCropGrow(CropGrowComponent* grow, float ratio) {
    CropMotionComponent* motion = grow->owner()->GetComponent<CropMotionComponent>();
    // Past 0.9 the last targets stay until the fully grown event. A crop announced with ratio 1 at
    // spawn therefore gets no growth scale from here.
    if (motion == nullptr || ratio > PAUSE_GROW_AT_RATIO) {
        return;
    }
    ApplyGrowth(*motion, ratio);
}

void CropMotionSystem::OnCropIsFullyGrown(CropGrowComponent* grow) {
    CropMotionComponent* motion = grow->owner()->GetComponent<CropMotionComponent>();
    if (motion == nullptr) {
        return;
    }
    // The bounce time needs no zeroing here: the reset did it, and it advances only during a
    // bounce.
    motion->isDoingBounceAnimation = true;
    // Drops to a third of its last height, then springs up past full size and settles.
    motion->bounceEase = EaseUtility::OutElastic(0.0f, 0.33f * motion->currentScale.y,
                                                 BOUNCE_ANIMATION_DURATION, motion->fullyGrownScale.y);
    // Has to follow the ease, which starts from the last growth height: 0.858 gives a start of
    // about 0.28.
    motion->currentScale = motion->fullyGrownScale;
    motion->currentShadowScale = motion->fullyShadowGrownScale;
    motion->onFullyGrown.Invoke();
}

// With the default crop values and an affector radius of 1, a distance of 1.5 gives the full 0.33,
// and 2.5 gives a reach of (1.5 - 0.5) / 2 = 0.5 and so 0.165.
float CropMotionSystem::Squash(const CropMotionComponent& crop, float distance, float affectorRadius) {
    const float d = distance - affectorRadius;
    if (d > crop.effectRadiusOuter) {
        return 0.0f;
    }
    // Raising d to the inner radius keeps reach from going negative, which would squash by more
    // than shrinkStrength.
    const float reach =
        (std::max(d, crop.effectRadiusInner) - crop.effectRadiusInner) / crop.effectRadiusOuter;
    return std::max(crop.shrinkStrength * (1.0f - reach), 0.0f);
}

void CropMotionSystem::OnUpdate(float deltaTime) {
    affectorPositions_.clear();
    affectorRadii_.clear();
    for (const CropMotionAffectorComponent* affector : gameEvent->GetCropMotionAffectors()) {
        affectorPositions_.push_back(affector->Pos());
        affectorRadii_.push_back(affector->radius);
    }
    entityManager->Foreach<CropMotionGroup>(
        [this](CropMotionGroup& group, float dt) { UpdateCrop(*group.data1, dt); }, deltaTime);
}

void CropMotionSystem::UpdateCrop(CropMotionComponent& crop, float deltaTime) {
    crop.hasShrinkedThisFrame = false;
    if (!crop.isDoingBounceAnimation) {
        // The first affector in reach squashes; the others leave the crop alone this frame.
        float squash = 0.0f;
        // Low crops are left alone: with a full height of 1, squashing starts at a growth ratio of
        // about 0.6.
        if (crop.currentScale.y >= PAUSE_GROW_TARGET_SIZE && !affectorPositions_.empty()) {
            const glm::vec2 at = crop.PlantedModelPos();
            for (std::size_t i = 0; i < affectorPositions_.size(); ++i) {
                const float distance = glm::distance(at, affectorPositions_[i]);
                // The same limit as in Squash, tested here so that the search moves on to the next
                // affector when this one is too far away.
                if (distance - affectorRadii_[i] <= crop.effectRadiusOuter) {
                    crop.hasShrinkedThisFrame = true;
                    squash = Squash(crop, distance, affectorRadii_[i]);
                    break;
                }
            }
        }
        // Only the shown height is lowered. currentScale keeps the target, so the crop stands up
        // again once no affector is in reach.
        crop.ShowModelScale(
            {crop.currentScale.x, crop.currentScale.y * (1.0f - squash), crop.currentScale.z});
        crop.ShowShadowScale(crop.currentShadowScale);
        return;
    }
    crop.bounceAnimationTime += deltaTime;
    crop.ShowModelScale(
        {crop.currentScale.x, crop.bounceEase.Evaluate(crop.bounceAnimationTime), crop.currentScale.z});
    // The shadow is not written during the bounce; it keeps its last shown size until the next
    // update takes the branch above and shows the full one.
    if (crop.bounceAnimationTime > BOUNCE_ANIMATION_DURATION) {
        crop.isDoingBounceAnimation = false;
    }
}

}  // namespace Ploma
