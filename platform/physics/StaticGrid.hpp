#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Halden {

// A rectangle on the ground plane (x, z).
struct GroundBounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool operator==(const GroundBounds&) const = default;
};

// A uniform grid over the ground footprints of colliders that do not move,
// so a body only meets the few that stand near it. Built once while the set
// stays put; the storage is reused, so rebuilding at the same size allocates
// nothing. Footprints with non-finite bounds are handed to every query.
class StaticGrid {
public:
    static constexpr int MAX_CELLS_PER_SIDE = 64;

    void Build(std::span<const GroundBounds> items);
    // The items whose bounds meet `area`, each once, in ascending order, appended to `out`.
    void Query(const GroundBounds& area, std::vector<std::int32_t>& out);

private:
    bool CellRange(const GroundBounds& area, glm::ivec2& first, glm::ivec2& last) const;
    std::size_t Cell(int x, int z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(cells_.x) + static_cast<std::size_t>(x);
    }

    glm::vec2 origin_{0.0f};
    float cellSize_ = 1.0f;
    glm::ivec2 cells_{0};
    std::vector<std::int32_t> cellStarts_;  // per cell, into items_; one extra at the end
    std::vector<std::int32_t> items_;
    std::vector<std::int32_t> cursor_;      // filling position per cell, while building
    std::vector<std::int32_t> everywhere_;  // items with non-finite bounds
    std::vector<std::uint32_t> stamps_;     // per item: the last query that took it
    std::uint32_t query_ = 0;
};

}  // namespace Halden
