/*
 * Inclusive hit test, so a zero-size rect still contains its position.
 */
#include "platform/ui/Rect.hpp"

namespace Halden {

bool Rect::Contains(glm::vec2 point) const {
    const glm::vec2 hi = max();
    return point.x >= position.x && point.y >= position.y && point.x <= hi.x && point.y <= hi.y;
}

}  // namespace Halden
