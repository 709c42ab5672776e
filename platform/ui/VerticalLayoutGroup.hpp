#pragma once
#include "platform/ui/LayoutGroup.hpp"

namespace Halden {

// Children stacked top to bottom.
class VerticalLayoutGroup : public ComponentBase<VerticalLayoutGroup, LayoutGroup> {
public:
    VerticalLayoutGroup() : ComponentBase(Axis::Vertical) {}
};

}  // namespace Halden
