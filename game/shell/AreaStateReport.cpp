/*
 * Adds the places of the switch areas, the selling area and the upgrade area to a JSON snapshot.
 * The switch areas are gathered by walking the entities of the bump group; the other two are read
 * from components on the one entity passed in. Nothing in the scene is changed.
 */
#include "game/shell/AreaStateReport.hpp"

#include <nlohmann/json.hpp>

#include "framework/ecs/Entity.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "game/vehicles/CarSwitchAreaBumpGroup.hpp"
#include "game/vehicles/ProxyCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

void ReportAreaState(const Orvane::MasterSystem& master, const Orvane::Entity* sellUi,
                     nlohmann::json& snapshot) {
    nlohmann::json areas = nlohmann::json::array();
    master.entityManager()->Foreach<CarSwitchAreaBumpGroup>([&areas](CarSwitchAreaBumpGroup& group) {
        const CarSwitchAreaBumpComponent& area = *group.data1;
        // An area without a switch collider has no bump to report and is left out of the list.
        if (area.switchCol == nullptr) {
            return;
        }
        const glm::vec3 bump = area.switchCol->sceneObject()->transform().position();
        const glm::vec3 parking = area.owner()->transform->position();
        const auto* collider = area.switchCol->sceneObject()->GetComponent<Halden::Collider>();
        // Height is dropped: a bump at (3, 0.5, -7) is written as [3, -7]. Two numbers in braces
        // become a JSON array, while a list of pairs that each start with a string becomes an
        // object.
        areas.push_back({{"bump", {bump.x, bump.z}},
                         {"parking", {parking.x, parking.z}},
                         {"armed", collider != nullptr && collider->enabled()}});
    });
    // Written even when no area was found, so a reader gets an empty array and not a missing key.
    snapshot["switchAreas"] = std::move(areas);
    if (sellUi != nullptr) {
        if (const auto* sell = sellUi->GetComponent<HarvestSellUIComponent>();
            sell != nullptr && sell->activationArea.min != nullptr && sell->activationArea.max != nullptr) {
            // Both corners are tested before they are sorted. The result is two-dimensional, and
            // its y holds the world's z. If a corner is missing, the key is not written.
            const auto [lower, upper] = sell->activationArea.SortedMinMax();
            snapshot["sellArea"] = {{"min", {lower.x, lower.y}}, {"max", {upper.x, upper.y}}};
        }
        if (const auto* upgrade = sellUi->GetComponent<UpgradeUIComponent>();
            upgrade != nullptr && upgrade->activationArea.min != nullptr &&
            upgrade->activationArea.max != nullptr) {
            const auto [lower, upper] = upgrade->activationArea.SortedMinMax();
            snapshot["upgradeArea"] = {{"min", {lower.x, lower.y}}, {"max", {upper.x, upper.y}}};
        }
    }
}

}  // namespace Ploma
