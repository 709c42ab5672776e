/*
 * Feeds controllers written as JSON through the reflection reader, puts the animator into a small
 * scene and advances it by hand with Update, comparing poses with worked values. Setting a
 * parameter starts the matching reaction at once, and Update then moves its tracks on by the given
 * seconds. Faults in the JSON surface as a LoadError with a path, while wrong parameter names and
 * missing targets end the process and are covered by death tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationTypes.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/base/Application.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneLoadContext.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/AllocationCounter.hpp"

using namespace Halden;
using nlohmann::json;

namespace {

// Resolves nothing, which is enough here: the controllers name their targets as children of the
// animator's object, not as object or asset references.
class FileContext : public SceneLoadContext {
public:
    FileContext() : SceneLoadContext("test.prefab.json") {}
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    Asset* ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};

// Reads an animator the way a template file does: {"controller": {...}}.
std::unique_ptr<Component> ReadAnimator(const json& controller) {
    // Registration comes before Create, which finds the type by its name. It is repeated for each
    // animator read, so it has to bear being called again.
    RegisterRenderTypes();
    RegisterAnimationTypes();
    auto component = TypeRegistry::Instance().Create<Component>("Animator");
    FileContext ctx;
    // Stands in for the place in a template file, and is why the paths in the load test begin with
    // /components/0.
    ctx.PushKey("components");
    ctx.PushIndex(0);
    TypeRegistry::Instance().ReadFields(TypeRegistry::Instance().Get<Animator>(), component.get(),
                                        json{{"controller", controller}}, ctx);
    return component;
}

// Adding the component wakes it, and waking looks up the track targets. The children a controller
// names must therefore exist before this call. The scene object takes the component over; the
// returned pointer does not own it.
Animator* AddAnimator(SceneObject* object, const json& controller) {
    return static_cast<Animator*>(object->AddComponent(ReadAnimator(controller)));
}

// Reads x alone, which stands for the whole scale as long as a track scales evenly.
float ScaleX(const SceneObject* o) {
    return o->transform().localScale().x;
}

// A track with "target": "Model" on an animator at `root` finds `model`; a track without a target
// acts on the animator's own object. The scene is declared first because the two objects are
// created from it.
class AnimatorTest : public ::testing::Test {
protected:
    Scene scene{"AnimatorTest"};
    SceneObject* root = scene.CreateObject("Crate");
    SceneObject* model = scene.CreateObject("Model", &root->transform());
};

TEST_F(AnimatorTest, BoolReactionTweensScaleOverItsDuration) {
    Animator* animator = AddAnimator(root, R"({
        "parameters": [{"name": "boo_show"}],
        "reactions": [
            {"parameter": "boo_show", "tracks": [
                {"target": "Model", "property": "Scale", "from": 0, "to": 1, "duration": 1.0}]},
            {"parameter": "boo_show", "when": "False", "tracks": [
                {"target": "Model", "property": "Scale", "to": 0, "duration": 0.5, "ease": "QuadIn"}]}
        ]})"_json);

    // The first reaction has no "when" and answers to true.
    animator->SetBool("boo_show", true);
    EXPECT_FLOAT_EQ(ScaleX(model), 0.0f);  // the first value shows in the same frame
    // No "ease" means linear: 0.5 s of 1.0 s gives a scale of 0.5.
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(model), 0.5f);
    EXPECT_EQ(model->transform().localScale(), glm::vec3(0.5f));
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(model), 1.0f);
    EXPECT_FALSE(animator->isAnimating());
    // Time past the end changes nothing, as the finished track holds its last value.
    animator->Update(1.0f);
    EXPECT_FLOAT_EQ(ScaleX(model), 1.0f);

    // Setting the value it already has starts nothing.
    animator->SetBool("boo_show", true);
    EXPECT_FALSE(animator->isAnimating());

    // Hiding halfway through showing starts from where the show got to.
    animator->SetBool("boo_show", false);
    // The hide has no "from" and starts at the current scale, 1. After 0.25 s of 0.5 s the
    // progress is 0.5, which QuadIn turns into 0.25.
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(model), 0.75f);  // QuadIn at half way: 1 - 0.25
    // The show takes the scale over from the unfinished hide; were both still running, 0.5 s later
    // the scale would not be a plain 0.5.
    animator->SetBool("boo_show", true);
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(model), 0.5f);  // "from": 0 restarts the show from nothing
    EXPECT_TRUE(animator->GetBool("boo_show"));
}

TEST_F(AnimatorTest, TriggerFiresItsReactionOnceAndResets) {
    Animator* animator = AddAnimator(root, R"({
        "parameters": [{"name": "tri_beat"}, {"name": "tri_idle"}],
        "reactions": [{"parameter": "tri_beat", "tracks": [
            {"property": "Scale", "from": 1, "to": 1.2, "duration": 0.1, "wrap": "PingPong", "loops": 1}]}]
        })"_json);
    const int beat = Animator::StringToHash("tri_beat");
    const int idle = Animator::StringToHash("tri_idle");

    animator->SetTrigger(beat);
    EXPECT_FALSE(animator->IsTriggerSet(beat));  // used up by its reaction
    // PingPong with one loop goes out and back once, 0.1 s each way. The peak is at 0.1 s, 1.1 is
    // passed again at 0.15 s and rest is reached at 0.2 s.
    animator->Update(0.1f);
    EXPECT_NEAR(ScaleX(root), 1.2f, 1e-5f);
    animator->Update(0.05f);
    EXPECT_NEAR(ScaleX(root), 1.1f, 1e-5f);
    animator->Update(0.05f);
    EXPECT_NEAR(ScaleX(root), 1.0f, 1e-5f);
    // A little extra time gets past the end even if the summed steps fall just short of 0.2 s
    // through rounding.
    animator->Update(0.01f);
    EXPECT_FALSE(animator->isAnimating());
    // Another 0.5 s, room for two more beats if the trigger were still set.
    for (int i = 0; i < 10; ++i) {
        animator->Update(0.05f);
    }
    EXPECT_NEAR(ScaleX(root), 1.0f, 1e-5f);  // fired once, not again

    // A trigger nothing waits for lasts until reset or the next frame.
    animator->SetTrigger(idle);
    EXPECT_TRUE(animator->IsTriggerSet(idle));
    animator->ResetTrigger(idle);
    EXPECT_FALSE(animator->IsTriggerSet(idle));
    animator->SetTrigger(idle);
    // A step of zero seconds is enough: the leftover trigger is dropped by the call to Update, not
    // by time passing.
    animator->Update(0.0f);
    EXPECT_FALSE(animator->IsTriggerSet(idle));
}

TEST_F(AnimatorTest, IntModeSwitchesBetweenReactions) {
    Animator* animator = AddAnimator(root, R"({
        "parameters": [{"name": "int_mode"}],
        "reactions": [
            {"parameter": "int_mode", "value": 0, "tracks": [
                {"target": "Model", "property": "Rotation", "to": [0, 0, 0], "duration": 0.1}]},
            {"parameter": "int_mode", "value": 1, "tracks": [
                {"target": "Model", "property": "Rotation", "from": [0, 0, 0], "to": [0, 0, 10],
                 "duration": 0.5, "wrap": "PingPong"}]},
            {"parameter": "int_mode", "value": 2, "tracks": [
                {"property": "Position", "to": [0, 1, 0], "duration": 0.2},
                {"property": "Position", "to": [0, 0, 0], "delay": 0.2, "duration": 0.2}]}
        ]})"_json);
    auto roll = [&] { return model->transform().localEulerAngles().z; };

    // Without "loops" the PingPong runs on until another reaction takes the rotation. One way
    // lasts 0.5 s, so the roll is 5 at 0.25 s, 5 again at 0.75 s and 0 at 1.0 s.
    animator->SetInteger("int_mode", 1);  // sway
    animator->Update(0.25f);
    EXPECT_NEAR(roll(), 5.0f, 1e-3f);
    animator->Update(0.5f);
    EXPECT_NEAR(roll(), 5.0f, 1e-3f);  // on its way back
    animator->SetInteger("int_mode", 1);
    animator->Update(0.25f);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f);  // not restarted by the same value

    animator->SetInteger("int_mode", 2);  // jump: the sway keeps going, it animates something else
    animator->Update(0.2f);
    EXPECT_NEAR(root->transform().localPosition().y, 1.0f, 1e-5f);
    // The second track waits 0.2 s and has no "from". It has to take its start when the delay
    // ends, at y 1, to be at 0.5 halfway down; a start read at SetInteger would be 0 and leave
    // nothing to move.
    animator->Update(0.1f);
    EXPECT_NEAR(root->transform().localPosition().y, 0.5f, 1e-5f);
    animator->Update(0.1f);
    EXPECT_NEAR(root->transform().localPosition().y, 0.0f, 1e-5f);
    // With a full swing of 1.0 s, 1.4 s is 0.4 s into the way out: 0.4 / 0.5 * 10 = 8.
    EXPECT_NEAR(roll(), 8.0f, 1e-3f);  // 1.4 s of sway in all

    animator->SetInteger("int_mode", 0);  // rest: takes the rotation over from the sway
    // Starts from the 8 degrees the sway had reached, so half of the 0.1 s leaves 4.
    animator->Update(0.05f);
    EXPECT_NEAR(roll(), 4.0f, 1e-3f);
    animator->Update(0.05f);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f);
    // Long enough for a sway that had merely been covered up to show again.
    animator->Update(0.3f);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f);
    EXPECT_FALSE(animator->isAnimating());
    EXPECT_EQ(animator->GetInteger("int_mode"), 0);
}

TEST_F(AnimatorTest, HidingSwitchesTheObjectOffAndShowingSwitchesItBackOn) {
    SceneObject* trailer = scene.CreateObject("Trailer");
    Animator* animator = AddAnimator(trailer, R"({
        "parameters": [{"name": "boo_show", "default": true}],
        "reactions": [
            {"parameter": "boo_show", "tracks": [
                {"property": "Active", "to": true},
                {"property": "Scale", "from": 0, "to": 1, "duration": 0.3, "ease": "BackOut"}]},
            {"parameter": "boo_show", "when": "False", "tracks": [
                {"property": "Scale", "to": 0, "duration": 0.3},
                {"property": "Active", "to": false, "delay": 0.3}]}
        ]})"_json);

    // The parameter defaults to true, so this is a change and starts the hide.
    animator->SetBool("boo_show", false);
    // The switch-off is delayed by 0.3 s, the length of the shrinking: at 0.2 s the object is
    // still on, at 0.4 s it is off with its scale at 0.
    animator->Update(0.2f);
    EXPECT_TRUE(trailer->activeSelf());
    animator->Update(0.2f);
    EXPECT_FALSE(trailer->activeSelf());
    EXPECT_FLOAT_EQ(ScaleX(trailer), 0.0f);

    // An inactive object gets no Update, so showing must switch it on at once.
    animator->SetBool("boo_show", true);
    // The Active track has neither delay nor duration and is applied inside SetBool, with no
    // Update needed.
    EXPECT_TRUE(trailer->activeSelf());
    animator->Update(0.3f);
    EXPECT_FLOAT_EQ(ScaleX(trailer), 1.0f);
}

TEST_F(AnimatorTest, ColourAndParticleTracksReachRenderersAndEffects) {
    RegisterRenderTypes();
    Material shared("Crate");
    shared.SetColor("_Color", glm::vec4(1, 0, 0, 1));
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(&shared);
    SceneObject* dust = scene.CreateObject("Dust", &root->transform());
    auto effect = std::make_unique<ParticleSystem>();
    // Set before the effect is added, because adding it wakes it and would start it playing.
    effect->playOnAwake = false;
    auto* particles = static_cast<ParticleSystem*>(dust->AddComponent(std::move(effect)));
    EXPECT_FALSE(particles->isPlaying());

    Animator* animator = AddAnimator(root, R"({
        "parameters": [{"name": "boo_full"}],
        "reactions": [{"parameter": "boo_full", "tracks": [
            {"target": "Model", "property": "Color", "to": "#0000ff", "duration": 1},
            {"target": "Model", "property": "Alpha", "to": 0.5, "relative": true, "delay": 1, "duration": 1},
            {"target": "Dust", "property": "Particles", "to": true, "delay": 0.5}]}]
        })"_json);

    animator->SetBool("boo_full", true);
    // Halfway from red to blue is (0.5, 0, 0.5), and the particles' delay of 0.5 s has just run
    // out.
    animator->Update(0.5f);
    EXPECT_EQ(renderer->GetColor("_Color"), glm::vec4(0.5f, 0, 0.5f, 1));
    EXPECT_TRUE(particles->isPlaying());
    // At 2.0 s in all, the alpha track has run from 1.0 s to its end. Being relative, it
    // multiplies the alpha of 1 by 0.5 and leaves the blue as the colour track ended it.
    animator->Update(1.5f);
    EXPECT_EQ(renderer->GetColor("_Color"), glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(shared.GetColor("_Color"), glm::vec4(1, 0, 0, 1));  // only this renderer's copy changed
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildrenAndStartsItsIdleLoop) {
    SceneObject* marker = scene.CreateObject("Marker");
    SceneObject* arrow = scene.CreateObject("Arrow", &marker->transform());
    // The offset of 2 tells a relative track from an absolute one: the loop adds 0 to 1 and moves
    // the arrow between y 2 and y 3, where an absolute track would pull it down to 0.
    arrow->transform().SetLocalPosition({0, 2, 0});
    AddAnimator(marker, R"({
        "parameters": [{"name": "boo_show"}],
        "reactions": [
            {"when": "Start", "tracks": [
                {"target": "Arrow", "property": "Position", "from": [0, 0, 0], "to": [0, 1, 0], "relative": true,
                 "duration": 0.5, "wrap": "PingPong", "ease": "SineInOut"}]},
            {"parameter": "boo_show", "tracks": [{"property": "Scale", "to": 2, "duration": 1}]}
        ]})"_json);
    // The original started its loop when it woke.
    marker->GetComponent<Animator>()->Update(0.5f);
    EXPECT_NEAR(arrow->transform().localPosition().y, 3.0f, 1e-5f);

    SceneObject* copy = scene.Instantiate(*marker);
    // Found through the copy, since both arrows have the same name.
    SceneObject* copyArrow = copy->transform().Find("Arrow")->sceneObject();
    auto* copyAnimator = copy->GetComponent<Animator>();
    // The copy woke and bounces from the pose it was copied with.
    EXPECT_NEAR(copyArrow->transform().localPosition().y, 3.0f, 1e-5f);
    // The copy rests at y 3 and swings up to 4. Half of the 0.5 s is half way on SineInOut too,
    // which gives 3.5, while the first arrow stays where it was.
    copyAnimator->Update(0.25f);
    EXPECT_NEAR(copyArrow->transform().localPosition().y, 3.5f, 1e-5f);
    EXPECT_NEAR(arrow->transform().localPosition().y, 3.0f, 1e-5f);

    // Parameter values belong to one animator: the copy grows, and the marker keeps both its scale
    // and its false.
    copyAnimator->SetBool("boo_show", true);
    copyAnimator->Update(1.0f);
    EXPECT_FLOAT_EQ(ScaleX(copy), 2.0f);
    EXPECT_FLOAT_EQ(ScaleX(marker), 1.0f);
    EXPECT_FALSE(marker->GetComponent<Animator>()->GetBool("boo_show"));
}

// The money counter's beat: retriggered while it is still out, it must come
// back to the authored size, never to wherever the last beat had got to.
TEST_F(AnimatorTest, RelativeBounceRetriggeredMidwayEndsAtRest) {
    // A rest size other than 1 shows whether the beat scales from it: the peak is 2 * 1.2 = 2.4
    // and the end must be 2.
    model->transform().SetLocalScale(glm::vec3(2.0f));
    Animator* animator = AddAnimator(root, R"({
        "parameters": [{"name": "tri_beat"}],
        "reactions": [{"parameter": "tri_beat", "tracks": [
            {"target": "Model", "property": "Scale", "to": 1.2, "relative": true,
             "duration": 0.1, "wrap": "PingPong", "loops": 1}]}]})"_json);
    const int beat = Animator::StringToHash("tri_beat");
    // On the way out, at the peak and on the way back. Taking the current size as rest would end
    // the first case at 2.2. The rounds share one animator, so an error in one would carry into
    // the next.
    for (float retrigger : {0.05f, 0.1f, 0.15f}) {
        animator->SetTrigger(beat);
        animator->Update(retrigger);
        animator->SetTrigger(beat);
        // 30 frames of 0.016 s are 0.48 s, well over the 0.2 s a beat lasts.
        for (int frame = 0; frame < 30; ++frame) {
            animator->Update(0.016f);
        }
        EXPECT_FLOAT_EQ(ScaleX(model), 2.0f) << "retriggered after " << retrigger << " s";
    }
}

// Less motion: a pop settles in half the time without overshooting, a beat
// swings half as far for half as long, a wobble is left out; the pose each
// ends at is the same.
TEST_F(AnimatorTest, LessMotionShortensBouncesAndLeavesOutShakes) {
    const json controller = R"({
        "parameters": [{"name": "tri_go"}],
        "reactions": [{"parameter": "tri_go", "tracks": [
            {"property": "Scale", "from": 0, "to": 1, "duration": 0.4, "ease": "BackOut"},
            {"target": "Model", "property": "Scale", "to": 1.2, "relative": true,
             "duration": 0.1, "wrap": "PingPong", "loops": 1},
            {"target": "Model", "property": "Rotation", "from": [0, 0, -8], "to": [0, 0, 8],
             "duration": 0.06, "wrap": "PingPong", "loops": 3}]}]})"_json;
    struct Seen {
        float popPeak = 0.0f;
        // Stays negative until the pop first stands at exactly 1, so the first such frame is kept.
        float popDoneAt = -1.0f;
        float beatPeak = 0.0f;
        float wobble = 0.0f;
    };
    const auto play = [&](bool lessMotion) {
        // The setting is global to the application. It is made before the trigger starts the
        // tracks and cleared again below, so that later tests run with full motion.
        Application::SetReducedMotion(lessMotion);
        // A scene of its own gives both runs the same untouched starting pose.
        Scene own{"LessMotion"};
        SceneObject* crate = own.CreateObject("Crate");
        SceneObject* body = own.CreateObject("Model", &crate->transform());
        Animator* animator = AddAnimator(crate, controller);
        animator->SetTrigger(Animator::StringToHash("tri_go"));
        Seen seen;
        // Counts from 1 so that frame * 0.01 is the time elapsed after the Update. 40 frames cover
        // the 0.4 s of the pop, the longest of the three tracks.
        for (int frame = 1; frame <= 40; ++frame) {
            animator->Update(0.01f);
            seen.popPeak = std::max(seen.popPeak, ScaleX(crate));
            seen.beatPeak = std::max(seen.beatPeak, ScaleX(body));
            seen.wobble = std::max(seen.wobble, std::abs(body->transform().localEulerAngles().z));
            if (seen.popDoneAt < 0.0f && ScaleX(crate) == 1.0f) {
                seen.popDoneAt = static_cast<float>(frame) * 0.01f;
            }
        }
        EXPECT_FLOAT_EQ(ScaleX(crate), 1.0f);
        EXPECT_FLOAT_EQ(ScaleX(body), 1.0f);
        Application::SetReducedMotion(false);
        return seen;
    };
    const Seen normal = play(false);
    EXPECT_GT(normal.popPeak, 1.05f) << "the pop overshoots";
    // The tolerance is slightly more than one frame, since summed steps of 0.01 s may reach the
    // end a frame late.
    EXPECT_NEAR(normal.popDoneAt, 0.4f, 0.011f);
    EXPECT_NEAR(normal.beatPeak, 1.2f, 0.01f);
    EXPECT_GT(normal.wobble, 7.0f);

    const Seen calm = play(true);
    EXPECT_FLOAT_EQ(calm.popPeak, 1.0f) << "no overshoot";
    // Half of 0.4 s.
    EXPECT_NEAR(calm.popDoneAt, 0.2f, 0.011f);
    // The beat's swing of 0.2 is halved, and 1 + 0.1 = 1.1.
    EXPECT_NEAR(calm.beatPeak, 1.1f, 0.01f);
    // Exactly zero: the rotation track must not even apply its "from" of -8 degrees.
    EXPECT_EQ(calm.wobble, 0.0f);
}

TEST_F(AnimatorTest, SteadyFramesAllocateNothing) {
    Animator* animator = AddAnimator(root, R"({
        "parameters": [{"name": "int_mode"}, {"name": "tri_beat"}],
        "reactions": [
            {"parameter": "int_mode", "value": 1, "tracks": [
                {"target": "Model", "property": "Rotation", "to": [0, 0, 10], "duration": 0.5, "wrap": "Loop"}]},
            {"parameter": "int_mode", "value": 0, "tracks": [
                {"target": "Model", "property": "Rotation", "to": [0, 0, 0], "duration": 0.1}]},
            {"parameter": "tri_beat", "tracks": [
                {"property": "Scale", "from": 1, "to": 1.2, "duration": 0.1, "wrap": "PingPong", "loops": 1}]}
        ]})"_json);
    // Hashing is done up front, which keeps the names out of the measured loop.
    const int mode = Animator::StringToHash("int_mode");
    const int beat = Animator::StringToHash("tri_beat");
    // Has to stay ahead of the scope, which would otherwise count this one-time setup.
    animator->SetInteger(mode, 1);  // binds and reserves
    animator->Update(0.016f);

    PlomaTest::AllocationScope scope;
    for (int frame = 0; frame < 120; ++frame) {
        // The mode holds for 30 frames at a time, 0 then 1, so it changes at frames 0, 30, 60 and
        // 90 and is set to its present value in between.
        animator->SetInteger(mode, frame / 30 % 2);
        // Every 7 frames is 0.112 s, shorter than the 0.2 s beat, so beats are also restarted
        // midway. The first beat falls inside the scope and must not allocate either.
        if (frame % 7 == 0) {
            animator->SetTrigger(beat);
        }
        animator->Update(0.016f);
    }
    EXPECT_EQ(scope.count(), 0u);
}

// Faults a file can have, each reported at its place.
TEST(AnimatorLoad, FaultyReactionsFailAtLoadWithTheirPlace) {
    // The path must match in full, the message only in part, which leaves the rest of its wording
    // free.
    struct Case {
        const char* controller;
        const char* path;
        const char* message;
    };
    // Parameters without a "type" take it from the prefix of their name: "int_mode" is an Int,
    // while "shown" has no such prefix and must state its type.
    const Case cases[] = {
        {R"({"parameters": [{"name": "boo_show"}],
             "reactions": [{"parameter": "boo_shw", "tracks": []}]})",
         "/components/0/controller/reactions/0/parameter",
         "unknown parameter \"boo_shw\" (declared: boo_show)"},
        {R"({"parameters": [{"name": "int_mode"}],
             "reactions": [{"parameter": "int_mode", "when": "True"}]})",
         "/components/0/controller/reactions/0/when", "Int parameter \"int_mode\""},
        {R"({"parameters": [{"name": "shown"}]})", "/components/0/controller/parameters/0",
         "needs a \"type\""},
        {R"({"parameters": [{"name": "int_mode", "default": 0.5}]})",
         "/components/0/controller/parameters/0/default", "does not fit the Int parameter \"int_mode\""},
        {R"({"parameters": [{"name": "tri_beat"}],
             "reactions": [{"parameter": "tri_beat", "tracks": [
                 {"property": "Scale", "to": 1.2, "wrap": "Loop"}]}]})",
         "/components/0/controller/reactions/0/tracks/0/duration", "needs a duration above 0"},
        {R"({"reactions": [{"when": "Start", "tracks": [{"property": "Position", "to": 1}]}]})",
         "/components/0/controller/reactions/0/tracks/0/to", "array of 3 numbers"},
        {R"({"reactions": [{"when": "Start", "tracks": [{"property": "Active", "to": 1}]}]})",
         "/components/0/controller/reactions/0/tracks/0/to", "true or false"},
        {R"({"reactions": [{"when": "Sometimes"}]})", "/components/0/controller/reactions/0/when",
         "known enumeration name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        try {
            ReadAnimator(json::parse(c.controller));
            // Not fatal, so the remaining cases still run after one loads without an error.
            ADD_FAILURE() << "loaded without an error";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.jsonPath(), c.path);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

using AnimatorDeathTest = AnimatorTest;

TEST_F(AnimatorDeathTest, CodeUsingAParameterTheAnimatorLacksFailsWithNames) {
    Animator* animator =
        AddAnimator(root, R"({"parameters": [{"name": "boo_show"}, {"name": "int_mode"}]})"_json);
    // EXPECT_DEATH runs the statement in a child process, so the animator here survives for the
    // next one. The text is a regular expression, which is why the parentheses are escaped.
    EXPECT_DEATH(animator->SetBool("boo_shown", true),
                 "Animator on \"Crate\": SetBool on parameter \"boo_shown\", which it does not declare "
                 "\\(declared: boo_show, int_mode\\)");
    // The name is declared this time and the type is wrong, which must fail as well instead of
    // converting the value.
    EXPECT_DEATH(animator->SetInteger("boo_show", 1),
                 "SetInteger on parameter \"boo_show\", which is declared bool, not integer");
    EXPECT_DEATH(animator->SetTrigger("int_mode"), "which is declared integer, not trigger");
}

TEST_F(AnimatorDeathTest, ATrackAimedAtAMissingChildFailsWhenTheAnimatorWakes) {
    const json controller = R"({
        "parameters": [{"name": "boo_open"}],
        "reactions": [{"parameter": "boo_open", "tracks": [{"target": "Lid", "property": "Scale", "to": 1}]}]
        })"_json;
    // The target is looked up on waking, not while reading, so adding the animator belongs inside
    // the statement. "Model" has no children, and the message gives its full path in the scene.
    EXPECT_DEATH(AddAnimator(model, controller),
                 "Animator on \"Crate/Model\": reaction 0 \\(boo_open\\) track 0 "
                 "targets \"Lid\", which is not a child of it");
}

TEST(EaseCurve, EveryCurveRunsFromZeroToOne) {
    // Relies on BounceOut being the last enumerator and on the values running from 0 without gaps;
    // a curve added after it would go untested.
    for (int c = 0; c <= static_cast<int>(EaseCurve::BounceOut); ++c) {
        SCOPED_TRACE(c);
        EXPECT_NEAR(Ease(static_cast<EaseCurve>(c), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Ease(static_cast<EaseCurve>(c), 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Ease(static_cast<EaseCurve>(c), 2.0f), 1.0f, 1e-6f);  // clamped
    }
    // QuadOut at half way is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Ease(EaseCurve::QuadOut, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Ease(EaseCurve::SineInOut, 0.5f), 0.5f);
    EXPECT_GT(Ease(EaseCurve::BackOut, 0.6f), 1.0f);  // overshoots before settling
}

}  // namespace
