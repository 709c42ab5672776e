#pragma once
#include "platform/ui/LayoutGroup.hpp"

namespace Halden {

// Children side by side, left to right.
class HorizontalLayoutGroup : public ComponentBase<HorizontalLayoutGroup, LayoutGroup> {
public:
    HorizontalLayoutGroup() : ComponentBase(Axis::Horizontal) {}
};

}  // namespace Halden
