/*
 * Spawns a pooled puff where a crop is sown and plays the crop's own particle system when it has
 * fully grown. SetupEvents finds the shared parent object and subscribes the three handlers; the
 * sow handler relies on the parent found there. Crops without effects pass through silently.
 */
#include "game/field/CropVFXSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/field/CropGrowComponent.hpp"
#include "game/field/CropVFXComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Ploma {

void CropVFXSystem::SetupEvents() {
    Halden::Scene* scene = Halden::Scene::Current();
    Halden::SceneObject* parent = scene != nullptr ? scene->Find(VFX_PARENT) : nullptr;
    Halden::Check(parent != nullptr, "CropVFXSystem: the scene has no object named \"VFX_Parent\"");
    vfxParent = &parent->transform();
    gameEvent->onSpawnedEntity.Subscribe<&CropVFXSystem::OnSpawnedEntity>(this);
    gameEvent->OnSow.Subscribe<&CropVFXSystem::OnSow>(this);
    gameEvent->OnCropIsFullyGrown.Subscribe<&CropVFXSystem::OnCropIsFullyGrown>(this);
}

void CropVFXSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (CropVFXComponent* vfx = entity->GetComponent<CropVFXComponent>()) {
        vfx->ResetRuntimeData();
    }
}

void CropVFXSystem::OnSow(SowerPointComponent* sower, CropComponent* crop) {
    (void)sower;
    const CropVFXComponent* vfx = crop->owner()->GetComponent<CropVFXComponent>();
    // Both the component and its blueprint are optional: a crop lacking either is still sown, just
    // without a puff.
    if (vfx == nullptr || vfx->sowedVFXBlueprint == nullptr) {
        return;
    }
    Orvane::Entity* puff = gameFunction->onSpawnEntityFromPool(vfx->sowedVFXBlueprint);
    if (puff == nullptr) {
        return;  // the pool has said why
    }
    gameEvent->onSpawnedEntity(puff);
    puff->transform->SetPosition(crop->owner()->transform->position());
    // The puff hangs under the scene's shared effects parent and not under the crop, so a crop
    // that is moved or switched off later does not take the puff with it.
    puff->transform->SetParent(vfxParent, true);
}

void CropVFXSystem::OnCropIsFullyGrown(CropGrowComponent* grow) {
    const CropVFXComponent* vfx = grow->owner()->GetComponent<CropVFXComponent>();
    if (vfx != nullptr && vfx->fullyGrownVFX != nullptr) {
        vfx->fullyGrownVFX->Play();
    }
}

}  // namespace Ploma
