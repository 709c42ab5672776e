/*
 * Drives each plot border's animator through one integer parameter. Spawning applies the border's
 * authored or preset initial mode, while the two plot events reach the border through the plot's
 * sowable points and set a later mode. PlayAnimation is the single place that writes the
 * parameter.
 */
#include "game/field/PlotBorderSystem.hpp"

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/records/BuyablePlot.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Check.hpp"

namespace Ploma {

void PlotBorderSystem::SetupEvents() {
    int_mode = Halden::Animator::StringToHash("int_mode");
    gameEvent->onSpawnedEntity.Subscribe<&PlotBorderSystem::OnSpawnedEntity>(this);
    gameEvent->OnRemovePlotBorder.Subscribe<&PlotBorderSystem::OnRemovePlotBorder>(this);
    gameEvent->OnBuyPlot.Subscribe<&PlotBorderSystem::OnBuyPlot>(this);
}

void PlotBorderSystem::PlayAnimation(PlotBorderComponent& border,
                                     PlotBorderComponent::AnimationMode mode) const {
    Halden::Check(border.animator != nullptr, "PlotBorderComponent: no animator is set");
    // The enum's number itself goes to the animator, ForSale as 1 for example, so renumbering the
    // modes would break the authored transitions.
    border.animator->SetInteger(int_mode, static_cast<int>(mode));
}

void PlotBorderSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (auto* border = entity->GetComponent<PlotBorderComponent>()) {
        border->ResetRuntimeData();
        PlayAnimation(*border, border->initialAnimation);
    }
}

void PlotBorderSystem::OnRemovePlotBorder(BuyablePlot* plot) {
    // Any link of the chain may be null, and a plot without a border is simply skipped.
    if (plot != nullptr && plot->sowablePoints != nullptr && plot->sowablePoints->plotBorder != nullptr) {
        // Nothing is destroyed on this event; the border only changes its mode.
        PlayAnimation(*plot->sowablePoints->plotBorder, PlotBorderComponent::AnimationMode::ForSale);
    }
}

void PlotBorderSystem::OnBuyPlot(BuyablePlot* plot) {
    if (plot != nullptr && plot->sowablePoints != nullptr && plot->sowablePoints->plotBorder != nullptr) {
        PlayAnimation(*plot->sowablePoints->plotBorder, PlotBorderComponent::AnimationMode::FlyAway);
    }
}

}  // namespace Ploma
