/*
 * Measures the per-frame cost of many animators with occasional triggers, and of one particle
 * system whose cap and emission rate grow together. Scenes are built before the timed loops, so
 * setup is not counted. Both benchmarks advance by a fixed 1/60 second per step, independent of
 * real time.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

using namespace Halden;

namespace {

// A crate-like controller: a sway loop per mode and a beat on a trigger.
AnimatorController CrateController() {
    // The parameter names, the mode value 1 and the target "Model" are matched by the objects and
    // calls in BM_AnimatorsTicking, so change them together.
    AnimatorController c;
    c.parameters = {{"int_mode"}, {"tri_beat"}};
    AnimatorTrack sway;
    sway.target = "Model";
    sway.property = AnimatorProperty::Rotation;
    sway.to = AnimatorValue::Vector({0, 0, 8});
    sway.duration = 0.4f;
    sway.wrap = AnimatorWrap::PingPong;
    sway.ease = EaseCurve::SineInOut;
    AnimatorTrack beat;
    beat.property = AnimatorProperty::Scale;
    beat.from = AnimatorValue::Number(1.0f);
    beat.to = AnimatorValue::Number(1.2f);
    beat.duration = 0.1f;
    beat.wrap = AnimatorWrap::PingPong;
    beat.loops = 1;
    c.reactions = {{"int_mode", AnimatorCondition::Equals, 1.0f, {sway}}, {"tri_beat", {}, 0.0f, {beat}}};
    return c;
}

void BM_AnimatorsTicking(benchmark::State& state) {
    Scene scene;
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* crate = scene.CreateObject("Crate");
        // Gives the sway track the child it targets by name.
        scene.CreateObject("Model", &crate->transform());
        auto* animator = crate->AddComponent<Animator>();
        animator->SetController(CrateController());
        // Meets the Equals 1 condition of the sway reaction.
        animator->SetInteger("int_mode", 1);
        animators.push_back(animator);
    }
    // Hashed once up front, so the loop does not time the string lookup.
    const int beat = Animator::StringToHash("tri_beat");
    int frame = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // Adding the index staggers the beats: each animator is triggered once in 30 frames,
            // and the load stays even. With 100 animators, frame 0 triggers numbers 0, 30, 60 and
            // 90.
            if ((frame + static_cast<int>(i)) % 30 == 0) {
                animators[i]->SetTrigger(beat);
            }
            animators[i]->Update(1.0f / 60.0f);
        }
        ++frame;
    }
    // One item is one animator update, which makes the runs with 100 and 1000 comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsTicking)->Arg(100)->Arg(1000);

void BM_ParticleSystemSimulate(benchmark::State& state) {
    Scene scene;
    auto effect = std::make_unique<ParticleSystem>();
    effect->maxParticles = static_cast<int>(state.range(0));
    effect->rateOverTime = static_cast<float>(state.range(0));
    effect->gravity = 9.81f;
    // The move leaves effect null, so the loop has to use the returned pointer.
    auto* ps = static_cast<ParticleSystem*>(scene.CreateObject("Dust")->AddComponent(std::move(effect)));
    for (auto _ : state) {
        // The same system carries on across iterations, so the particle count can differ between
        // early and later ones.
        ps->Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps->particleCount());
    }
}
BENCHMARK(BM_ParticleSystemSimulate)->Arg(100)->Arg(1000);

}  // namespace
