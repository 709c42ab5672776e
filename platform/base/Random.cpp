/*
 * Draws from one Mersenne Twister, built on first use and shared by all callers, so reseeding
 * changes every later draw.
 */
#include "platform/base/Random.hpp"

#include <random>

namespace Halden {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

void Random::SeedFromDevice() {
    Generator().seed(std::random_device{}());
}

}  // namespace Halden
