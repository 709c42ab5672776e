#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

// A chain of `depth` objects, each turned and offset a little from its parent,
// as a wheel hangs under steering, body and tractor.
Transform* Chain(Scene& scene, int depth) {
    Transform* parent = nullptr;
    for (int i = 0; i < depth; ++i) {
        SceneObject* o = scene.CreateObject("Link", parent);
        o->transform().SetLocalPosition({0.5f, 0.1f, 1.0f});
        o->transform().SetLocalEulerAngles({0.0f, 15.0f, 0.0f});
        o->transform().SetLocalScale(glm::vec3(1.1f));
        parent = &o->transform();
    }
    return parent;
}

// Reading a leaf's world position and matrix while nothing moves: what a
// frame's collect pays per mesh.
void BM_TransformReadStill(benchmark::State& state) {
    Scene scene;
    Transform* leaf = Chain(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf->position());
        benchmark::DoNotOptimize(leaf->localToWorldMatrix());
        benchmark::DoNotOptimize(leaf->sceneObject()->activeInHierarchy());
    }
}
BENCHMARK(BM_TransformReadStill)->Arg(1)->Arg(3)->Arg(5);

// The root moves before every read, as a driven tractor does each step.
void BM_TransformReadMoving(benchmark::State& state) {
    Scene scene;
    Transform* leaf = Chain(scene, static_cast<int>(state.range(0)));
    Transform* root = leaf->root();
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        root->SetLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(leaf->position());
        benchmark::DoNotOptimize(leaf->localToWorldMatrix());
        benchmark::DoNotOptimize(leaf->sceneObject()->activeInHierarchy());
    }
}
BENCHMARK(BM_TransformReadMoving)->Arg(1)->Arg(3)->Arg(5);

}  // namespace
