/*
 * Blends two random lattices into one channel and scatters sparse values in the other. Every
 * random number comes from one seeded sequence, so adding, removing or reordering a draw changes
 * all bytes after it.
 */
#include "platform/gl/GroundNoise.hpp"

#include <cmath>
#include <cstddef>

namespace Halden {

std::vector<std::uint8_t> GroundNoise() {
    std::uint32_t seed = 0x9e3779b9u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Drops the low bits, which repeat with short periods in such a generator. The remaining
        // 24 fit a float exactly, so the result stays below 1.
        return float(seed >> 8) / float(1u << 24);
    };
    const auto lattice = [&](int cells) {
        std::vector<float> values(std::size_t(cells) * std::size_t(cells));
        for (float& v : values) {
            v = next();
        }
        return values;
    };
    const std::vector<float> coarse = lattice(16);
    const std::vector<float> fine = lattice(40);
    const auto smooth = [](const std::vector<float>& values, int cells, float u, float v) {
        const float x = u * float(cells);
        const float y = v * float(cells);
        const int x0 = int(x);
        const int y0 = int(y);
        const float fx = x - float(x0);
        const float fy = y - float(y0);
        // Eases the fraction with zero slope at both ends, so cell borders show no crease: 0.25
        // becomes 0.15625.
        const float sx = fx * fx * (3.0f - 2.0f * fx);
        const float sy = fy * fy * (3.0f - 2.0f * fy);
        // The modulo makes opposite edges meet: on 16 cells, texel 255 lies at 15.9375 and its
        // right neighbour 16 wraps to 0.
        const auto at = [&](int i, int j) { return values[std::size_t((j % cells) * cells + (i % cells))]; };
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
        const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
        return top + (bottom - top) * sy;
    };
    std::vector<std::uint8_t> texels(std::size_t(GROUND_NOISE_SIZE) * GROUND_NOISE_SIZE * 2);
    for (int y = 0; y < GROUND_NOISE_SIZE; ++y) {
        for (int x = 0; x < GROUND_NOISE_SIZE; ++x) {
            const float u = float(x) / float(GROUND_NOISE_SIZE);
            const float v = float(y) / float(GROUND_NOISE_SIZE);
            const float broad = smooth(coarse, 16, u, v) * 0.65f + smooth(fine, 40, u, v) * 0.35f;
            // About 7 percent of texels get a value from 0.6 to 1, stored as 153 to 255; the rest
            // are 0.
            const float tuft = next() < 0.07f ? 0.6f + 0.4f * next() : 0.0f;
            std::uint8_t* out = texels.data() + (std::size_t(y) * GROUND_NOISE_SIZE + std::size_t(x)) * 2;
            out[0] = std::uint8_t(std::lround(broad * 255.0f));
            out[1] = std::uint8_t(std::lround(tuft * 255.0f));
        }
    }
    return texels;
}

}  // namespace Halden
