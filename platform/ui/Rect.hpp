#pragma once
#include <glm/vec2.hpp>

namespace Halden {

// An axis-aligned rectangle, in screen pixels or canvas units: `position` is the bottom-left
// corner, y grows upwards.
struct Rect {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return position; }
    glm::vec2 max() const { return position + size; }
    glm::vec2 center() const { return position + size * 0.5f; }
    // Edges count as inside, so a tap on a border pixel is not lost between two rects.
    bool Contains(glm::vec2 point) const;

    bool operator==(const Rect&) const = default;
};

}  // namespace Halden
