// Builds only with the desktop backend; SDL falls back to its offscreen
// driver when there is no display, so this runs on a bare machine too.
#if PLOMA_BENCH_GL

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/desktop/DesktopWindow.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/render/DrawList.hpp"

namespace {

const std::vector<glm::vec3> CORNERS{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0.8f, 0}, {0, 0, 0.5f}};
const std::vector<glm::vec3> NORMALS{{-0.6f, 0.3f, -0.6f}, {0.6f, 0.3f, -0.6f}, {0, 1, 0}, {0, 0.3f, 1}};
const std::vector<std::uint32_t> FACES{0, 1, 2, 1, 3, 2, 3, 0, 2, 0, 3, 1};

// A field of crops seen from the game's camera, with an overlay on top; the
// counters show the batching holds at one draw call per mesh.
void BM_GlRenderField(benchmark::State& state) {
    Halden::DesktopWindow window;
    Halden::DesktopWindowConfig config;
    config.vsync = false;
    std::string error;
    Halden::GlRenderer renderer;
    if (!window.Open(config, error) || !renderer.Initialise(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const glm::ivec2 size = window.DrawableSize();
    Halden::DrawList list;
    list.camera.view = glm::lookAtLH(glm::vec3(0, 18, -14), glm::vec3(0, 0, 4), glm::vec3(0, 1, 0));
    list.camera.projection =
        glm::perspectiveLH_NO(glm::radians(40.0f), float(size.x) / float(size.y), 0.5f, 100.0f);
    const Halden::MeshView crop{1, CORNERS, NORMALS, FACES};
    const auto crops = static_cast<int>(state.range(0));
    for (int i = 0; i < crops; ++i) {
        const glm::vec3 at{float(i % 50) * 0.25f - 6.0f, 0.0f, float(i / 50) * 0.25f};
        list.AddMesh(crop, glm::scale(glm::translate(glm::mat4(1), at), glm::vec3(0.2f)),
                     {0.5f, 0.8f, 0.3f, 1});
        if (i % 100 == 0) {
            list.AddShadow({.position = at, .radius = 1.0f});
        }
    }
    list.AddRect({.rect = {100, 800, 300, 80}, .colour = {0, 0, 0, 0.4f}, .cornerRadius = 40});
    list.AddText({.baseline = {150, 820}, .pixelSize = 48, .outlineWidth = 3}, "$ 120",
                 "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
    for (auto _ : state) {
        renderer.Render(list, size.x, size.y);
        // Reading one pixel waits for the GPU, so the time is the frame's.
        benchmark::DoNotOptimize(renderer.ReadPixels(1, 1));
    }
    state.counters["drawCalls"] = renderer.LastFrameStats().drawCalls;
    state.counters["triangles"] = renderer.LastFrameStats().triangles;
}
BENCHMARK(BM_GlRenderField)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
