// The field's systems on the authored plot template: generation, points,
// the rise and the borders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "game/field/PlotBorderComponent.hpp"
#include "game/field/SowablePointsSystem.hpp"
#include "game/records/CropData.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/RectArea.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "platform/render/SpriteDisplay.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/game/field/FieldTestWorld.hpp"
#include "tests/support/AllocationCounter.hpp"

using FieldTest::FieldWorld;
using Ploma::SowablePointsComponent;
using Mode = Ploma::PlotBorderComponent::AnimationMode;

namespace {

TEST(FieldGeneration, PlotsComeInRowOrderMiddleFirstThirdWithKindsPricesAndSaleState) {
    struct Case {
        int bought;
        std::vector<bool> owned;
        int forSale;
    };
    for (const Case& c : {Case{1, {true, false, false, false, false, false}, 1},
                          Case{3, {true, true, true, false, false, false}, 3}}) {
        SCOPED_TRACE("bought " + std::to_string(c.bought));
        FieldWorld world;
        world.Start(c.bought);
        ASSERT_EQ(world.plots().size(), 6u);
        const float xs[] = {0.0f, -8.0f, 8.0f, 0.0f, -8.0f, 8.0f};
        const float zs[] = {4.5f, 4.5f, 4.5f, 12.5f, 12.5f, 12.5f};
        const char* kinds[] = {"Wheat", "Corn", "Pumpkin", "Wheat", "Corn", "Pumpkin"};
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE("plot " + std::to_string(i));
            const Ploma::BuyablePlot& record = world.plots()[i];
            const SowablePointsComponent& plot = world.plot(i);
            const glm::vec3 at = plot.owner()->transform->position();
            EXPECT_FLOAT_EQ(at.x, xs[i]);
            EXPECT_FLOAT_EQ(at.z, zs[i]);
            EXPECT_EQ(record.cropData->CropName(), kinds[i]);
            EXPECT_EQ(plot.cropData, record.cropData);
            // 100 + 50 * (i - 1): the owned plot 0 gets 50, never offered.
            EXPECT_EQ(record.price, 100 + 50 * (static_cast<int>(i) - 1));
            EXPECT_EQ(record.isBought, c.owned[i]);
            EXPECT_EQ(plot.isBought, c.owned[i]);
            EXPECT_EQ(plot.isInitiallyHasNoBorder, static_cast<int>(i) == c.forSale);
            EXPECT_EQ(plot.points.size(), c.owned[i] ? 25u : 0u) << "points only on owned plots";
            const Mode mode =
                c.owned[i] ? Mode::FlyAway : (static_cast<int>(i) == c.forSale ? Mode::ForSale : Mode::Show);
            EXPECT_EQ(world.BorderMode(i), static_cast<int>(mode));
        }
    }
}

TEST(FieldBorders, ShowTheKindsIconAndFollowSaleAndPurchase) {
    FieldWorld world;
    world.Start(1);
    for (std::size_t i = 0; i < 3; ++i) {
        const Ploma::PlotBorderComponent& border = *world.plot(i).plotBorder;
        EXPECT_EQ(border.iconSR->sprite(), world.plots()[i].cropData->Icon());
        EXPECT_EQ(border.owner()->transform->parent(), world.plot(i).plotBorderParent);
    }
    EXPECT_EQ(world.plots()[1].cropData->Icon()->name(), "corn_icon");

    world.bus().OnBuyPlot(&world.plots()[1]);
    EXPECT_EQ(world.BorderMode(1), static_cast<int>(Mode::FlyAway));
    world.bus().OnRemovePlotBorder(&world.plots()[2]);
    EXPECT_EQ(world.BorderMode(2), static_cast<int>(Mode::ForSale));
    world.bus().OnRemovePlotBorder(&world.plots()[2]);  // again: nothing changes
    EXPECT_EQ(world.BorderMode(2), static_cast<int>(Mode::ForSale));
}

// A pooled border may come back while it still hangs under its plot: the
// clean-up of what hung there before must not take it.
TEST(FieldBorders, TheCleanUpKeepsTheBorderJustAttached) {
    Orvane::Entity* reused = nullptr;
    FieldWorld world(1);
    world.Start(1, [&](Orvane::EntityComponent* blueprint) {
        return reused != nullptr ? reused : Orvane::GameFunction::DefaultSpawnEntity(blueprint);
    });
    SowablePointsComponent& plot = world.plot(2);
    reused = plot.plotBorder->owner();
    Halden::SceneObject* stale = world.scene.CreateObject("Stale", plot.plotBorderParent);
    world.bus().onSpawnedEntity(plot.owner());  // set up again: the same border comes back
    world.Frame(0.0f);

    ASSERT_EQ(plot.plotBorderParent->childCount(), 1u);
    EXPECT_EQ(plot.plotBorderParent->GetChild(0)->sceneObject(), reused->sceneObject);
    EXPECT_FALSE(reused->sceneObject->isDestroyPending());
    (void)stale;  // destroyed with the frame
}

// An area on the ground between two markers.
struct Area {
    Area(Halden::Scene& scene, glm::vec2 a, glm::vec2 b) {
        rect.min = &scene.CreateObject("AreaMin")->transform();
        rect.max = &scene.CreateObject("AreaMax")->transform();
        rect.min->SetPosition({a.x, 3.0f, a.y});
        rect.max->SetPosition({b.x, -3.0f, b.y});
    }
    Ploma::GeneralClasses::RectArea rect;
};

TEST(FieldPoints, HandedOutInPlotOrderOnlyInsideTheAreaAndOnlyOnOwnedPlots) {
    FieldWorld world;
    world.Start(1);
    // Plot 0 at x 0 and plot 1 at x -8 (not owned yet); points 1.3 apart, -2.6 .. 2.6 around each.
    Area both(world.scene, {-12.0f, 0.0f}, {4.0f, 9.0f});
    auto ask = [&] { return world.bus().GetSowablePointInRect(both.rect); };

    // Only plot 0 is owned: its 25 points, then nothing, from the start
    // (while they still rise).
    for (int i = 0; i < 25; ++i) {
        const auto [point, kind] = ask();
        ASSERT_NE(point, nullptr) << i;
        EXPECT_EQ(kind, world.plot(0).cropData);
        EXPECT_NEAR(point->position().x, 0.0f, 2.61f);
    }
    EXPECT_EQ(ask().first, nullptr) << "plot 1 is not owned: it has no points";

    // Bought: its points join, after plot 0's, at once.
    world.bus().OnBuyPlot(&world.plots()[1]);
    const auto [first, kind] = ask();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(kind, world.plot(1).cropData);
    EXPECT_NEAR(first->position().x, -8.0f, 2.61f);

    // A freed point is handed out again, before any other free one.
    Halden::Transform* freed = world.plot(0).points[7].transform;
    world.bus().OnSowablePointUnplanted(freed);
    EXPECT_EQ(ask().first, freed);
    // Freeing something that is no point changes nothing.
    world.bus().OnSowablePointUnplanted(&world.field->transform());
}

TEST(FieldPoints, APointOnTheAreasEdgeIsNeverHandedOut) {
    FieldWorld world;
    world.Start(1);
    world.Frame(3.6f);  // risen
    // The area's left edge runs through the middle column (x = 0) of plot 0.
    Area edge(world.scene, {0.0f, 0.0f}, {1.0f, 9.0f});
    EXPECT_EQ(world.bus().GetSowablePointInRect(edge.rect).first, nullptr);
    Area across(world.scene, {1.0f, 9.0f}, {-0.1f, 0.0f});  // reversed markers, the column inside
    int handed = 0;
    while (world.bus().GetSowablePointInRect(across.rect).first != nullptr) {
        ++handed;
    }
    EXPECT_EQ(handed, 5);
}

TEST(FieldPoints, RiseStaysHiddenThenSpringsUpPastTheGroundAndSettles) {
    FieldWorld world(1);
    world.Start(1);
    const Halden::Transform& points = *world.plot(0).pointsParent->transform();
    const Halden::Transform& unowned = *world.plot(1).pointsParent->transform();
    float peak = -1.0f;
    float peakTime = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        world.Frame(0.1f);
        const float t = 0.1f * static_cast<float>(frame);
        const float y = points.localPosition().y;
        if (t < 1.45f) {
            EXPECT_EQ(y, -0.8f) << "at " << t;
        }
        if (y > peak) {
            peak = y;
            peakTime = t;
        }
        if (t > 3.55f) {
            EXPECT_EQ(y, 0.0f) << "at " << t;
        }
        EXPECT_EQ(unowned.localPosition().y, -0.8f) << "a plot not owned stays hidden";
    }
    EXPECT_GT(peak, 0.2f) << "it overshoots above the ground";
    EXPECT_NEAR(peakTime, 1.8f, 0.15f);

    // Bought later: the same rise, counted from the purchase.
    world.bus().OnBuyPlot(&world.plots()[1]);
    world.Frame(1.0f);
    EXPECT_EQ(unowned.localPosition().y, -0.8f);
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(0.1f);
    }
    EXPECT_EQ(unowned.localPosition().y, 0.0f);
}

}  // namespace

namespace {

// Per-frame and per-step work of the field allocates nothing once play runs.
TEST(FieldPoints, RisingAndHandingOutPointsAllocateNothing) {
    FieldWorld world;
    world.Start(2);
    Area area(world.scene, {-12.0f, 0.0f}, {4.0f, 9.0f});
    world.Frame(0.1f);  // the first frame finishes the start-up's clean-up
    PlomaTest::AllocationScope scope;
    int handed = 0;
    for (int frame = 0; frame < 50; ++frame) {
        world.Frame(0.1f);
        const auto [point, kind] = world.bus().GetSowablePointInRect(area.rect);
        if (point != nullptr) {
            ++handed;
            world.bus().OnSowablePointUnplanted(point);
        }
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_GT(handed, 10) << "handed out once risen";
}

// A plot for sale gets its copies of the point at set-up: buying it lays
// them out on the grid, named in order, and allocates nothing.
TEST(FieldPoints, BuyingAPlotLaysOutPointsMadeAtSetUpWithoutAllocating) {
    FieldWorld world;
    world.Start(1);
    world.Frame(0.1f);
    SowablePointsComponent& plot = world.plot(1);
    const Ploma::PositionsArranger& grid = *plot.pointsParent;
    const auto cells = static_cast<std::size_t>(grid.col * grid.row);
    ASSERT_EQ(grid.transform()->childCount(), cells);
    ASSERT_TRUE(plot.points.empty());

    PlomaTest::AllocationScope scope;
    world.bus().OnBuyPlot(&world.plots()[1]);
    EXPECT_EQ(scope.count(), 0u);

    ASSERT_EQ(plot.points.size(), cells);
    for (std::size_t k = 0; k < cells; ++k) {
        const Halden::Transform& point = *plot.points[k].transform;
        EXPECT_EQ(point.parent(), grid.transform());
        EXPECT_EQ(point.sceneObject()->name(), std::to_string(k + 1));
        EXPECT_EQ(point.localPosition(),
                  Ploma::PositionsArranger::CellPosition(static_cast<std::int32_t>(k), grid.col, grid.row,
                                                         grid.space, grid.offset, grid.pivot));
    }
}

}  // namespace
