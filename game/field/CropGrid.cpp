/*
 * Buckets crop pointers by ground cell, so a box question scans only the cells the box covers. An
 * added crop waits in a pending list until the next Query gives it a cell and stores that key on
 * the crop; Remove later finds the cell through the stored key. The grid does not own the crops,
 * so each must be removed before it is destroyed.
 */
#include "game/field/CropGrid.hpp"

#include <algorithm>
#include <cmath>

#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "game/field/CropGroup.hpp"
#include "game/records/CropComponent.hpp"

namespace Ploma {
namespace {

// Floors instead of truncating, so cells keep one width across zero: with cells of 2, -0.5 falls
// in cell -1 and 0.5 in cell 0.
std::int64_t CellIndex(float coordinate, float cellSize) {
    return static_cast<std::int64_t>(std::floor(coordinate / cellSize));
}

// The mask stops a negative z from spreading its sign bits over x: (1, -1) gives 0x1ffffffff. Keys
// stay distinct while both indices fit in 32 bits.
std::int64_t Combine(std::int64_t x, std::int64_t z) {
    return (x << 32) ^ (z & 0xffffffffLL);
}

}  // namespace

CropGrid::CropGrid(float cellSize) : cellSize_(cellSize) {}

CropGrid::CellKey CropGrid::KeyOf(glm::vec2 position) const {
    return Combine(CellIndex(position.x, cellSize_), CellIndex(position.y, cellSize_));
}

void CropGrid::Add(CropComponent* crop) {
    pending_.push_back(crop);
}

void CropGrid::Reserve(std::span<const glm::vec2> positions) {
    for (const glm::vec2 position : positions) {
        std::vector<CropComponent*>& cell = cells_[KeyOf(position)];
        // Counts up from the capacity, not the size, so positions sharing a cell add up while the
        // cell is still empty.
        cell.reserve(cell.capacity() + 1);
    }
    pending_.reserve(pending_.capacity() + positions.size());
    ordered_.reserve(ordered_.capacity() + positions.size());
}

void CropGrid::Remove(CropComponent* crop) {
    if (crop->isInGrid) {
        crop->isInGrid = false;
        // Looks up the stored key rather than the current position, so the crop is found even if
        // it has moved since.
        std::vector<CropComponent*>& cell = cells_[crop->gridCell];
        // The last crop fills the gap; order inside a cell does not matter because Query sorts.
        if (auto at = std::find(cell.begin(), cell.end(), crop); at != cell.end()) {
            *at = cell.back();
            cell.pop_back();
            --placedCount_;
        }
        return;
    }
    if (auto at = std::find(pending_.begin(), pending_.end(), crop); at != pending_.end()) {
        pending_.erase(at);
    }
}

void CropGrid::Place() {
    for (CropComponent* crop : pending_) {
        const CellKey key = KeyOf(crop->Pos());
        cells_[key].push_back(crop);
        crop->gridCell = key;
        crop->isInGrid = true;
        ++placedCount_;
    }
    pending_.clear();
}

void CropGrid::Query(glm::vec2 lower, glm::vec2 upper, std::vector<CropComponent*>& out) {
    Place();
    ordered_.clear();
    const std::int64_t x0 = CellIndex(lower.x, cellSize_);
    const std::int64_t x1 = CellIndex(upper.x, cellSize_);
    const std::int64_t z0 = CellIndex(lower.y, cellSize_);
    const std::int64_t z1 = CellIndex(upper.y, cellSize_);
    const auto slot = static_cast<std::size_t>(Orvane::ECSDefinition::GetComponentGroupIDSlot<CropGroup>());
    // Both ends are included: with cells of 2, a box from 1 to 5 visits cells 0, 1 and 2.
    for (std::int64_t x = x0; x <= x1; ++x) {
        for (std::int64_t z = z0; z <= z1; ++z) {
            auto it = cells_.find(Combine(x, z));
            if (it == cells_.end()) {
                continue;
            }
            for (CropComponent* crop : it->second) {
                ordered_.emplace_back(crop->owner()->groupIds[slot], crop);
            }
        }
    }
    std::sort(ordered_.begin(), ordered_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, crop] : ordered_) {
        out.push_back(crop);
    }
}

}  // namespace Ploma
