#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

// A field-sized yard: 5 bodies circling among 60 colliders (walls, posts,
// some triggers), about what a level holds.
static void BM_PhysicsStep(benchmark::State& state) {
    Scene scene;
    PhysicsWorld& world = scene.Service<PhysicsWorld>();
    for (int i = 0; i < 60; ++i) {
        SceneObject* o = scene.CreateObject("static");
        const float x = static_cast<float>(i % 10) * 4.0f - 18.0f;
        const float z = static_cast<float>(i / 10) * 4.0f - 10.0f;
        o->transform().SetPosition({x, 0, z});
        o->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
        if (i % 3 == 0) {
            o->AddComponent<SphereCollider>()->radius = 0.6f;
        } else {
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {1.5f, 2, 0.8f};
            box->isTrigger = i % 5 == 0;
        }
    }
    Rigidbody* bodies[5];
    for (int i = 0; i < 5; ++i) {
        SceneObject* o = scene.CreateObject("body");
        o->transform().SetPosition({static_cast<float>(i) * 3.0f - 6.0f, 0.5f, 0});
        bodies[i] = o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>()->size = {1, 1, 2};
    }
    int step = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(step++) * 0.05f;
        for (int i = 0; i < 5; ++i) {
            const float a = t + static_cast<float>(i);
            bodies[i]->velocity = {6.0f * std::cos(a), 0, 6.0f * std::sin(a)};
        }
        world.Step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep);
