#pragma once
#include "platform/scene/Component.hpp"
#include "platform/ui/RectOffset.hpp"

namespace Halden {

// Keeps its object's rect inside its parent's less `margins` (in the
// parent's units): laid out as authored, then moved in past any edge it
// would cross. One taller or wider than the space keeps its top (left)
// edge in. A panel placed for a tall phone thus stays clear of the HUD's
// top band and on screen when the phone lies on its side. With
// `inSafeArea` the margins count from the screen's safe area (see
// SafeArea), so a panel outside the HUD's safe-area root still keeps
// clear of what is laid out inside it below a notch.
class KeepInside : public ComponentBase<KeepInside> {
public:
    RectOffset margins;
    bool inSafeArea = false;
};

}  // namespace Halden
