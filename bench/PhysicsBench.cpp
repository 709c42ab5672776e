/*
 * Times PhysicsWorld::Step with a few driven bodies among many colliders that stay put. Each
 * benchmark builds its scene once, then overwrites the body velocities before each step, so a
 * collision cannot slow a body for good. The headings come from a step counter and not from a
 * clock, which keeps the input alike from run to run.
 */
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
        // Ten columns and six rows, 4 apart and centred on the origin: i = 37 is column 7, row 3,
        // at x = 10, z = 2.
        const float x = static_cast<float>(i % 10) * 4.0f - 18.0f;
        const float z = static_cast<float>(i / 10) * 4.0f - 10.0f;
        o->transform().SetPosition({x, 0, z});
        o->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
        if (i % 3 == 0) {
            o->AddComponent<SphereCollider>()->radius = 0.6f;
        } else {
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {1.5f, 2, 0.8f};
            // Only indices not divisible by 3 get here, so the triggers are 5, 10, 20, 25, 35, 40,
            // 50 and 55: eight of the 40 boxes.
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
        // The heading turns 0.05 rad a step, so a full circle takes about 126 steps; at speed 6
        // and 0.02 s a step its free radius is 2.4.
        const float t = static_cast<float>(step++) * 0.05f;
        for (int i = 0; i < 5; ++i) {
            const float a = t + static_cast<float>(i);
            bodies[i]->velocity = {6.0f * std::cos(a), 0, 6.0f * std::sin(a)};
        }
        world.Step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep);

// The two tractors driving over a farm with 500 static colliders: fence posts
// and rails round the plots, trees beyond them and a few trigger areas.
static void BM_PhysicsTractorsAmongStatics(benchmark::State& state) {
    Scene scene;
    PhysicsWorld& world = scene.Service<PhysicsWorld>();
    const auto statics = static_cast<int>(state.range(0));
    for (int i = 0; i < statics; ++i) {
        SceneObject* o = scene.CreateObject("static");
        // Of every ten objects six are rails, three spheres and one a trigger: 300, 150 and 50 for
        // 500.
        const int kind = i % 10;
        const float x = static_cast<float>(i % 25) * 4.0f - 50.0f;
        const float z = static_cast<float>(i / 25) * 5.0f - 50.0f;
        o->transform().SetPosition({x, 0, z});
        if (kind < 6) {
            auto* rail = o->AddComponent<BoxCollider>();
            rail->size = {3.8f, 1.0f, 0.2f};
        } else if (kind < 9) {
            o->AddComponent<SphereCollider>()->radius = 0.5f;
        } else {
            auto* area = o->AddComponent<BoxCollider>();
            area->size = {3.0f, 1.0f, 3.0f};
            area->isTrigger = true;
        }
    }
    Rigidbody* tractors[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject* o = scene.CreateObject("Tractor");
        o->transform().SetPosition({static_cast<float>(i) * 6.0f - 3.0f, 0, 1.0f});
        tractors[i] = o->AddComponent<Rigidbody>();
        auto* body = o->AddComponent<BoxCollider>();
        body->size = {2.0f, 2.1f, 2.8f};
        // Half the height of 2.1, so the box stands on the object's origin and spans y from 0 to
        // 2.1.
        body->center = {0, 1.05f, 0.17f};
        // The working area behind it.
        SceneObject* area = scene.CreateObject("WorkingArea", &o->transform());
        area->transform().SetLocalPosition({0, 0, -2.5f});
        auto* trigger = area->AddComponent<BoxCollider>();
        trigger->size = {2.5f, 1.0f, 1.5f};
        trigger->isTrigger = true;
    }
    int step = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(step++) * 0.02f;
        for (int i = 0; i < 2; ++i) {
            // Here t is simulated time, so 0.3 rad/s at speed 8 gives a free circle of radius
            // about 26.7. The offset of 3 rad sends the two nearly opposite ways.
            const float a = 0.3f * t + static_cast<float>(i) * 3.0f;
            tractors[i]->velocity = {8.0f * std::cos(a), 0, 8.0f * std::sin(a)};
        }
        world.Step(0.02f);
    }
}
BENCHMARK(BM_PhysicsTractorsAmongStatics)->Arg(500);
