/*
 * Follows crops from spawn to harvest through game events. Spawned crops enter the grid and
 * removed ones leave it, a fully grown crop becomes croppable, a moving cropper is announced to
 * the crops near it, and a harvesting one cuts those under its rectangle. Both cropper handlers
 * copy the grid's answer into the shared nearby_ list, so crops can leave the grid while the list
 * is walked. Sown and harvested totals are kept overall and per kind.
 */
#include "game/field/CropSystem.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/field/CropGrowComponent.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/records/HarvestCollectorComponent.hpp"
#include "game/records/MathUtility.hpp"
#include "game/records/PositionsArranger.hpp"
#include "game/records/SowablePointsComponent.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Ploma {

void CropSystem::SetupEvents() {
    gameEvent->onSpawnedEntity.Subscribe<&CropSystem::OnSpawnedEntity>(this);
    gameEvent->onRemovedEntity.Subscribe<&CropSystem::OnRemovedEntity>(this);
    gameEvent->OnCropIsFullyGrown.Subscribe<&CropSystem::OnCropIsFullyGrown>(this);
    gameEvent->OnSow.Subscribe<&CropSystem::OnSow>(this);
    gameEvent->OnCropperMoved.Subscribe<&CropSystem::OnCropperMoved>(this);
    gameEvent->OnCropperHarvesting.Subscribe<&CropSystem::OnCropperHarvesting>(this);
}

void CropSystem::OnSpawnedEntity(Orvane::Entity* entity) {
    CropComponent* crop = nullptr;
    if (!entity->TryGetComponent(crop)) {
        // An entity that is not a crop may be a plot, whose points tell how much room its crops
        // will need.
        if (const auto* plot = entity->GetComponent<SowablePointsComponent>()) {
            ReserveFor(*plot);
        }
        return;
    }
    crop->ResetRuntimeData();
    grid_.Add(crop);
    if (crop->cropData != nullptr) {
        // Only ever raised here; OnCropperMoved relies on it being at least the near radius of
        // each kind spawned so far.
        largestNearRadius_ = std::max(largestNearRadius_, crop->cropData->NearRadius());
    }
}

void CropSystem::ReserveFor(const SowablePointsComponent& plot) {
    if (plot.pointsParent == nullptr) {
        return;
    }
    // The points' ground places: the same before and after the plot's grid is laid out.
    const Halden::Transform& grid = *plot.pointsParent->transform();
    placesScratch_.clear();
    for (std::size_t i = 0; i < grid.childCount(); ++i) {
        placesScratch_.push_back(
            MathUtility::NewVector2(grid.GetChild(i)->position(), MathUtility::TwoAxises::XZ));
    }
    grid_.Reserve(placesScratch_);
    // Builds on the current capacity so that the room for several plots adds up, as one question
    // may return crops from more than one.
    nearby_.reserve(nearby_.capacity() + placesScratch_.size());
}

void CropSystem::OnRemovedEntity(Orvane::Entity* entity) {
    if (CropComponent* crop = entity->GetComponent<CropComponent>()) {
        grid_.Remove(crop);
    }
}

void CropSystem::OnCropIsFullyGrown(CropGrowComponent* grow) {
    if (CropComponent* crop = grow->owner()->GetComponent<CropComponent>()) {
        SetCroppable(*crop, true);
    }
}

// Only counts: the sower has planted the crop already.
void CropSystem::OnSow(SowerPointComponent* sower, CropComponent* crop) {
    (void)sower;
    ++sownTotal_;
    ++TallyOf(crop->cropData).sown;
}

// Searches the kinds met so far and adds a zeroed tally for a new one. Crops without a kind share
// the tally for null.
CropSystem::KindTally& CropSystem::TallyOf(const CropData* cropData) {
    for (KindTally& tally : kinds_) {
        if (tally.cropData == cropData) {
            return tally;
        }
    }
    kinds_.push_back(KindTally{cropData, 0, 0});
    return kinds_.back();
}

void CropSystem::OnCropperMoved(CropperComponent* cropper) {
    const glm::vec2 at = cropper->Pos();
    // The box must reach as far as the widest kind: with near radii of 1 and 3 it extends 3 each
    // way, and each crop's own radius is tested afterwards.
    const glm::vec2 reach(largestNearRadius_);
    nearby_.clear();
    grid_.Query(at - reach, at + reach, nearby_);
    for (CropComponent* crop : nearby_) {
        HandleCropperInCropNearRadius(*crop, *cropper);
    }
}

void CropSystem::HandleCropperInCropNearRadius(CropComponent& crop, CropperComponent& cropper) {
    // The exact test is needed because the box has corners outside the circle and the grid returns
    // whole cells. A crop exactly at its radius counts as near.
    if (crop.cropData != nullptr && glm::distance(crop.Pos(), cropper.Pos()) <= crop.cropData->NearRadius()) {
        gameEvent->OnCropperInCropNearRadius(&crop, &cropper);
    }
}

void CropSystem::OnCropperHarvesting(CropperComponent* cropper) {
    const HarvestCollectorComponent* collector = cropper->owner()->GetComponent<HarvestCollectorComponent>();
    const auto [lower, upper] = cropper->rectArea.SortedMinMax();
    // Listeners to the events raised in this loop must not start another cropper question, since
    // that would refill the list being walked.
    nearby_.clear();
    grid_.Query(lower, upper, nearby_);
    for (CropComponent* crop : nearby_) {
        // The collector counts each crop as it is handed over, so this stops exactly at capacity.
        if (collector != nullptr && collector->HarvestedCropsSum() >= collector->maxCropCount) {
            return;
        }
        // The grid also returns crops from cells that only overlap the rectangle's edge, so each
        // position is tested again.
        if (cropper->rectArea.IsIntersect(crop->Pos(), 0.0f)) {
            Harvest(*crop, *cropper);
        }
    }
}

void CropSystem::Harvest(CropComponent& crop, CropperComponent& cropper) {
    // Skips crops that are still growing and keeps one that was already cut from being counted
    // twice.
    if (!crop.isActive || !crop.isCroppable) {
        return;
    }
    // Listeners hear of the harvest while the crop is still active and in the grid, so Destroy has
    // to come last.
    gameEvent->OnSowablePointUnplanted(crop.sowedPoint);
    gameEvent->OnHarvestCrop(&crop, &cropper);
    ++harvestedTotal_;
    ++TallyOf(crop.cropData).harvested;
    Destroy(crop);
}

void CropSystem::Destroy(CropComponent& crop) {
    crop.isActive = false;
    crop.isCroppable = false;
    crop.owner()->sceneObject->SetActive(false);
    // Comes back to OnRemovedEntity, which takes the crop out of the grid. The flags are cleared
    // first, so listeners see a crop that can no longer be harvested.
    gameEvent->onRemovedEntity(crop.owner());
}

}  // namespace Ploma
