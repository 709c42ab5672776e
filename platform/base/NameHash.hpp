#pragma once
#include <cstdint>
#include <string_view>

namespace Halden {

// Stable 32-bit id of a name (FNV-1a), so hot paths compare integers instead
// of strings. Animator parameters and material properties use it.
constexpr int HashName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace Halden
