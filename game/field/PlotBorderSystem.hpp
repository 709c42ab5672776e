#pragma once
#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "game/field/PlotBorderComponent.hpp"

namespace Ploma {

class BuyablePlot;

// Plays the plot borders' modes on their animators ("int_mode"): the
// initial mode when a border is spawned, for sale when the next plot is
// offered, fly away when a plot is bought. Modes only move forward.
class PlotBorderSystem : public Orvane::AGameSystem {
public:
    PlotBorderSystem() = default;

    void SetupEvents() override;

    void PlayAnimation(PlotBorderComponent& border, PlotBorderComponent::AnimationMode mode) const;

private:
    void OnSpawnedEntity(Orvane::Entity* entity);
    void OnRemovePlotBorder(BuyablePlot* plot);
    void OnBuyPlot(BuyablePlot* plot);

    int int_mode = 0;
};

}  // namespace Ploma
