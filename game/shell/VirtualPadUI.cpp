#include "game/shell/VirtualPadUI.hpp"

namespace Ploma {

VirtualPadUI::VirtualPadUI() = default;
// A template copy keeps the references; the registry rewires them to the copies.
VirtualPadUI::VirtualPadUI(const VirtualPadUI& other) = default;
VirtualPadUI::~VirtualPadUI() = default;

}  // namespace Ploma
