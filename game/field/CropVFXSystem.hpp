#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CropComponent;
class CropGrowComponent;
class SowerPointComponent;

// A puff from the pool where each crop is sown, and the crop's own sparkle
// when it is fully grown.
class CropVFXSystem : public Orvane::AGameSystem {
public:
    static constexpr const char* VFX_PARENT = "VFX_Parent";

    CropVFXSystem() = default;

    void SetupEvents() override;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnSow(SowerPointComponent* sower, CropComponent* crop);
    void OnCropIsFullyGrown(CropGrowComponent* grow);

    Halden::Transform* vfxParent = nullptr;
};

}  // namespace Ploma
