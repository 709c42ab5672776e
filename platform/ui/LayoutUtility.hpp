#pragma once
#include <glm/vec2.hpp>

namespace Halden {

class RectTransform;

class LayoutUtility {
public:
    // The size `rect` asks a controlling layout group for: an enabled group's
    // preferred size, an enabled label's text size, otherwise its current size.
    static glm::vec2 GetPreferredSize(const RectTransform& rect);
};

}  // namespace Halden
