#pragma once
#include <cstdint>

namespace Halden {

// The engine's shared random source. Seeded from the device at start-up; a
// session seeds it again as it starts (a headless one with a fixed seed, so
// that its pictures repeat exactly), and tests seed it to repeat a run.
class Random {
public:
    // A uniformly chosen integer in [minInclusive, maxExclusive); an empty
    // range (max <= min) gives minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(std::uint32_t seed);
    static void SeedFromDevice();
};

}  // namespace Halden
