#pragma once

namespace Halden {

// The drawable surface in pixels, origin at the bottom-left. The backend
// keeps it current (window resizes, device pixel ratio).
struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 160.0f;
    static inline bool hasTouchScreen = false;
};

}  // namespace Halden
