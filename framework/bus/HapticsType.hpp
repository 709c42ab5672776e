#pragma once
#include <cstdint>

namespace Orvane {

// Vibration patterns; the numbers are the authored values, and any other
// number is carried as is (and plays nothing).
enum class HapticsType : std::int32_t {
    Tiny = 999,
    Light = 1519,
    Medium = 1520,
    Success = 1521,
};

}  // namespace Orvane
