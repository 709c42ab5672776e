#pragma once
#include <cstdint>
#include <vector>

namespace Halden {

// The grass pattern's texture, GROUND_NOISE_SIZE texels square, two bytes a
// texel: red is smooth value noise on a lattice of 16 and of 40 cells across
// (patches of about 7 and 3 world units), green the small tufts, a sparse
// scatter of soft dots. Both wrap around. The same bytes on every run.
constexpr int GROUND_NOISE_SIZE = 256;

std::vector<std::uint8_t> GroundNoise();

}  // namespace Halden
