#pragma once
#include <cstdint>

namespace Halden {

// The engine's shared random source. Seeded from the device at start-up;
// tests seed it to repeat a run exactly.
class Random {
public:
    // A uniformly chosen integer in [minInclusive, maxExclusive); an empty
    // range (max <= min) gives minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(std::uint32_t seed);
};

}  // namespace Halden
