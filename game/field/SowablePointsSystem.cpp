/*
 * Takes a plot from set-up to harvest through bus events. Set-up lowers the point grid, makes the
 * border and reserves pooled crops; the points are listed at once for an owned plot, or when
 * OnBuyPlot arrives. From then on GetSowablePointInRect marks a point planted, OnSow ties the crop
 * to it while the plot is rising, and OnSowablePointUnplanted frees it. OnUpdate lifts the grid
 * and carries the tied crops along.
 */
#include "game/field/SowablePointsSystem.hpp"

#include <algorithm>

#include <glm/common.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/EntityManager.hpp"
#include "game/field/PlotBorderComponent.hpp"
#include "game/field/SowablePointsGroup.hpp"
#include "game/records/BuyablePlot.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/MathUtility.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/RectArea.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "game/records/TrailerCrateComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Random.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {
namespace {

using Ease = Kitrell::HaldenUti::EaseUtility;

// A trailer's load stays under this many crops even at the last capacity
// upgrade; a larger one only makes its extra crates in play.
constexpr std::size_t LOAD_BOUND = 150;
// Harvest bursts of one kind playing at once, at the fastest cutting.
constexpr std::size_t BURSTS_AT_ONCE = 32;

void SetLocalHeight(Halden::Transform& transform, float y) {
    glm::vec3 p = transform.localPosition();
    p.y = y;
    transform.SetLocalPosition(p);
}

}  // namespace

void SowablePointsSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&SowablePointsSystem::OnSpawnedEntity>(this);
    gameEvent->OnBuyPlot.Subscribe<&SowablePointsSystem::OnBuyPlot>(this);
    gameEvent->OnSowablePointUnplanted.Subscribe<&SowablePointsSystem::OnSowablePointUnplanted>(this);
    gameEvent->OnSow.Subscribe<&SowablePointsSystem::OnSow>(this);
    gameEvent->GetSowablePointInRect.Answer<&SowablePointsSystem::GetSowablePointInRect>(this);
}

// MakeBorder announces the border through this same event, so the handler is entered again during
// set-up; the component test lets an entity without plot data pass straight through.
void SowablePointsSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    if (auto* plot = entity->GetComponent<SowablePointsComponent>()) {
        SetupPlot(*plot);
        BoundsOf(*plot);  // its entry is made now, not in the middle of play
    }
}

// Leaves the rise clock at zero and the grid at its starting height. The clock does not run until
// isBought is true, so a plot for sale waits there.
void SowablePointsSystem::SetupPlot(SowablePointsComponent& plot) {
    BoundsOf(plot);  // its entry made here, so that play's questions allocate nothing
    Halden::Check(plot.pointsParent != nullptr, "SowablePointsComponent: no pointsParent is set");
    plot.isBought = false;
    if (plot.grassesParent != nullptr) {
        // A quarter turn of 0, 90 or 180 degrees, so neighbouring plots' grass differs.
        const int k = Halden::Random::Range(0, 3);
        plot.grassesParent->SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(k), 0.0f});
    }
    plot.riseAnimationTime = 0.0f;
    plot.riseEase =
        Ease::OutElastic(SowablePointsComponent::RISE_DELAY, SowablePointsComponent::RISE_INITIAL_POS_Y,
                         SowablePointsComponent::RISE_DURATION, SowablePointsComponent::RISE_TARGET_POS_Y);
    SetLocalHeight(*plot.pointsParent->transform(), SowablePointsComponent::RISE_INITIAL_POS_Y);

    MakeBorder(plot);
    ReserveCrops(plot);
    plot.pointsPrepared = false;
    if (plot.isInitiallyBought) {
        plot.isBought = true;
        MakePoints(plot);
    } else {
        // The copies exist from here on, but none is entered in plot.points yet; the sowing and
        // freeing searches pass over a plot whose list is empty.
        plot.pointsParent->InstantiateTargetBlueprints();
        plot.pointsPrepared = true;
        // Negative counts become 0 before the cast, since a negative product turned into
        // std::size_t would ask for a huge reserve.
        const auto cells = static_cast<std::size_t>(std::max(plot.pointsParent->col, 0) *
                                                    std::max(plot.pointsParent->row, 0));
        plot.points.reserve(cells);
    }
}

// Keeps one running total per crop blueprint, and passes on the new total, not the plot's own
// share: two 10 by 10 plots of one kind report 100, then 200. Without a reserve function, crop
// data or a blueprint nothing is reserved and set-up goes on.
void SowablePointsSystem::ReserveCrops(const SowablePointsComponent& plot) {
    if (!gameFunction->onReservePool || plot.cropData == nullptr || plot.cropData->Blueprint() == nullptr) {
        return;
    }
    const PositionsArranger& grid = *plot.pointsParent;
    const auto points = static_cast<std::size_t>(std::max(grid.col, 0) * std::max(grid.row, 0));
    Orvane::EntityComponent* blueprint = plot.cropData->Blueprint();
    auto it = std::find_if(cropsReserved_.begin(), cropsReserved_.end(),
                           [blueprint](const auto& entry) { return entry.first == blueprint; });
    if (it == cropsReserved_.end()) {
        cropsReserved_.emplace_back(blueprint, 0);
        it = cropsReserved_.end() - 1;
    }
    it->second += points;
    const CropData& kind = *plot.cropData;
    gameFunction->onReservePool(blueprint, it->second);
    // The load it makes and the effects of cutting it.
    if (kind.HarvestedCropModel() != nullptr && kind.FillCountPerCrate() > 0) {
        // A crate is tinted on its renderer's own material: made on the
        // template, every copy has its own from the start.
        if (const auto* crate = kind.HarvestedCropModel()->FindRecord<TrailerCrateComponent>();
            crate != nullptr && crate->mr != nullptr) {
            crate->mr->material();
        }
        const auto fill = static_cast<std::size_t>(kind.FillCountPerCrate());
        // Rounds up to whole crates: 200 points are capped at 150, and with 20 crops to a crate
        // (150 + 19) / 20 gives 8. The test above for a positive fill count also keeps the divisor
        // from being zero.
        gameFunction->onReservePool(kind.HarvestedCropModel(),
                                    (std::min(it->second, LOAD_BOUND) + fill - 1) / fill);
    }
    gameFunction->onReservePool(kind.HarvestBurstVFX(), std::min(it->second, BURSTS_AT_ONCE));
    gameFunction->onReservePool(kind.HarvestConstantVFX(), 1);
}

void SowablePointsSystem::MakeBorder(SowablePointsComponent& plot) {
    Halden::Check(plot.plotBorderBlueprint != nullptr && plot.plotBorderParent != nullptr,
                  "SowablePointsComponent: plotBorderBlueprint and plotBorderParent must be set");
    Halden::Check(static_cast<bool>(gameFunction->onSpawnEntityFromPool),
                  "SowablePointsSystem: no spawn function (onSpawnEntityFromPool) is set");
    Orvane::Entity* border = gameFunction->onSpawnEntityFromPool(plot.plotBorderBlueprint);
    auto* record = border->GetComponent<PlotBorderComponent>();
    if (record != nullptr) {
        using Mode = PlotBorderComponent::AnimationMode;
        // Set before onSpawnedEntity is raised, so its listeners find the opening animation and
        // the crop in place. An owned plot takes FlyAway even when isInitiallyHasNoBorder is also
        // set, as ownership is tested first.
        record->initialAnimation = plot.isInitiallyBought        ? Mode::FlyAway
                                   : plot.isInitiallyHasNoBorder ? Mode::ForSale
                                                                 : Mode::Show;
        record->cropData = plot.cropData;
    }
    gameEvent->onSpawnedEntity(border);

    // Whatever hung there before goes at the end of the frame; the new border
    // itself may already hang there (a pooled copy reused for this plot), and
    // it must survive that clean-up.
    Halden::Transform* parent = plot.plotBorderParent;
    Halden::SceneObject* borderObject = border->sceneObject;
    for (std::size_t i = parent->childCount(); i-- > 0;) {
        Halden::SceneObject* child = parent->GetChild(i)->sceneObject();
        if (child != borderObject && child->scene() != nullptr) {
            child->scene()->Destroy(child);
        }
    }
    border->transform->SetParent(parent, false);
    border->transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    plot.plotBorder = record;
}

// Rebuilds the list from the grid's targets, in their order, which is also the order in which free
// points are handed out. Clearing drops the planted flags and crop links of an earlier list.
void SowablePointsSystem::MakePoints(SowablePointsComponent& plot) {
    // A plot for sale had its point copies made at set-up: buying it only
    // lays them out, and copies nothing in play.
    PositionsArranger& grid = *plot.pointsParent;
    if (plot.pointsPrepared) {
        grid.SetChildrenAsTargets();
        grid.Arrange();
    } else {
        grid.InstantiateTargetBlueprints();
    }
    plot.points.clear();
    plot.points.reserve(plot.pointsParent->targets.size());
    for (Halden::Transform* target : plot.pointsParent->targets) {
        plot.points.emplace_back(target);
    }
}

// Nothing here resets the rise clock: it is still zero from set-up, because UpdateRise returns
// early while isBought is false. Setting the flag is therefore what starts the rise.
void SowablePointsSystem::OnBuyPlot(BuyablePlot* plot) {
    if (plot == nullptr || plot->sowablePoints == nullptr) {
        return;
    }
    SowablePointsComponent& points = *plot->sowablePoints;
    points.isBought = true;
    MakePoints(points);
}

// The point count decides whether the stored rectangle is still good: it is worked out afresh when
// the count differs and reused otherwise. Moving points without changing their number would
// therefore leave the old rectangle in use.
const SowablePointsSystem::PointBounds& SowablePointsSystem::BoundsOf(const SowablePointsComponent& plot) {
    PointBounds* bounds = &pointBounds_[&plot];
    // Points are laid out once, when the plot becomes owned, and rise
    // straight up: their ground places hold from then on.
    if (bounds->pointCount != plot.points.size()) {
        bounds->pointCount = plot.points.size();
        bool first = true;
        for (const SowablePointsComponent::Point& point : plot.points) {
            const glm::vec2 ground =
                MathUtility::NewVector2(point.transform->position(), MathUtility::TwoAxises::XZ);
            // The first point sets both corners; starting from the zero default would stretch the
            // rectangle to the world origin.
            bounds->lower = first ? ground : glm::min(bounds->lower, ground);
            bounds->upper = first ? ground : glm::max(bounds->upper, ground);
            first = false;
        }
    }
    return *bounds;
}

// Finds and claims a point in one go. The callback returns true to go on to the next plot and
// false to end the walk. With no free point under the area both pointers come back null, which Sow
// takes as nothing to plant.
std::pair<Halden::Transform*, CropData*> SowablePointsSystem::GetSowablePointInRect(
    const GeneralClasses::RectArea& area) {
    std::pair<Halden::Transform*, CropData*> found{nullptr, nullptr};
    const std::pair<glm::vec2, glm::vec2> corners = area.SortedMinMax();
    entityManager->ForeachIf<SowablePointsGroup>([this, &found, &corners](SowablePointsGroup& group) {
        SowablePointsComponent& plot = *group.data1;
        if (plot.points.empty()) {
            return true;
        }
        // Only the plots under the area are looked at point by point.
        const auto& [lower, upper] = corners;
        const PointBounds& bounds = BoundsOf(plot);
        // Touching edges count as a miss, in line with the strictly inside rule for points: with
        // points spanning x 0 to 4, an area from 4 to 6 is skipped because 4 <= 4.
        if (bounds.upper.x <= lower.x || bounds.lower.x >= upper.x || bounds.upper.y <= lower.y ||
            bounds.lower.y >= upper.y) {
            return true;
        }
        for (SowablePointsComponent::Point& point : plot.points) {
            if (point.isPlanted) {
                continue;
            }
            const glm::vec2 ground =
                MathUtility::NewVector2(point.transform->position(), MathUtility::TwoAxises::XZ);
            if (MathUtility::IsIntersect(ground, lower, upper, 0.0f)) {
                point.isPlanted = true;
                found = {point.transform, plot.cropData};
                return false;
            }
        }
        return true;
    });
    return found;
}

void SowablePointsSystem::OnSowablePointUnplanted(Halden::Transform* point) {
    if (point == nullptr) {
        return;
    }
    const glm::vec2 at = MathUtility::NewVector2(point->position(), MathUtility::TwoAxises::XZ);
    entityManager->ForeachIf<SowablePointsGroup>([this, point, at](SowablePointsGroup& group) {
        SowablePointsComponent& plot = *group.data1;
        if (plot.points.empty()) {
            return true;
        }
        const PointBounds& bounds = BoundsOf(plot);
        // Edges count as inside here, unlike in the sowing search: the rectangle runs through the
        // outermost points, so a corner point lies exactly on it and must still be found. The rise
        // changes height alone, so x and z still match the stored values.
        if (at.x < bounds.lower.x || at.x > bounds.upper.x || at.y < bounds.lower.y ||
            at.y > bounds.upper.y) {
            return true;
        }
        for (SowablePointsComponent::Point& candidate : plot.points) {
            if (candidate.transform == point) {
                candidate.isPlanted = false;
                candidate.crop = nullptr;
                return false;
            }
        }
        return true;
    });
}

void SowablePointsSystem::OnSow(SowerPointComponent* sower, CropComponent* crop) {
    (void)sower;
    if (crop == nullptr || crop->sowedPoint == nullptr) {
        return;
    }
    entityManager->ForeachIf<SowablePointsGroup>([crop](SowablePointsGroup& group) {
        SowablePointsComponent& plot = *group.data1;
        if (plot.points.empty() || plot.riseAnimationTime > SowablePointsComponent::RISE_DURATION) {
            return true;  // risen: its crops stand where they were sown
        }
        for (SowablePointsComponent::Point& point : plot.points) {
            if (point.transform == crop->sowedPoint) {
                point.crop = crop->owner()->transform;
                return false;
            }
        }
        return true;
    });
}

void SowablePointsSystem::OnUpdate(float deltaTime) {
    entityManager->Foreach<SowablePointsGroup>(
        [deltaTime](SowablePointsGroup& group) { UpdateRise(*group.data1, deltaTime); });
}

void SowablePointsSystem::UpdateRise(SowablePointsComponent& plot, float deltaTime) {
    // The clock is tested before this step is added, so the step that passes RISE_DURATION is
    // still evaluated. Were the duration 1.0, going from 0.99 to 1.01 would set a height, and the
    // next call would return here.
    if (!plot.isBought || plot.riseAnimationTime > SowablePointsComponent::RISE_DURATION) {
        return;
    }
    plot.riseAnimationTime += deltaTime;
    if (plot.riseAnimationTime < SowablePointsComponent::RISE_DELAY) {
        return;
    }
    SetLocalHeight(*plot.pointsParent->transform(), plot.riseEase.Evaluate(plot.riseAnimationTime));
    // Sown crops hang under the crop parent, not under their point, so moving the grid does not
    // move them; their world height is copied across, leaving x and z alone. The grid has to move
    // first, so that the new height is read.
    for (SowablePointsComponent::Point& point : plot.points) {
        if (point.crop != nullptr) {
            glm::vec3 at = point.crop->position();
            at.y = point.transform->position().y;
            point.crop->SetPosition(at);
        }
    }
}

}  // namespace Ploma
