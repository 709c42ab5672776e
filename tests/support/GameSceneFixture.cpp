#include "tests/support/GameSceneFixture.hpp"

#include <string>

#include <glm/geometric.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameSlots.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/assets/SceneLoader.hpp"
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
    scope.Clear();
}

std::unique_ptr<Halden::Engine> GameStoreFixture::MakeEngine(Halden::Backend& host) {
    auto made = std::make_unique<Halden::Engine>(host, &assets);
    made->SetSceneFactory([this](const std::string& name) { return Halden::SceneLoader(assets).Load(name); });
    return made;
}

void GameSceneFixture::TearDown() {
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
    Halden::Input::Reset();
    ASSERT_TRUE(engine->LoadScene("GameScene")) << engine->lastLoadError();
    backend->RunFrames(*engine, frames);
}

void GameSceneFixture::Quit() {
    engine.reset();
    backend.reset();
}

Ploma::GameManager& GameSceneFixture::Manager() const {
    return *engine->scene()->Find("Game")->GetComponent<Ploma::GameManager>();
}

Orvane::GameEvent& GameSceneFixture::Bus() const {
    return *Manager().runtime->masterSystem->gameEvent();
}

bool GameSceneFixture::Steer(const Thumb& thumb, glm::vec2 target, const std::function<bool()>& done,
                             int maxFrames) {
    Halden::InputInjector::PressTouch(1, thumb.rest);
    backend->RunFrames(*engine, 1);
    bool reached = false;
    for (int frame = 0; frame < maxFrames && !reached; ++frame) {
        const glm::vec3 at = Bus().GetPlayerTractor()->transform->position();
        const glm::vec2 way = target - glm::vec2(at.x, at.z);
        const float length = glm::length(way);
        const glm::vec2 stick = length > thumb.near ? way / length * 90.0f : glm::vec2(0.0f);
        Halden::InputInjector::MoveTouch(1, thumb.rest + stick);
        backend->RunFrames(*engine, 1);
        reached = done();
    }
    Halden::InputInjector::ReleaseTouch(1, thumb.rest);
    backend->RunFrames(*engine, thumb.settle);
    return reached;
}

}  // namespace PlomaTest
