#include "tests/support/GameSceneFixture.hpp"

#include <string>

#include "framework/services/save/Singleton.hpp"
#include "game/GameTypes.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/base/Application.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Scene.hpp"
#include "tests/platform/audio/AudioTestSupport.hpp"

namespace PlomaTest {

using Orvane::Singleton;

void GameStoreFixture::SetUp() {
    Ploma::InstallGameTypes();
    Singleton::instance.reset();
    Singleton::SetStore(&store);
    Singleton::SetAssetStore(&assets);
}

void GameStoreFixture::TearDown() {
    Singleton::SetStore(nullptr);
    Singleton::SetAssetStore(nullptr);
    Singleton::instance.reset();
}

std::unique_ptr<Halden::Engine> GameStoreFixture::MakeEngine(Halden::Backend& host) {
    auto made = std::make_unique<Halden::Engine>(host, &assets);
    made->SetSceneFactory([this](const std::string& name) { return Halden::SceneLoader(assets).Load(name); });
    return made;
}

void GameSceneFixture::TearDown() {
    Quit();
    Halden::Input::Reset();
    Halden::Application::SetDebugRun(false);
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

}  // namespace PlomaTest
