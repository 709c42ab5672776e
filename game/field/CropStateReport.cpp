/*
 * Fills the crop part of a JSON snapshot from two sources: the crops standing in the field are
 * counted through the entity manager, while sown and harvested numbers come from the CropSystem
 * found in the master. Both are merged per kind by name through KindEntry. Without a crop system
 * the snapshot is left untouched; the collector and the working areas depend on which vehicles and
 * components are there.
 */
#include "game/field/CropStateReport.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/field/CropGroup.hpp"
#include "game/field/CropSystem.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/SowerPointComponent.hpp"

namespace Ploma {
namespace {

using nlohmann::json;

// The snapshot is taken every other frame, so its parts are built member by
// member: a nested initializer list copies every value again.
json Pair(float a, float b) {
    json pair = json::array();
    pair.push_back(a);
    pair.push_back(b);
    return pair;
}

json MinMax(glm::vec2 lower, glm::vec2 upper) {
    json box = json::object();
    box["min"] = Pair(lower.x, lower.y);
    box["max"] = Pair(upper.x, upper.y);
    return box;
}

json Rectangle(const GeneralClasses::RectArea& area) {
    const auto [lower, upper] = area.SortedMinMax();
    return MinMax(lower, upper);
}

// Crops without a kind are reported together under "none".
std::string NameOf(const CropData* kind) {
    return kind != nullptr ? kind->CropName() : std::string("none");
}

// Looking up a new name inserts a null, which marks the first visit. Zeroing all five counts then
// gives each kind the same members, even if only one of the two sources knows it.
json& KindEntry(json& kinds, const CropData* kind) {
    json& entry = kinds[NameOf(kind)];
    if (entry.is_null()) {
        for (const char* count : {"planted", "growing", "grown", "sown", "harvested"}) {
            entry[count] = 0;
        }
    }
    return entry;
}

// Returns the first system of the right type, or null when the master has none.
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
    // hundreds of crops.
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
        // planted is still 0 at the first crop, which therefore seeds the box. Otherwise the
        // starting zeros would pull the origin in: a lone crop at (10, 12) gives min and max of
        // (10, 12).
        lower = planted == 0 ? at : glm::min(lower, at);
        upper = planted == 0 ? at : glm::max(upper, at);
        auto count = std::find_if(counts.begin(), counts.end(),
                                  [&](const Count& c) { return c.kind == crop.cropData; });
        if (count == counts.end()) {
            // insert returns an iterator to the new element, so count stays usable even if the
            // vector has to move its storage.
            count = counts.insert(counts.end(), {crop.cropData, 0, 0});
        }
        ++planted;
        ++count->planted;
        // A crop counts as grown once it can be harvested; the rest are reported as growing.
        const int isGrown = crop.isCroppable ? 1 : 0;
        grown += isGrown;
        count->grown += isGrown;
    });
    json kinds = json::object();
    for (const Count& count : counts) {
        json& entry = KindEntry(kinds, count.kind);
        // Added rather than assigned, because counts are kept per kind object but entries per
        // name: two kinds of the same name with 3 and 2 crops give 5.
        entry["planted"] = entry["planted"].get<int>() + count.planted;
        entry["growing"] = entry["growing"].get<int>() + count.planted - count.grown;
        entry["grown"] = entry["grown"].get<int>() + count.grown;
    }
    // A kind whose crops have all been cut appears only in the tallies; its entry is then created
    // here with planted at 0.
    for (const CropSystem::KindTally& tally : system->kinds()) {
        json& entry = KindEntry(kinds, tally.cropData);
        entry["sown"] = tally.sown;
        entry["harvested"] = tally.harvested;
    }
    json& crops = snapshot["crops"];
    // Starts from an empty object, so an "area" from an earlier report does not linger once the
    // field is empty.
    crops = json::object();
    crops["planted"] = planted;
    crops["growing"] = planted - grown;
    crops["grown"] = grown;
    crops["sownTotal"] = system->sownTotal();
    crops["harvestedTotal"] = system->harvestedTotal();
    crops["kinds"] = std::move(kinds);
    // An empty field has no rectangle, so readers must expect "area" to be absent.
    if (planted > 0) {
        // Where the crops stand: the smallest ground rectangle holding them all.
        crops["area"] = MinMax(lower, upper);
    }

    // Without a harvester or its collector, "collector" is neither written nor cleared.
    if (harvester != nullptr) {
        if (const auto* collector = harvester->GetComponent<HarvestCollectorComponent>()) {
            json& held = snapshot["collector"];
            held = json::object();
            held["count"] = collector->HarvestedCropsSum();
            held["capacity"] = collector->maxCropCount;
        }
    }
    // Unlike the collector, this is written even when empty, so a missing vehicle or component
    // shows as a missing member and replaces earlier areas.
    json areas = json::object();
    if (driven != nullptr) {
        if (const auto* sower = driven->GetComponent<SowerPointComponent>()) {
            areas["sowing"] = Rectangle(sower->rectArea);
        }
        if (const auto* cropper = driven->GetComponent<CropperComponent>()) {
            areas["harvesting"] = Rectangle(cropper->rectArea);
        }
    }
    snapshot["workingAreas"] = std::move(areas);
}

}  // namespace Ploma
