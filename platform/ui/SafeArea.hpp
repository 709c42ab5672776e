#pragma once
#include "platform/scene/Component.hpp"

namespace Halden {

// Makes its object's rect the part of its parent that the screen's safe
// area leaves free (Screen::safeInsets): put it on a child of a canvas
// root that covers the screen, and anchor the HUD's top and bottom
// elements inside it so no notch, rounded corner or home bar covers them.
// The anchors and size of its RectTransform are not used.
class SafeArea : public ComponentBase<SafeArea> {};

}  // namespace Halden
