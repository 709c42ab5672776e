/*
 * Runs the real game scene on an in-memory store and lets a test drive it frame by frame. The base
 * fixture installs the slots and builds engines; the scene fixture starts and quits the game and
 * acts on it through its manager and event bus. Those helpers need StartGame first and must not be
 * used after Quit. State() reports the game as it is now, while Saved() shows only what has been
 * written to the store.
 */
#include "tests/support/GameSceneFixture.hpp"

#include <string>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameSlots.hpp"
#include "game/records/CropComponent.hpp"
#include "game/records/CropData.hpp"
#include "game/records/CropperComponent.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputInjector.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

namespace PlomaTest {

void GameStoreFixture::SetUp() {
    Ploma::InstallGameSlots(scope, {.store = &store, .assets = &assets});
}

void GameStoreFixture::TearDown() {
    // Done while the store and the assets still exist, since the slots were given their addresses.
    scope.Clear();
}

std::unique_ptr<Halden::Engine> GameStoreFixture::MakeEngine(Halden::Backend& host) {
    auto made = std::make_unique<Halden::Engine>(host, &assets);
    // The factory keeps a pointer to this fixture, so the engine must not outlive it.
    made->SetSceneFactory([this](const std::string& name) { return Halden::SceneLoader(assets).Load(name); });
    return made;
}

Orvane::Singleton& GameStoreFixture::MakeProgress() {
    Orvane::ECSDefinition::Init();
    // A second call replaces the holder, and the reference returned by the first is then dead.
    Orvane::Singleton::instance = std::make_unique<Orvane::Singleton>();
    Orvane::Singleton::instance->LoadSave();
    return *Orvane::Singleton::instance;
}

void GameSceneFixture::TearDown() {
    // The game saves as it is torn down, so it has to go while the slots are still installed.
    Quit();
    GameStoreFixture::TearDown();
}

void GameSceneFixture::RecordSound() {
    audio = std::make_unique<Halden::AudioService>(&store);
    device = AudioTest::OpenRecording(*audio);
}

void GameSceneFixture::StartGame(const Halden::HeadlessBackend::Settings& settings, int frames) {
    backend = std::make_unique<Halden::HeadlessBackend>(settings);
    engine = MakeEngine(*backend);
    // Input is shared by the whole process, so touches from an earlier test are dropped before the
    // scene can see them.
    Halden::Input::Reset();
    // A failed load leaves only this function: no frames run, but the calling test goes on.
    ASSERT_TRUE(engine->LoadScene("GameScene")) << engine->lastLoadError();
    backend->RunFrames(*engine, frames);
}

void GameSceneFixture::Quit() {
    // Resetting an empty pointer does nothing, so a test may call Quit itself before TearDown
    // does.
    engine.reset();
    backend.reset();
}

Ploma::GameManager& GameSceneFixture::Manager() const {
    return *engine->scene()->Find("Game")->GetComponent<Ploma::GameManager>();
}

Orvane::GameEvent& GameSceneFixture::Bus() const {
    return *Manager().runtime->masterSystem->gameEvent();
}

nlohmann::json GameSceneFixture::State() const {
    nlohmann::json state = nlohmann::json::object();
    Halden::StateProviders::Fill(state);
    return state;
}

nlohmann::json GameSceneFixture::Saved() const {
    // With nothing stored the text is "{}", which parses to an empty object instead of throwing.
    return nlohmann::json::parse(store.GetString("GameSave").value.value_or("{}"));
}

void GameSceneFixture::Harvest(const char* kind, int count) {
    auto* data = assets.Find<Ploma::CropData>(kind);
    ASSERT_NE(data, nullptr) << kind;
    Orvane::Entity* harvester = Manager().tractorCropper->owner();
    auto* cropper = harvester->GetComponent<Ploma::CropperComponent>();
    Orvane::MasterSystem& master = *Manager().runtime->masterSystem;
    // No frame runs in this loop, so anything that needs one shows only after the caller runs
    // some.
    for (int i = 0; i < count; ++i) {
        Orvane::Entity* crop = master.gameFunction()->onSpawnEntityFromPool(data->Blueprint());
        Bus().onSpawnedEntity(crop);
        Bus().OnHarvestCrop(crop->GetComponent<Ploma::CropComponent>(), cropper);
    }
}

bool GameSceneFixture::Steer(const Thumb& thumb, glm::vec2 target, const std::function<bool()>& done,
                             int maxFrames) {
    // The press gets a frame of its own at the rest point, from which the later moves are
    // measured.
    Halden::InputInjector::PressTouch(1, thumb.rest);
    backend->RunFrames(*engine, 1);
    bool reached = false;
    for (int frame = 0; frame < maxFrames && !reached; ++frame) {
        const glm::vec3 at = Bus().GetPlayerTractor()->transform->position();
        const glm::vec2 way = target - glm::vec2(at.x, at.z);
        const float length = glm::length(way);
        // A full push is 90 pixels whatever the distance: 30 right and 40 up is 50 long, giving
        // (54, 72). Within `near` the stick is centred, which also avoids dividing by zero right
        // on the target.
        const glm::vec2 stick = length > thumb.near ? way / length * 90.0f : glm::vec2(0.0f);
        Halden::InputInjector::MoveTouch(1, thumb.rest + stick);
        backend->RunFrames(*engine, 1);
        // Asked only after a frame has run, so with `maxFrames` 0 the answer is false even if the
        // goal is already met.
        reached = done();
    }
    // The finger is lifted whether or not the goal was reached, so the next steering starts with
    // none down.
    Halden::InputInjector::ReleaseTouch(1, thumb.rest);
    backend->RunFrames(*engine, thumb.settle);
    return reached;
}

}  // namespace PlomaTest
