/*
 * Advances a growth clock per entity and reports it through game events. A spawn resets the clock
 * and announces a first ratio; each update then adds the frame time and announces again, until an
 * update finds the duration used up and marks the crop grown, after which the clock is left alone.
 */
#include "game/field/CropGrowSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/field/CropGrowGroup.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"

namespace Ploma {
namespace {

// A zero duration (a kind authored so, or a growing entity that is not a
// crop) would announce 0 / 0; such a crop counts as grown from the start.
float Ratio(const CropGrowComponent& grow) {
    return grow.growDuration > 0.0f ? grow.currentLifetime / grow.growDuration : 1.0f;
}

}  // namespace

void CropGrowSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CropGrowSystem::OnSpawnedEntity>(this);
    gameEvent->HasFullyGrownCrop.Answer<&CropGrowSystem::HasFullyGrownCrop>(this);
}

void CropGrowSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    CropGrowComponent* grow = nullptr;
    if (!entity->TryGetComponent(grow)) {
        return;
    }
    grow->ResetRuntimeData();
    // Without a crop or a kind, the duration left by the reset stands.
    if (const CropComponent* crop = entity->GetComponent<CropComponent>();
        crop != nullptr && crop->cropData) {
        grow->growDuration = crop->cropData->GrowDuration();
    }
    gameEvent->OnCropGrow(grow, Ratio(*grow));
}

void CropGrowSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<CropGrowGroup>(
        [this](CropGrowGroup& group, float dt) {
            CropGrowComponent& grow = *group.data1;
            if (grow.isFullyGrown) {
                return;
            }
            // The lifetime may pass the duration: from 0, with a duration of 1 and frames of 0.4,
            // the third update announces a ratio of 1.2 and the fourth marks the crop grown.
            if (grow.growDuration > grow.currentLifetime) {
                grow.currentLifetime += dt;
                gameEvent->OnCropGrow(&grow, Ratio(grow));
            } else {
                grow.isFullyGrown = true;
                gameEvent->OnCropIsFullyGrown(&grow);
            }
        },
        deltaTime);
}

bool CropGrowSystem::HasFullyGrownCrop() {
    bool found = false;
    entityManager->ForeachIf<CropGrowGroup>([&found](CropGrowGroup& group) {
        // Overwritten for each crop visited, so the walk has to end at the first grown one;
        // returning false asks for that.
        found = group.data1->isFullyGrown;
        return !found;
    });
    return found;
}

}  // namespace Ploma
