#include "game/field/CropStateReport.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/economy/HarvestCollectorComponent.hpp"
#include "game/field/CropData.hpp"
#include "game/field/CropGroup.hpp"
#include "game/field/CropSystem.hpp"
#include "game/field/CropperComponent.hpp"
#include "game/field/SowerPointComponent.hpp"

namespace Ploma {
namespace {

using nlohmann::json;

json Rectangle(const GeneralClasses::RectArea& area) {
    const auto [lower, upper] = area.SortedMinMax();
    return {{"min", {lower.x, lower.y}}, {"max", {upper.x, upper.y}}};
}

std::string NameOf(const CropData* kind) {
    return kind != nullptr ? kind->CropName() : std::string("none");
}

json& KindEntry(json& kinds, const CropData* kind) {
    json& entry = kinds[NameOf(kind)];
    if (entry.is_null()) {
        entry = {{"planted", 0}, {"growing", 0}, {"grown", 0}, {"sown", 0}, {"harvested", 0}};
    }
    return entry;
}

const CropSystem* FindCropSystem(const Orvane::MasterSystem& master) {
    for (std::int32_t i = 0; i < master.systemsCount(); ++i) {
        if (const auto* crops = dynamic_cast<const CropSystem*>(master.GetSystem(i))) {
            return crops;
        }
    }
    return nullptr;
}

}  // namespace

void ReportCropState(const Orvane::MasterSystem& master, const Orvane::Entity* driven,
                     const Orvane::Entity* harvester, json& snapshot) {
    const CropSystem* system = FindCropSystem(master);
    if (system == nullptr) {
        return;
    }
    // Counted per kind first and written once per kind: a full field holds
    // hundreds of crops and the snapshot is taken every other frame.
    struct Count {
        const CropData* kind;
        int planted;
        int grown;
    };
    std::vector<Count> counts;
    int planted = 0;
    int grown = 0;
    glm::vec2 lower(0.0f);
    glm::vec2 upper(0.0f);
    master.entityManager()->Foreach<CropGroup>([&](CropGroup& group) {
        const CropComponent& crop = *group.data1;
        const glm::vec2 at = crop.Pos();
        lower = planted == 0 ? at : glm::min(lower, at);
        upper = planted == 0 ? at : glm::max(upper, at);
        auto count = std::find_if(counts.begin(), counts.end(),
                                  [&](const Count& c) { return c.kind == crop.cropData; });
        if (count == counts.end()) {
            count = counts.insert(counts.end(), {crop.cropData, 0, 0});
        }
        ++planted;
        ++count->planted;
        const int isGrown = crop.isCroppable ? 1 : 0;
        grown += isGrown;
        count->grown += isGrown;
    });
    json kinds = json::object();
    for (const Count& count : counts) {
        json& entry = KindEntry(kinds, count.kind);
        entry["planted"] = entry["planted"].get<int>() + count.planted;
        entry["growing"] = entry["growing"].get<int>() + count.planted - count.grown;
        entry["grown"] = entry["grown"].get<int>() + count.grown;
    }
    for (const CropSystem::KindTally& tally : system->kinds()) {
        json& entry = KindEntry(kinds, tally.cropData);
        entry["sown"] = tally.sown;
        entry["harvested"] = tally.harvested;
    }
    snapshot["crops"] = {{"planted", planted},
                         {"growing", planted - grown},
                         {"grown", grown},
                         {"sownTotal", system->sownTotal()},
                         {"harvestedTotal", system->harvestedTotal()},
                         {"kinds", kinds}};
    if (planted > 0) {
        // Where the crops stand: the smallest ground rectangle holding them all.
        snapshot["crops"]["area"] = {{"min", {lower.x, lower.y}}, {"max", {upper.x, upper.y}}};
    }

    if (harvester != nullptr) {
        if (const auto* collector = harvester->GetComponent<HarvestCollectorComponent>()) {
            snapshot["collector"] = {{"count", collector->HarvestedCropsSum()},
                                     {"capacity", collector->maxCropCount}};
        }
    }
    json areas = json::object();
    if (driven != nullptr) {
        if (const auto* sower = driven->GetComponent<SowerPointComponent>()) {
            areas["sowing"] = Rectangle(sower->rectArea);
        }
        if (const auto* cropper = driven->GetComponent<CropperComponent>()) {
            areas["harvesting"] = Rectangle(cropper->rectArea);
        }
    }
    snapshot["workingAreas"] = areas;
}

}  // namespace Ploma
