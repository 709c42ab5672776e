#pragma once
#include <cstdint>
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"
#include "game/records/CropCount.hpp"

namespace Ploma {

class HarvestStat;
class HarvestCollectorUIComponent;

// What a harvesting vehicle has harvested since its last sale, per crop
// kind, held against its capacity.
class HarvestCollectorComponent : public Orvane::IComponent {
public:
    // Properties
    HarvestStat* harvestStat = nullptr;  // capacity source at spawn; may be unset
    // External Components
    Orvane::EntityComponent* uiComponent = nullptr;  // the collector's label; may be unset

    // Runtime Data
    std::int32_t maxCropCount = 0;
    // One entry per kind, in order of first harvest.
    std::vector<GeneralClasses::CropCount> harvestedCrops;
    HarvestCollectorUIComponent* ui = nullptr;

    std::int32_t HarvestedCropsSum() const;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
