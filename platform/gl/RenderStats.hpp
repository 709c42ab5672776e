#pragma once
#include <cstdint>

namespace Halden {

// What the last frame cost the GPU, for benchmarks and batching tests.
struct RenderStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t meshInstances = 0;
    std::uint32_t triangles = 0;
    std::uint32_t glyphs = 0;
    // Pixels the 3D scene was drawn at: below the frame's when scaled.
    int sceneWidth = 0;
    int sceneHeight = 0;
};

}  // namespace Halden
