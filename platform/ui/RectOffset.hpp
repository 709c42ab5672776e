#pragma once

namespace Halden {

// Space kept free inside a rect's edges, in pixels.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

}  // namespace Halden
