#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/records/PositionsArranger.hpp"

namespace Ploma {

// The field's plot arranger: after laying the plots out it swaps pairs of
// them in the list and in the sibling order (their places stay), so that the
// plots are bought in a friendlier order. With the defaults and three
// columns each row goes middle, first, third.
class PositionsArranger_SowablePointsGroups
    : public Halden::ComponentBase<PositionsArranger_SowablePointsGroups, PositionsArranger> {
public:
    PositionsArranger_SowablePointsGroups() = default;
    PositionsArranger_SowablePointsGroups(const PositionsArranger_SowablePointsGroups&) = default;
    PositionsArranger_SowablePointsGroups& operator=(const PositionsArranger_SowablePointsGroups&) = delete;
    ~PositionsArranger_SowablePointsGroups() override;

    // Child Order
    std::int32_t childOrderStartIndex = 0;
    // An index i is swapped when it is a multiple of this (must be above 0).
    std::int32_t childOrderEveryIndex = 3;
    // ... with i + (this - childOrderEveryIndex).
    std::int32_t childOrderSwitchWithEveryIndex = 4;

    void InstantiateTargetBlueprints() override;
    // Swaps the pairs, reading both members of every pair from the order
    // before the switch, then renames the children "1", "2", ... by their
    // new sibling order. A partner past the end leaves its index in place.
    void SwitchChildrenOrder();
    void AutoSet();

    // order[k] = the old index of the entry that ends up at k (shared with
    // the arrange tool).
    static std::vector<std::int32_t> SwitchedOrder(std::int32_t count, std::int32_t startIndex,
                                                   std::int32_t everyIndex,
                                                   std::int32_t switchWithEveryIndex);

    static void RegisterType();
};

}  // namespace Ploma
