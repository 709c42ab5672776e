#pragma once

namespace Halden {

// Edges of the screen that a notch, rounded corners or a home bar cover,
// in pixels from each side.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    bool operator==(const ScreenInsets&) const = default;
};

// The drawable surface in pixels, origin at the bottom-left. The backend
// keeps it current (window resizes, device pixel ratio, safe area).
struct Screen {
    // A density-independent pixel is 1/160 inch; dpi / DP_DPI pixels make one.
    static constexpr float DP_DPI = 160.0f;

    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 160.0f;
    static inline bool hasTouchScreen = false;
    // What of the screen the game's controls and readouts must keep clear of.
    static inline ScreenInsets safeInsets{};

    static float pixelsPerDp() { return dpi > 0.0f ? dpi / DP_DPI : 1.0f; }
};

}  // namespace Halden
