/*
 * Plays sound emitters inside a real scene and reads the outcome from a recording device. Emitters
 * are started by animator tracks, by authored callbacks, by their object becoming active or by
 * direct calls, and they pass their clip to the audio service. Engine ticks move time forward,
 * which delayed tracks and speed-driven loops depend on. The fixture's member order matters:
 * members are destroyed in reverse, so the scene goes before the clips and the service its
 * emitters use.
 */
#include "platform/audio/SoundEmitter.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationTypes.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioTypes.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeBuilder.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/EventList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

using namespace Halden;
using nlohmann::json;

namespace {

class NoReferences : public LoadContext {
public:
    NoReferences() : LoadContext("test.prefab.json") {}
    Asset* ResolveAsset(std::type_index, std::string_view) override { return nullptr; }
};

class SoundEmitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Types are registered first because the animator is created by name and filled through
        // the registry.
        RegisterRenderTypes();
        RegisterAnimationTypes();
        RegisterAudioTypes();
        device = AudioTest::OpenRecording(audio);
    }

    SoundEmitter* AddEmitter(SceneObject* object, const AudioClip& clip) {
        SoundEmitter* emitter = object->AddComponent<SoundEmitter>();
        // The emitter only points at the clip, so the clip must outlive it. The clip is set after
        // the component was added, too late for anything that happens on being added.
        emitter->clip = &clip;
        return emitter;
    }

    Animator* AddAnimator(SceneObject* object, const json& controller) {
        auto component = TypeRegistry::Instance().Create<Component>("Animator");
        NoReferences ctx;
        // The controller is read before the component joins the object, so the animator is
        // complete when it is added. The cast holds because the registry was asked for an Animator
        // by name.
        TypeRegistry::Instance().ReadFields(TypeRegistry::Instance().Get<Animator>(), component.get(),
                                            json{{"controller", controller}}, ctx);
        return static_cast<Animator*>(object->AddComponent(std::move(component)));
    }

    std::size_t PlaysOf(const std::string& clip) const {
        std::size_t n = 0;
        for (const auto& play : device->plays()) {
            n += play.clip == clip ? 1 : 0;
        }
        return n;
    }

    static Scene& Adopt(Engine& e) {
        // The engine owns the scene; the reference stays good as long as no other scene is set.
        e.SetScene(std::make_unique<Scene>("SoundEmitterTest"));
        return *e.scene();
    }

    // The service and the clips outlive the scene, as in a run.
    AudioService audio{nullptr};
    RecordingAudioDevice* device = nullptr;
    std::unique_ptr<AudioClip> click = AudioTest::MakeClip("Click", false);
    std::unique_ptr<AudioClip> hum = AudioTest::MakeClip("Hum", true);
    Engine engine;
    Scene& scene = Adopt(engine);
};

TEST_F(SoundEmitterTest, AnimatorTracksAndAuthoredCallbacksPlayTheEmitter) {
    SceneObject* tractor = scene.CreateObject("Tractor");
    SceneObject* engineSound = scene.CreateObject("EngineSound", &tractor->transform());
    SceneObject* switchSound = scene.CreateObject("SwitchSound", &tractor->transform());
    SoundEmitter* hummer = AddEmitter(engineSound, *hum);
    AddEmitter(switchSound, *click);
    Animator* animator = AddAnimator(tractor, json::parse(R"({
        "parameters": [{"name": "int_mode"}],
        "reactions": [
          {"parameter": "int_mode", "when": "Equals", "value": 1, "tracks": [
            {"target": "EngineSound", "property": "Sound", "to": true},
            {"target": "SwitchSound", "property": "Sound", "to": true, "delay": 0.1}]},
          {"parameter": "int_mode", "when": "Equals", "value": 0, "tracks": [
            {"target": "EngineSound", "property": "Sound", "to": false}]}]})"));
    engine.Tick(0.0f);

    animator->SetInteger("int_mode", 1);
    // No tick has run since the parameter changed, so a track without a delay takes effect inside
    // SetInteger itself.
    EXPECT_TRUE(hummer->isPlaying());
    EXPECT_EQ(PlaysOf("Click"), 0u) << "the switch sound waits for its delay";
    engine.Tick(0.05f);
    // The two ticks add up to 0.11 s, just past the 0.1 s delay; after the first one the click
    // would still be waiting.
    engine.Tick(0.06f);
    EXPECT_EQ(PlaysOf("Click"), 1u);
    EXPECT_EQ(device->Looping(), std::vector<std::string>{"Hum"});
    animator->SetInteger("int_mode", 0);
    EXPECT_FALSE(hummer->isPlaying());
    EXPECT_TRUE(device->Looping().empty());

    EventList callbacks;
    // These calls reach the emitters by object and method name, without the animator. Click rises
    // from one play to two, and Hum starts again after the animator stopped it.
    callbacks.calls.push_back({switchSound, "PlaySound", ""});
    callbacks.calls.push_back({engineSound, "PlaySound", ""});
    callbacks.Invoke();
    EXPECT_EQ(PlaysOf("Click"), 2u);
    EXPECT_TRUE(hummer->isPlaying());
    callbacks.calls = {{engineSound, "StopSound", ""}};
    callbacks.Invoke();
    EXPECT_FALSE(hummer->isPlaying());
}

TEST_F(SoundEmitterTest, ALoopPausesWithItsObjectAndEndsWithIt) {
    SceneObject* ambience = scene.CreateObject("Ambience");
    SoundEmitter* emitter = AddEmitter(ambience, *hum);
    emitter->playOnEnable = true;
    // The object was already active when playOnEnable was set, so it is switched off and on to
    // make the flag count.
    ambience->SetActive(false);
    ambience->SetActive(true);
    EXPECT_EQ(device->Looping(), std::vector<std::string>{"Hum"});

    // A loop played by hand on an object without playOnEnable resumes too.
    SceneObject* radio = scene.CreateObject("Radio");
    SoundEmitter* byHand = AddEmitter(radio, *hum);
    byHand->Play();
    byHand->Play();
    EXPECT_EQ(device->Looping().size(), 2u) << "playing a held loop again does not double it";
    radio->SetActive(false);
    EXPECT_EQ(device->Looping().size(), 1u);
    radio->SetActive(true);
    EXPECT_EQ(device->Looping().size(), 2u);
    // Stopping forgets the loop, whereas deactivating the object merely pauses it. That is why the
    // next off and on brings nothing back, and the one loop left is the ambience.
    byHand->Stop();
    radio->SetActive(false);
    radio->SetActive(true);
    EXPECT_EQ(device->Looping().size(), 1u) << "a stopped loop stays stopped";

    scene.DestroyImmediate(ambience);
    // The radio's loop was stopped before, so destroying the ambience must leave the device with
    // no loop at all.
    EXPECT_TRUE(device->Looping().empty());
}

TEST_F(SoundEmitterTest, ALoopFollowsHowFastItsObjectMoves) {
    SceneObject* tractor = scene.CreateObject("Tractor");
    SoundEmitter* emitter = AddEmitter(tractor, *hum);
    emitter->volume = 0.2f;
    emitter->pitch = 0.8f;
    emitter->fullSpeed = 10.0f;
    emitter->volumeAtFull = 0.6f;
    emitter->pitchAtFull = 1.6f;
    engine.Tick(0.0f);
    emitter->Play();

    float gain = 0.0f;
    float pitch = 0.0f;
    constexpr float FRAME = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s at 5 units per second
        // Speed is not set anywhere: the emitter has to derive it from the change of position. A
        // step of 5/60 units per 1/60 s frame makes 5 units per second.
        tractor->transform().SetPosition(tractor->transform().position() + glm::vec3(0, 0, 5.0f * FRAME));
        engine.Tick(FRAME);
    }
    ASSERT_TRUE(device->LoopState("Hum", gain, pitch));
    // 5 of 10 units per second is half of full speed, so both values lie midway: 0.2 + 0.5 * (0.6
    // - 0.2) = 0.4 for the gain and 0.8 + 0.5 * (1.6 - 0.8) = 1.2 for the pitch.
    EXPECT_NEAR(gain, 0.4f, 0.01f);
    EXPECT_NEAR(pitch, 1.2f, 0.01f);
    for (int frame = 0; frame < 120; ++frame) {  // parked
        engine.Tick(FRAME);
    }
    ASSERT_TRUE(device->LoopState("Hum", gain, pitch));
    // At rest the loop keeps sounding at its base volume and pitch. The check comes after two
    // seconds, so a gradual return is accepted too.
    EXPECT_NEAR(gain, 0.2f, 0.01f);
    EXPECT_NEAR(pitch, 0.8f, 0.01f);
}

}  // namespace
