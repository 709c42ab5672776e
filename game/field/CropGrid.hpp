#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Ploma {

class CropComponent;

// Where the crops in the field stand, in square cells of the ground plane,
// so that the cutter's questions touch only the crops around it instead of
// every crop of every plot. Crops stand still once planted; a new crop is
// taken in when the grid is next asked, by then it has been placed.
// Cells keep their storage, so a steady field allocates nothing.
class CropGrid {
public:
    explicit CropGrid(float cellSize = 2.0f);

    // A crop entering play; it is placed on its point before the next question.
    void Add(CropComponent* crop);
    // Room for a crop at each of `positions` (a plot's points, at set-up),
    // so that placing and finding the crops sown there allocates nothing.
    void Reserve(std::span<const glm::vec2> positions);
    // A crop leaving play, wherever it is.
    void Remove(CropComponent* crop);

    // The crops whose ground position lies in the closed box [lower, upper]
    // (and maybe a few just beyond), appended to `out` in the entity
    // manager's order of the crop group.
    void Query(glm::vec2 lower, glm::vec2 upper, std::vector<CropComponent*>& out);

    std::size_t size() const { return placedCount_ + pending_.size(); }

private:
    using CellKey = std::int64_t;
    CellKey KeyOf(glm::vec2 position) const;
    void Place();

    float cellSize_;
    std::size_t placedCount_ = 0;
    std::unordered_map<CellKey, std::vector<CropComponent*>> cells_;
    // Entered play since the last question.
    std::vector<CropComponent*> pending_;
    std::vector<std::pair<std::int32_t, CropComponent*>> ordered_;
};

}  // namespace Ploma
