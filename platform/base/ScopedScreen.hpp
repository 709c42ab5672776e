#pragma once
#include "platform/base/Screen.hpp"

namespace Halden {

// The screen as it was when made, put back when it goes: a test (or a
// session) that sets a screen of its own leaves the next one the screen it
// found.
class ScopedScreen {
public:
    ScopedScreen();
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;
    ~ScopedScreen();

private:
    int width_;
    int height_;
    float dpi_;
    bool hasTouchScreen_;
    ScreenInsets safeInsets_;
};

}  // namespace Halden
