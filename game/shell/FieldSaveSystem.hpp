#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/services/save/FieldSaveData.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CarSwitchAreaBumpSystem;
class CropComponent;
class CropData;
class CropperComponent;
class GameData;
class HarvestCollectorComponent;
class HarvestCollectorSystem;
class HarvestSellUIComponent;
class SowablePointsGeneratorComponent;
class SowerPointComponent;
class TrailerContainerSystem;
class TrailerOwnerSystem;

// Keeps what stands on the field across sessions: every crop (its plot and
// point, its kind and how long it has grown in game time), the harvester's
// load with its crates, and which tractor is driven and where it stands. The
// record (Orvane::FieldSaveData) is saved with every save of the progress,
// under its own key; at scene start it is put back if it fits the field
// exactly. A record that is damaged, of another level or names points the
// field does not have is set aside whole with one warning, and the field
// starts fresh: the progress is never touched.
//
// The record is kept up to date from the bus and the frame, never read from
// the scene when a save is asked for: the last save comes while the scene is
// torn down.
class FieldSaveSystem : public Orvane::AGameSystem, public Orvane::IUpdateSystem {
public:
    FieldSaveSystem(SowablePointsGeneratorComponent* field, GameData* gameData, Orvane::Entity* sower,
                    Orvane::Entity* harvester, HarvestCollectorSystem* collectors,
                    TrailerContainerSystem* trailers, TrailerOwnerSystem* trailerOwners,
                    CarSwitchAreaBumpSystem* switches);
    ~FieldSaveSystem() override;

    void SetupEvents() override;
    void Initialize() override;
    void OnUpdate(float deltaTime) override;

    // The record's text as the next save stores it.
    std::string_view Text();

private:
    void OnSow(SowerPointComponent* sower, CropComponent* crop);
    void OnHarvestCrop(CropComponent* crop, CropperComponent* cropper);
    void OnEmptyHarvestCollector(HarvestCollectorComponent* collector, HarvestSellUIComponent* seller);

    // Why `record` does not fit this field, or empty.
    std::string Misfit(const Orvane::FieldSaveData& record) const;
    void Restore(const Orvane::FieldSaveData& record);
    void SetAside(const std::string& why);
    CropData* KindNamed(std::string_view name) const;
    // The plot and point of a sowable point, or (-1, -1).
    std::pair<std::int32_t, std::int32_t> PlaceOf(const Halden::Transform* point) const;
    void TakeLoad();

    // Nothing here points into the scene but `crop`, which only tells the
    // harvested crop apart.
    struct Standing {
        const CropComponent* crop;
        const CropData* kind;  // an asset: it outlives the scene
        std::int32_t plot;
        std::int32_t point;
        double sownAt;  // game time; the growth is the time since, up to the kind's
    };

    SowablePointsGeneratorComponent* field_;
    GameData* gameData_;
    Orvane::Entity* sower_;
    Orvane::Entity* harvester_;
    HarvestCollectorSystem* collectors_;
    TrailerContainerSystem* trailers_;
    TrailerOwnerSystem* trailerOwners_;
    CarSwitchAreaBumpSystem* switches_;
    std::int32_t levelIndex_ = 0;
    std::string levelName_;
    double now_ = 0.0;  // game time since the scene started
    std::vector<Standing> standing_;
    Orvane::FieldSaveData record_;  // reused from save to save
    std::string text_;
};

}  // namespace Ploma
