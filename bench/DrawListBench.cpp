/*
 * Measures the cost of recording a frame's draw commands into a reused DrawList, with no drawing
 * involved. Each iteration clears the list, then adds the crops, a fixed set of shadows and
 * particles, and two overlay entries.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawList.hpp"

namespace {

const std::vector<glm::vec3> POINTS{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
const std::vector<std::uint32_t> TRIANGLE{0, 1, 2};

// One frame of a full field: thousands of crops over a few crop meshes, plus
// the overlay a money counter and a pad need.
void BM_DrawListFillFieldFrame(benchmark::State& state) {
    const auto crops = static_cast<int>(state.range(0));
    const Halden::MeshView kinds[] = {
        {1, POINTS, POINTS, TRIANGLE}, {2, POINTS, POINTS, TRIANGLE}, {3, POINTS, POINTS, TRIANGLE}};
    Halden::DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (int i = 0; i < crops; ++i) {
            // Lays the crops out in rows of 50: crop 120 lands at x 20, z 2.
            const glm::mat4 model =
                glm::translate(glm::mat4(1.0f), glm::vec3(float(i % 50), 0.0f, float(i / 50)));
            // The mesh changes after every 400 crops, so equal meshes arrive in long runs: 0 to
            // 399 use the first, and 1200 returns to it.
            list.AddMesh(kinds[(i / 400) % 3], model, glm::vec4(0.5f, 0.8f, 0.3f, 1.0f));
        }
        for (int i = 0; i < 20; ++i) {
            list.AddShadow({});
            list.AddParticle({});
        }
        list.AddRect({.rect = {10, 10, 200, 80}, .cornerRadius = 40});
        list.AddText({}, "$ 120", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
        benchmark::DoNotOptimize(list.meshInstances.data());
    }
    // Counts crops only; the fixed extras add to the time but not to the items.
    state.SetItemsProcessed(state.iterations() * crops);
}
BENCHMARK(BM_DrawListFillFieldFrame)->Arg(2000)->Arg(8000);

}  // namespace
