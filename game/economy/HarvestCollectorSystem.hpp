#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CropComponent;
class CropData;
class CropperComponent;
class HarvestCollectorComponent;
class HarvestSellUIComponent;
class HarvestStat;
class UpgradeReceiverComponent;

// Tallies each harvested crop in the harvesting vehicle's collector against
// the capacity of its harvest stat, and keeps the collector's label over
// the vehicle: count over capacity, red and shaking once full. The crops'
// harvest side reads the tally to stop at capacity; the collector itself
// refuses nothing.
class HarvestCollectorSystem : public Orvane::AGameSystem {
public:
    HarvestCollectorSystem() = default;

    void SetupEvents() override;

    void AddCrop(HarvestCollectorComponent& collector, CropData* cropData);
    void Empty(HarvestCollectorComponent& collector);
    void UpdateUI(HarvestCollectorComponent& collector) const;
    void UpdateByStat(HarvestCollectorComponent& collector, const HarvestStat& stat);
    void PlayBeatUIAnimation(HarvestCollectorComponent& collector) const;
    void PlayShakeUIAnimation(HarvestCollectorComponent& collector) const;
    void ShowUI(HarvestCollectorComponent& collector) const;
    void HideUI(HarvestCollectorComponent& collector) const;

    // "15 / <size=23.76>15": the count, then the capacity at two thirds of
    // the label's font size. The size is written with "." whatever the
    // locale, so the tag stays valid.
    static std::string LabelText(std::int32_t count, float fontSize, std::int32_t capacity);
    static constexpr std::size_t LABEL_TEXT_CAPACITY = 64;
    // The same into `out`, without allocating; answers the length.
    static std::size_t WriteLabelText(std::int32_t count, float fontSize, std::int32_t capacity,
                                      std::span<char, LABEL_TEXT_CAPACITY> out);

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnHarvestCrop(CropComponent* crop, CropperComponent* cropper);
    void OnCarSwitchInto(Orvane::Entity* entity);
    void OnCarSwitchOutOf(Orvane::Entity* entity);
    void OnCameraTargetIsChanged(Halden::Transform* oldTarget, Halden::Transform* newTarget);
    void OnUpgradeReceiverUpdated(UpgradeReceiverComponent* receiver);
    void OnEmptyHarvestCollector(HarvestCollectorComponent* collector, HarvestSellUIComponent* seller);

    int boo_show = 0;
    int tri_beat = 0;
    int tri_shake = 0;
};

}  // namespace Ploma
