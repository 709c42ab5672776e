#pragma once
#include <glm/vec3.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CropComponent;
class CropData;
class CropperComponent;
class CropperVFXComponent;

// The cutter's effects from the crop kinds' templates, through the pool: a
// shredding effect at the cutter while crops are near, and a burst for each
// harvested crop (which restarts the shredding with the next near crop).
// The shredding ends when cropping stops or no crop is near any more.
class CropperVFXSystem : public Orvane::AGameSystem {
public:
    static constexpr const char* VFX_PARENT_NAME = "VFX_Parent";

    CropperVFXSystem() = default;

    void SetupEvents() override;

    void SetIsActive(CropperVFXComponent& vfx, bool active);
    void PlayShreddedWheatBurst(CropperVFXComponent& vfx, const CropData& crop, glm::vec3 position);
    void PlayShreddedWheatConstant(CropperVFXComponent& vfx, const CropData& crop);
    void StopShreddedWheatConstant(CropperVFXComponent& vfx);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnStartCropping(CropperComponent* cropper);
    void OnStopCropping(CropperComponent* cropper);
    void OnCropperInCropNearRadius(CropComponent* crop, CropperComponent* cropper);
    void OnCropperMoved(CropperComponent* cropper);
    void OnHarvestCrop(CropComponent* crop, CropperComponent* cropper);

    Halden::Transform* vfxParent = nullptr;
};

}  // namespace Ploma
