#pragma once
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "framework/ecs/Fwd.hpp"
#include "platform/reflect/Asset.hpp"

namespace Halden {
class Texture;
}  // namespace Halden

namespace Ploma {

// One crop kind: what the sower plants, how long it grows, what it sells for
// and how it looks in crates, effects and on its plot's border. Authored,
// read-only in play.
class CropData : public Halden::Asset {
public:
    const std::string& CropName() const { return cropName; }
    Orvane::EntityComponent* Blueprint() const { return blueprint; }
    float NearRadius() const { return nearRadius; }
    float GrowDuration() const { return growDuration; }
    std::int32_t FillCountPerCrate() const { return fillCountPerCrate; }
    Orvane::EntityComponent* HarvestedCropModel() const { return harvestedCropModel; }
    const glm::vec4& CrateColor() const { return crateColor; }
    Orvane::EntityComponent* HarvestBurstVFX() const { return harvestBurstVFX; }
    Orvane::EntityComponent* HarvestConstantVFX() const { return harvestConstantVFX; }
    const glm::vec4& MeterColor() const { return meterColor; }
    const Halden::Texture* Icon() const { return icon; }

    // Transaction Properties: money per harvested unit when sold.
    std::int32_t price = 100;

    static void RegisterType();

private:
    std::string cropName;
    // The crop entity the sower spawns.
    Orvane::EntityComponent* blueprint = nullptr;
    // Harvesting Properties
    // Ground distance within which a cropper counts as near (world units).
    float nearRadius = 5.0f;
    // Seconds from sowing to full growth.
    float growDuration = 3.0f;
    // Harvested units that fill one crate on the trailer.
    std::int32_t fillCountPerCrate = 5;
    // Appearance
    // The crate spawned on the trailer for this kind.
    Orvane::EntityComponent* harvestedCropModel = nullptr;
    glm::vec4 crateColor{1.0f, 1.0f, 1.0f, 1.0f};
    // VFX
    Orvane::EntityComponent* harvestBurstVFX = nullptr;
    Orvane::EntityComponent* harvestConstantVFX = nullptr;
    // UI
    glm::vec4 meterColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // Shown on the plot border.
    const Halden::Texture* icon = nullptr;
};

}  // namespace Ploma
