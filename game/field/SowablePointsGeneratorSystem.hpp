#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "platform/base/StateProviders.hpp"

namespace Ploma {

class SowablePointsGeneratorComponent;

// Builds the field in its set-up step: the arranger makes, lays out and
// reorders the plots; each plot gets its crop kind (plot n: template n
// modulo the list), its price (Price + step * (n - 1)) and its state from the
// level's bought count (owned below it, for sale at it), and is announced.
// The records land in currentBuyablePlots, in plot order.
class SowablePointsGeneratorSystem : public Orvane::AGameSystem {
public:
    explicit SowablePointsGeneratorSystem(SowablePointsGeneratorComponent* generator);
    ~SowablePointsGeneratorSystem() override;

    void SetupEvents() override;

private:
    void SetupPlot(Orvane::Entity* entity, std::int32_t plotIndex, std::int32_t boughtCount);

    // "plots" in the run's state snapshot, in plot order.
    void ReportState(nlohmann::json& snapshot) const;

    SowablePointsGeneratorComponent* generator_;
    Halden::StateProviders::Registration stateProvider_;
};

}  // namespace Ploma
