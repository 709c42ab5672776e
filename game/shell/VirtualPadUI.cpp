#include "game/shell/VirtualPadUI.hpp"

namespace Ploma {

VirtualPadUI::VirtualPadUI() = default;
// A template copy keeps the references; the registry rewires them to the copies.
VirtualPadUI::VirtualPadUI(const VirtualPadUI& other)
    : ComponentBase(other), stickImage(other.stickImage), paddleImage(other.paddleImage) {}
VirtualPadUI::~VirtualPadUI() = default;

}  // namespace Ploma
