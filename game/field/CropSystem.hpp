#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "game/field/CropGrid.hpp"
#include "game/records/CropComponent.hpp"

namespace Ploma {

class CropComponent;
class CropData;
class CropGrowComponent;
class CropperComponent;
class SowablePointsComponent;
class SowerPointComponent;

// The crops' own side: a crop becomes harvestable when fully grown; the
// driven cropper's near test and harvest go through the crops around it
// (in the entity manager's order), harvesting grown crops strictly inside
// its area while its collector has room. Keeps the field's running totals.
class CropSystem : public Orvane::AGameSystem {
public:
    // Sown and harvested since the scene started, per kind in order of first sowing.
    struct KindTally {
        const CropData* cropData = nullptr;
        std::int32_t sown = 0;
        std::int32_t harvested = 0;
    };

    CropSystem() = default;

    void SetupEvents() override;

    void Harvest(CropComponent& crop, CropperComponent& cropper);
    void Destroy(CropComponent& crop);
    void HandleCropperInCropNearRadius(CropComponent& crop, CropperComponent& cropper);
    static void SetCroppable(CropComponent& crop, bool flag) { crop.isCroppable = flag; }

    std::int32_t sownTotal() const { return sownTotal_; }
    std::int32_t harvestedTotal() const { return harvestedTotal_; }
    const std::vector<KindTally>& kinds() const { return kinds_; }

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnRemovedEntity(Orvane::Entity* entity);
    // Room in the grid for a crop on each of a plot's points.
    void ReserveFor(const SowablePointsComponent& plot);
    void OnCropIsFullyGrown(CropGrowComponent* grow);
    void OnSow(SowerPointComponent* sower, CropComponent* crop);
    void OnCropperMoved(CropperComponent* cropper);
    void OnCropperHarvesting(CropperComponent* cropper);
    KindTally& TallyOf(const CropData* cropData);

    CropGrid grid_;
    std::vector<CropComponent*> nearby_;  // reused by every question
    std::vector<glm::vec2> placesScratch_;
    float largestNearRadius_ = 0.0f;
    std::int32_t sownTotal_ = 0;
    std::int32_t harvestedTotal_ = 0;
    std::vector<KindTally> kinds_;
};

}  // namespace Ploma
