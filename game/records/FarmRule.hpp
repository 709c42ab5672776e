#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/reflect/Asset.hpp"

namespace Ploma {

class CropData;
class LevelData;
class PlotPrice;

// A scenery object the farms cycle through and the rows of plots it was
// made around: on a farm with more rows, what stands beyond that field moves
// back with the farm's top border.
class FarmScenery {
public:
    std::string name;
    std::int32_t rows = 3;

    static void RegisterType();
};

// One crop mix of the farms a rule makes: plot n grows crops[n modulo the
// list's length].
class FarmCropMix {
public:
    std::vector<CropData*> crops;

    static void RegisterType();
};

// The farms after the authored levels. Farm k of the rule (0 for the first
// one after the authored levels) is made from these values when the game
// first asks for it, so play goes on for as long as the player likes: its
// goal and its plot prices rise a little with every farm, it gains a row of
// plots every `rowsEvery` farms up to `maxRows`, and its name, scenery and
// crop mix cycle through the authored lists. Nothing of a made farm is
// saved but its level record, found by its name like any level's; a farm
// is made in constant time from its number, so a player far along starts
// as fast as a new one.
class FarmRule : public Halden::Asset {
public:
    // Farms are numbered in 32 bits; far beyond any play, a saved index is
    // kept below this.
    static constexpr std::int32_t MAX_FARMS = 1000000;

    FarmRule();
    ~FarmRule() override;
    FarmRule(const FarmRule&) = delete;
    FarmRule& operator=(const FarmRule&) = delete;

    // The made farm of the rule with number `farm` (0 and up); made once and
    // kept for the session, so the pointer stays good.
    LevelData* Farm(std::int32_t farm);
    // The name of farm `farm` without making it.
    std::string FarmName(std::int32_t farm) const;
    // Authored.
    // One name per farm, cycled; from the second round on `roundFormat`
    // adds the round ("{name}" and "{round}", 2 and up).
    std::vector<std::string> names;
    std::string roundFormat = "{name} {round}";
    std::int32_t firstGoal = 15000;
    std::int32_t goalStep = 1000;
    std::int32_t maxGoal = 30000;
    std::int32_t firstRows = 4;
    std::int32_t rowsEvery = 3;
    std::int32_t maxRows = 6;
    std::int32_t firstPlotPrice = 250;
    std::int32_t plotPriceRise = 10;  // per farm
    std::int32_t firstPlotPriceStep = 200;
    std::int32_t plotPriceStepRise = 5;   // per farm
    std::int32_t maxPlotPriceRises = 50;  // farms after which prices stop rising
    glm::vec2 plotSize{8.0f, 8.0f};
    float topBorderOffsetY = 3.0f;
    // The ground's place and length with `firstRows` rows, and what each
    // further row adds.
    float groundInitialPosZ = 9.5f;
    float groundInitialScaleZ = 51.0f;
    float groundPosZPerRow = 4.0f;
    float groundScaleZPerRow = 8.0f;
    // Scenery objects (children of the level manager's scenery parent), cycled.
    std::vector<FarmScenery> scenery;
    std::vector<FarmCropMix> cropMixes;

    // Refuses a rule that could make no farm.
    void OnLoaded(Halden::LoadContext& ctx) override;

    static void RegisterType();

private:
    struct Made;
    std::map<std::int32_t, std::unique_ptr<Made>> made_;
};

}  // namespace Ploma
