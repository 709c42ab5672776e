/*
 * Buckets footprints into square cells, so a query visits only the cells its area covers. Build
 * lays all item indexes out in one flat array, with cellStarts_ marking each cell's slice. Query
 * walks those slices and stamps each item so that one spanning several cells comes out once. Items
 * that merely share a cell are returned too, so callers still need an exact test.
 */
#include "platform/physics/StaticGrid.hpp"

#include <algorithm>
#include <cmath>

namespace Halden {
namespace {

bool Finite(const GroundBounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y);
}

}  // namespace

void StaticGrid::Build(std::span<const GroundBounds> items) {
    // Stamps start at 0 and the first query is numbered 1, so no item looks already taken.
    stamps_.assign(items.size(), 0);
    query_ = 0;
    everywhere_.clear();
    items_.clear();

    // Inside out on purpose: the first finite item replaces both corners.
    GroundBounds extent{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    float sizes = 0.0f;
    int finite = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GroundBounds& b = items[i];
        if (!Finite(b)) {
            everywhere_.push_back(static_cast<std::int32_t>(i));
            continue;
        }
        extent.min = glm::min(extent.min, b.min);
        extent.max = glm::max(extent.max, b.max);
        sizes += std::max(b.max.x - b.min.x, b.max.y - b.min.y);
        ++finite;
    }
    if (finite == 0) {
        cells_ = {0, 0};
        cellStarts_.assign(1, 0);
        return;
    }
    // Cells about twice a typical footprint, so most items sit in one to four
    // cells, but never so many that an empty field costs more than the items.
    const glm::vec2 span = extent.max - extent.min;
    const float typical = sizes / static_cast<float>(finite);
    // With typical = 1 and a span of 200 by 50 this is max(2, 3.125, 0.78) = 3.125, giving 64 by
    // 17 cells after the clamp. The 1e-3 floor avoids dividing by zero when all items are a single
    // point.
    cellSize_ = std::max({typical * 2.0f, span.x / MAX_CELLS_PER_SIDE, span.y / MAX_CELLS_PER_SIDE, 1e-3f});
    origin_ = extent.min;
    cells_ = glm::clamp(glm::ivec2(glm::floor(span / cellSize_)) + 1, glm::ivec2(1),
                        glm::ivec2(MAX_CELLS_PER_SIDE));

    // Counting sort into cells: count, prefix sums, then fill.
    cellStarts_.assign(Cell(0, cells_.y) + 1, 0);
    glm::ivec2 first;
    glm::ivec2 last;
    for (const GroundBounds& b : items) {
        if (Finite(b) && CellRange(b, first, last)) {
            for (int z = first.y; z <= last.y; ++z) {
                for (int x = first.x; x <= last.x; ++x) {
                    // Counted one place ahead so the prefix sums yield starts: counts 2, 0, 3 are
                    // stored as {0, 2, 0, 3} and become {0, 2, 2, 5}.
                    ++cellStarts_[Cell(x, z) + 1];
                }
            }
        }
    }
    for (std::size_t c = 1; c < cellStarts_.size(); ++c) {
        cellStarts_[c] += cellStarts_[c - 1];
    }
    items_.resize(static_cast<std::size_t>(cellStarts_.back()));
    cursor_.assign(cellStarts_.begin(), cellStarts_.end() - 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GroundBounds& b = items[i];
        // Must accept exactly the items and cells of the counting pass, or the cursors would run
        // into the next cell's slice.
        if (Finite(b) && CellRange(b, first, last)) {
            for (int z = first.y; z <= last.y; ++z) {
                for (int x = first.x; x <= last.x; ++x) {
                    auto& at = cursor_[Cell(x, z)];
                    items_[static_cast<std::size_t>(at++)] = static_cast<std::int32_t>(i);
                }
            }
        }
    }
}

bool StaticGrid::CellRange(const GroundBounds& area, glm::ivec2& first, glm::ivec2& last) const {
    // Covers a grid that was never built or has no finite items.
    if (cells_.x == 0) {
        return false;
    }
    const glm::vec2 lo = (area.min - origin_) / cellSize_;
    const glm::vec2 hi = (area.max - origin_) / cellSize_;
    const auto top = glm::vec2(cells_ - 1);
    // Written so that NaN falls outside rather than into a cast.
    if (!(hi.x >= 0.0f && hi.y >= 0.0f && lo.x <= top.x + 1.0f && lo.y <= top.y + 1.0f)) {
        return false;
    }
    // An item on the far edge can land one cell past the end, such as 64 when top is 63; the clamp
    // puts it in the last cell.
    first = glm::ivec2(glm::clamp(glm::floor(lo), glm::vec2(0.0f), top));
    last = glm::ivec2(glm::clamp(glm::floor(hi), glm::vec2(0.0f), top));
    return first.x <= last.x && first.y <= last.y;
}

void StaticGrid::Query(const GroundBounds& area, std::vector<std::int32_t>& out) {
    const std::size_t begin = out.size();
    if (++query_ == 0) {
        // The stamp wrapped: clear, so an old stamp cannot look like this query.
        std::fill(stamps_.begin(), stamps_.end(), 0);
        query_ = 1;
    }
    auto take = [&](std::int32_t item) {
        std::uint32_t& stamp = stamps_[static_cast<std::size_t>(item)];
        if (stamp != query_) {
            stamp = query_;
            out.push_back(item);
        }
    };
    for (std::int32_t item : everywhere_) {
        take(item);
    }
    glm::ivec2 first;
    glm::ivec2 last;
    if (CellRange(area, first, last)) {
        for (int z = first.y; z <= last.y; ++z) {
            for (int x = first.x; x <= last.x; ++x) {
                const std::size_t cell = Cell(x, z);
                for (auto k = cellStarts_[cell]; k < cellStarts_[cell + 1]; ++k) {
                    take(items_[static_cast<std::size_t>(k)]);
                }
            }
        }
    }
    // Sorts only what this call appended; earlier entries in out stay put.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

}  // namespace Halden
