/*
 * Adds a reordering step to the grid build: after the base class has filled and placed the cells,
 * chosen pairs trade places in the child order. SwitchedOrder works out the new order from numbers
 * alone, and SwitchChildrenOrder applies it to the siblings, to targets and to the names.
 * Positions are not recomputed, so the objects stay where they are and only their sequence
 * changes.
 */
#include "game/field/PositionsArranger_SowablePointsGroups.hpp"

#include <numeric>

#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

PositionsArranger_SowablePointsGroups::~PositionsArranger_SowablePointsGroups() = default;

void PositionsArranger_SowablePointsGroups::InstantiateTargetBlueprints() {
    // The qualified call runs the base version, which also fills targets; the reordering needs
    // that list.
    PositionsArranger::InstantiateTargetBlueprints();
    SwitchChildrenOrder();
}

void PositionsArranger_SowablePointsGroups::AutoSet() {
    InstantiateTargetBlueprints();
}

std::vector<std::int32_t> PositionsArranger_SowablePointsGroups::SwitchedOrder(
    std::int32_t count, std::int32_t startIndex, std::int32_t everyIndex, std::int32_t switchWithEveryIndex) {
    std::vector<std::int32_t> order(static_cast<std::size_t>(std::max(count, 0)));
    // Starts as the identity, so an index that no pair touches keeps its place.
    std::iota(order.begin(), order.end(), 0);
    if (everyIndex <= 0) {
        return order;  // refused at load; nothing to swap by
    }
    for (std::int32_t i = std::max(startIndex, 0); i < count; ++i) {
        // Multiples are counted from 0, not from startIndex, which only sets where the search
        // begins. With startIndex 4 and everyIndex 3, the first match is 6.
        if (i % everyIndex != 0) {
            continue;
        }
        // With count 6, startIndex 0, everyIndex 3 and switchWithEveryIndex 2, i = 0 gives j = -1
        // and is skipped, while i = 3 gives j = 2. The result is 0, 1, 3, 2, 4, 5. Equal values of
        // everyIndex and switchWithEveryIndex give j = i and change nothing.
        const std::int32_t j = i + switchWithEveryIndex - everyIndex;
        if (j < 0 || j >= count) {
            continue;
        }
        order[static_cast<std::size_t>(j)] = i;
        order[static_cast<std::size_t>(i)] = j;
    }
    return order;
}

void PositionsArranger_SowablePointsGroups::SwitchChildrenOrder() {
    // Works from the current list, so calling it again without a rebuild would apply the exchange
    // to the already switched order.
    const std::vector<std::int32_t> order =
        SwitchedOrder(static_cast<std::int32_t>(targets.size()), childOrderStartIndex, childOrderEveryIndex,
                      childOrderSwitchWithEveryIndex);
    std::vector<Halden::Transform*> switched;
    switched.reserve(targets.size());
    for (const std::int32_t old : order) {
        // order[k] is the old index of the target that moves to place k.
        switched.push_back(targets[static_cast<std::size_t>(old)]);
    }
    // The sibling order follows the list: the targets are the children.
    Halden::Transform& self = sceneObject()->transform();
    // Goes from the front, so each index is settled before the next. A target that hangs under
    // another parent is left where it is.
    for (std::size_t k = 0; k < switched.size(); ++k) {
        if (switched[k]->parent() == &self) {
            switched[k]->SetSiblingIndex(static_cast<int>(k));
        }
    }
    targets = std::move(switched);
    // The base class named the cells in creation order; renaming makes the names run "1", "2" and
    // so on in the new sibling order.
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        self.GetChild(i)->sceneObject()->SetName(std::to_string(i + 1));
    }
}

void PositionsArranger_SowablePointsGroups::RegisterType() {
    auto builder =
        Halden::TypeRegistry::Instance().Register<PositionsArranger_SowablePointsGroups, Halden::Component>(
            "PositionsArranger_SowablePointsGroups");
    RegisterArrangerFields(builder);
    builder.Field("childOrderStartIndex", &PositionsArranger_SowablePointsGroups::childOrderStartIndex)
        .Field("childOrderEveryIndex", &PositionsArranger_SowablePointsGroups::childOrderEveryIndex)
        .Field("childOrderSwitchWithEveryIndex",
               &PositionsArranger_SowablePointsGroups::childOrderSwitchWithEveryIndex)
        .Validate([](const PositionsArranger_SowablePointsGroups& arranger) {
            std::string problem = ArrangerProblem(arranger);
            // The grid's own problem is reported first, and the step is checked only when the grid
            // is accepted.
            if (problem.empty() && arranger.childOrderEveryIndex <= 0) {
                problem = "childOrderEveryIndex must be 1 or more, found " +
                          std::to_string(arranger.childOrderEveryIndex);
            }
            return problem;
        });
}

}  // namespace Ploma
