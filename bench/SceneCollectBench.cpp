#include <benchmark/benchmark.h>

#include "platform/render/DrawList.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

// A field of crops the way the game builds them: each crop an object under
// "Crop_Parent" with its model one level further down, over a few meshes.
// One frame's collect into a reused draw list.
void BM_SceneCollectCrops(benchmark::State& state) {
    static const Mesh KINDS[] = {Mesh::Box(), Mesh::Cone(), Mesh::Sphere()};
    Scene scene;
    SceneObject* field = scene.CreateObject("Field");
    SceneObject* parent = scene.CreateObject("Crop_Parent", &field->transform());
    const auto crops = static_cast<int>(state.range(0));
    for (int i = 0; i < crops; ++i) {
        SceneObject* crop = scene.CreateObject("Crop", &parent->transform());
        crop->transform().SetLocalPosition({float(i % 150) * 0.5f, 0.0f, float(i / 150) * 0.5f});
        SceneObject* model = scene.CreateObject("Model", &crop->transform());
        model->transform().SetLocalScale(glm::vec3(0.3f));
        model->AddComponent<MeshRenderer>()->SetMesh(&KINDS[(i / 500) % 3]);
    }
    DrawList list;
    SceneRenderer::Collect(scene, list);
    for (auto _ : state) {
        list.Clear();
        SceneRenderer::Collect(scene, list);
        benchmark::DoNotOptimize(list.meshInstances.data());
    }
    state.SetItemsProcessed(state.iterations() * crops);
}
BENCHMARK(BM_SceneCollectCrops)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
