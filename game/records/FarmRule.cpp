/*
 * Computes an endless run of levels from a farm number and one set of authored values. Farm()
 * looks in the made_ cache first and on a miss fills a new LevelData and its PlotPrice, using Rise
 * for capped growth and FarmName for the name. Everything derives from the number alone, so farms
 * can be asked for in any order. OnLoaded reports rules without names or with unusable row values
 * or crop mixes.
 */
#include "game/records/FarmRule.hpp"

#include <algorithm>

#include "game/records/CropData.hpp"
#include "game/records/LevelData.hpp"
#include "game/records/PlotPrice.hpp"
#include "platform/base/Check.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Ploma {
namespace {

// Searching resumes behind the inserted value, so a value that itself contains the key is not
// expanded again and cannot loop forever. The key must not be empty.
void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
}

// value + step * count, kept inside 32 bits however far the farm.
std::int32_t Rise(std::int32_t value, std::int32_t step, std::int32_t count, std::int32_t cap) {
    // Widened to 64 bits before multiplying, so the sum cannot overflow before it is clamped:
    // 15000 + 1000 * 20 = 35000 comes back as 30000 under a cap of 30000, and a negative result
    // becomes 0.
    const std::int64_t risen = static_cast<std::int64_t>(value) + static_cast<std::int64_t>(step) * count;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(risen, 0, cap));
}

constexpr std::int32_t INT32_CAP = 2147483647;

}  // namespace

// Level and price live in one heap block because level.plotPrice points at the price beside it;
// both keep their address and go together.
struct FarmRule::Made {
    LevelData level;
    PlotPrice price;
};

// Defined here, where Made is complete: the map's unique_ptr needs the full type to delete it.
FarmRule::FarmRule() = default;
FarmRule::~FarmRule() = default;

void FarmScenery::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<FarmScenery>("FarmScenery")
        .Field("name", &FarmScenery::name)
        .Field("rows", &FarmScenery::rows);
}

void FarmCropMix::RegisterType() {
    Halden::TypeRegistry::Instance().Register<FarmCropMix>("FarmCropMix").Field("crops", &FarmCropMix::crops);
}

std::string FarmRule::FarmName(std::int32_t farm) const {
    if (names.empty()) {
        Halden::Fail("FarmRule \"" + name() + "\" has no names");
    }
    const auto count = static_cast<std::int32_t>(names.size());
    const std::string& base = names[static_cast<std::size_t>(farm % count)];
    // With 3 names, farm 7 takes names[1] in round 7 / 3 + 1 = 3; farms 0 to 2 are round 1 and
    // keep the bare name.
    const std::int32_t round = farm / count + 1;
    if (round == 1) {
        return base;
    }
    std::string text = roundFormat;
    ReplaceAll(text, "{name}", base);
    ReplaceAll(text, "{round}", std::to_string(round));
    return text;
}

LevelData* FarmRule::Farm(std::int32_t farm) {
    if (farm < 0 || farm >= MAX_FARMS) {
        Halden::Fail("FarmRule \"" + name() + "\": no farm " + std::to_string(farm));
    }
    // Asked on every dollar landing: a farm already made is found without
    // building a message or a map node.
    if (const auto found = made_.find(farm); found != made_.end()) {
        return &found->second->level;
    }
    std::unique_ptr<Made>& slot = made_[farm];
    slot = std::make_unique<Made>();
    LevelData& level = slot->level;
    level.SetName(name() + "#" + std::to_string(farm + 1));
    // LevelData finds its save record by levelName, so two farms with the same name would share
    // one record.
    level.levelName = FarmName(farm);
    level.moneyForNextLevel = Rise(firstGoal, goalStep, farm, std::max(maxGoal, firstGoal));
    // With the defaults (4 rows, one more every 3 farms, 6 at most) farm 2 has 4 rows, farm 3 has
    // 5, and farm 6 and later have 6. A maxRows below firstRows counts as firstRows.
    level.plotRowCount = std::min(firstRows + farm / std::max(rowsEvery, 1), std::max(maxRows, firstRows));
    const auto extraRows = static_cast<float>(level.plotRowCount - firstRows);
    level.plotSize = plotSize;
    level.topBorderOffsetY = topBorderOffsetY;
    level.groundInitialPosZ = groundInitialPosZ + groundPosZPerRow * extraRows;
    level.groundInitialScaleZ = groundInitialScaleZ + groundScaleZPerRow * extraRows;
    if (!scenery.empty()) {
        const FarmScenery& chosen = scenery[static_cast<std::size_t>(farm) % scenery.size()];
        level.scenery = chosen.name;
        const auto sceneryRows = static_cast<float>(chosen.rows);
        // The far edge of the field the scenery was made for: with the default plot depth 8,
        // border offset 3 and 3 scenery rows, 3 + 8 * 2 = 19. A farm of 5 rows then moves what
        // lies beyond by 8 * 2 = 16; one with fewer rows than the scenery moves nothing.
        level.sceneryShiftFromZ = topBorderOffsetY + plotSize.y * (sceneryRows - 1.0f);
        level.sceneryOffsetZ =
            plotSize.y * std::max(static_cast<float>(level.plotRowCount) - sceneryRows, 0.0f);
    }
    if (!cropMixes.empty()) {
        level.crops = cropMixes[static_cast<std::size_t>(farm) % cropMixes.size()].crops;
    }
    // Price and step share this count, so they stop rising at the same farm: by default at farm
    // 50, with 250 + 10 * 50 = 750 and 200 + 5 * 50 = 450.
    const std::int32_t rises = std::min(farm, std::max(maxPlotPriceRises, 0));
    slot->price.SetName(level.name() + "/PlotPrice");
    slot->price.price = Rise(firstPlotPrice, plotPriceRise, rises, INT32_CAP / 4);
    slot->price.priceIncrementByIndex = Rise(firstPlotPriceStep, plotPriceStepRise, rises, INT32_CAP / 64);
    level.plotPrice = &slot->price;
    return &level;
}

void FarmRule::OnLoaded(Halden::LoadContext& ctx) {
    if (names.empty()) {
        Halden::PathScope at(ctx, "names");
        ctx.Fail("at least one farm name");
    }
    if (rowsEvery < 1) {
        Halden::PathScope at(ctx, "rowsEvery");
        ctx.Fail("1 or more");
    }
    if (firstRows < 1) {
        Halden::PathScope at(ctx, "firstRows");
        ctx.Fail("1 or more");
    }
    // An empty cropMixes list passes, since Farm() then leaves the level's crops empty; a mix that
    // is listed needs at least one kind and no null entry.
    for (std::size_t i = 0; i < cropMixes.size(); ++i) {
        if (cropMixes[i].crops.empty() || std::find(cropMixes[i].crops.begin(), cropMixes[i].crops.end(),
                                                    nullptr) != cropMixes[i].crops.end()) {
            Halden::PathScope mixes(ctx, "cropMixes");
            Halden::PathScope mix(ctx, i);
            ctx.Fail("a list of one or more crop kinds");
        }
    }
}

void FarmRule::RegisterType() {
    FarmScenery::RegisterType();
    FarmCropMix::RegisterType();
    Halden::TypeRegistry::Instance()
        .Register<FarmRule, Halden::Asset>("FarmRule")
        .Field("names", &FarmRule::names)
        .Field("roundFormat", &FarmRule::roundFormat)
        .Field("firstGoal", &FarmRule::firstGoal)
        .Field("goalStep", &FarmRule::goalStep)
        .Field("maxGoal", &FarmRule::maxGoal)
        .Field("firstRows", &FarmRule::firstRows)
        .Field("rowsEvery", &FarmRule::rowsEvery)
        .Field("maxRows", &FarmRule::maxRows)
        .Field("firstPlotPrice", &FarmRule::firstPlotPrice)
        .Field("plotPriceRise", &FarmRule::plotPriceRise)
        .Field("firstPlotPriceStep", &FarmRule::firstPlotPriceStep)
        .Field("plotPriceStepRise", &FarmRule::plotPriceStepRise)
        .Field("maxPlotPriceRises", &FarmRule::maxPlotPriceRises)
        .Field("plotSize", &FarmRule::plotSize)
        .Field("topBorderOffsetY", &FarmRule::topBorderOffsetY)
        .Field("groundInitialPosZ", &FarmRule::groundInitialPosZ)
        .Field("groundInitialScaleZ", &FarmRule::groundInitialScaleZ)
        .Field("groundPosZPerRow", &FarmRule::groundPosZPerRow)
        .Field("groundScaleZPerRow", &FarmRule::groundScaleZPerRow)
        .Field("scenery", &FarmRule::scenery)
        .Field("cropMixes", &FarmRule::cropMixes);
}

}  // namespace Ploma
