#pragma once
#include <cstdint>

namespace Orvane {

// A finger's state in the current frame, as the touch system reads it.
enum class TouchInfo : std::int32_t {
    None = -1,  // no usable touch: none there, or it started over the UI
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

}  // namespace Orvane
