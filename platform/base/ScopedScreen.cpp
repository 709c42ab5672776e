/*
 * Copies five static Screen fields on construction and writes them back on destruction, so nested
 * scopes must end in reverse order.
 */
#include "platform/base/ScopedScreen.hpp"

namespace Halden {

ScopedScreen::ScopedScreen()
    : width_(Screen::width),
      height_(Screen::height),
      dpi_(Screen::dpi),
      hasTouchScreen_(Screen::hasTouchScreen),
      safeInsets_(Screen::safeInsets) {}

ScopedScreen::~ScopedScreen() {
    Screen::width = width_;
    Screen::height = height_;
    Screen::dpi = dpi_;
    Screen::hasTouchScreen = hasTouchScreen_;
    Screen::safeInsets = safeInsets_;
}

}  // namespace Halden
