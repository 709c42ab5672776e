/*
 * Wires a prepared session to the browser: RunWeb starts the backend, attaches the session and the
 * page's devices, loads the first scene and hands the backend a frame callback. The exported C
 * functions are entered from page scripts, which is why session, backend and persist state live in
 * file-level variables. Each frame steps the session and then checks whether to ask the browser to
 * keep the save.
 */
#include "app/WebRun.hpp"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "app/WebFileExchange.hpp"
#include "framework/services/save/Singleton.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/al/OpenAlAudioDevice.hpp"
#include "platform/backends/web/WebBackend.hpp"
#include "platform/backends/web/WebVibrator.hpp"

namespace PlomaApp {
namespace {

GameSession* session = nullptr;
// Made on the heap and never freed: the page's frames use it to the end.
Halden::WebBackend* backend = nullptr;
Halden::WebVibrator vibrator;
WebFileExchange files;
// Holds the text behind the pointer ploma_web_state returns; a local string would be gone before
// the page reads it. The next call overwrites it.
std::string stateText;

// Whether the browser keeps the save under storage pressure: asked once the
// player has progress worth keeping (a fresh game has nothing to lose).
enum class Persist { NotAsked, Asked, Granted, Refused, Unsupported };
Persist persist = Persist::NotAsked;
// Indexed by Persist's numeric value, so both lists must keep the same order. The page script also
// sends these numbers: 2 granted, 3 refused, 4 unsupported.
constexpr const char* PERSIST_NAMES[] = {"not asked", "asked", "granted", "refused", "unsupported"};

// clang-format off
EM_JS(void, ploma_web_install_state_hook, (), {
    window.plomaState = function() { return JSON.parse(UTF8ToString(_ploma_web_state())); };
});

EM_JS(void, ploma_web_fail, (const char* message), {
    var text = UTF8ToString(message);
    console.error(text);
    if (typeof Module.plomaShowError === 'function') Module.plomaShowError(text);
});
// Answers through _ploma_web_persist_answer(state) as Persist counts.
EM_JS(void, ploma_web_ask_persist, (), {
    if (!navigator.storage || typeof navigator.storage.persist !== 'function') {
        _ploma_web_persist_answer(4);
        return;
    }
    navigator.storage.persisted()
        .then(function (already) { return already || navigator.storage.persist(); })
        .then(function (granted) { _ploma_web_persist_answer(granted ? 2 : 3); },
              function (error) {
                  console.warn('Ploma: asking to keep the save failed: ' + error.message);
                  _ploma_web_persist_answer(3);
              });
});
// clang-format on

bool HasRealProgress() {
    if (Orvane::Singleton::instance == nullptr) {
        return false;
    }
    const Orvane::SaveData& save = Orvane::Singleton::instance->saveData;
    if (save.gameData.currentMoney > 0 || save.gameData.currentLevelIndex > 0) {
        return true;
    }
    for (const Orvane::LevelDataSaveData& level : save.levels) {
        // One bought plot does not count as progress; a second one or a finished tutorial does.
        if (level.currentPlotsBoughtCount > 1 || level.hasCompletedTutorial) {
            return true;
        }
    }
    return false;
}

void AskToPersistOnce() {
    if (persist == Persist::NotAsked && HasRealProgress()) {
        // Set before asking, because a browser without the storage call answers at once, inside
        // the next line. In the other order Asked would overwrite Unsupported.
        persist = Persist::Asked;
        ploma_web_ask_persist();
    }
}

void SaveProgress(Halden::WebSaveReason) {
    // What the game manager does when its scene is destroyed.
    if (Orvane::Singleton::instance != nullptr) {
        Orvane::Singleton::instance->Save(true);
    }
}

void NoScriptedInput(const Halden::RawInputEvent&) {}

}  // namespace
}  // namespace PlomaApp

extern "C" EMSCRIPTEN_KEEPALIVE void ploma_web_persist_answer(int state) {
    PlomaApp::persist = static_cast<PlomaApp::Persist>(state);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* ploma_web_state() {
    using namespace PlomaApp;
    // Until RunWeb has set both, the answer is the JSON text null, which the page's hook parses to
    // a plain null.
    if (session == nullptr || backend == nullptr) {
        stateText = "null";
        return stateText.c_str();
    }
    nlohmann::json snapshot = session->Snapshot(*backend);
    // What the page costs to draw: the 3D scene may be drawn smaller than the canvas.
    Halden::FrameRenderer& renderer = backend->renderer();
    // Without a ready renderer the scene sizes and draw counts below are reported as 0, so the
    // object keeps the same keys.
    const Halden::RenderStats* stats = renderer.ready() ? &renderer.gl().LastFrameStats() : nullptr;
    // Added after the session's snapshot, so these two keys replace any parts of the same name.
    snapshot["storage"] = {{"persist", PERSIST_NAMES[static_cast<int>(persist)]}};
    snapshot["render"] = {{"pixelRatio", backend->pixelRatio()},
                          {"sceneWidth", stats != nullptr ? stats->sceneWidth : 0},
                          {"sceneHeight", stats != nullptr ? stats->sceneHeight : 0},
                          {"scenePixelRatio", backend->scenePixelRatio()},
                          {"triangles", stats != nullptr ? stats->triangles : 0},
                          {"drawCalls", stats != nullptr ? stats->drawCalls : 0}};
    stateText = snapshot.dump();
    return stateText.c_str();
}

namespace PlomaApp {

int RunWeb(GameSession& game) {
    session = &game;
    backend = new Halden::WebBackend();
    if (!backend->Start()) {
        return EXIT_NO_DISPLAY;  // the backend told the page why
    }
    Halden::Vibrator::SetCurrent(&vibrator);
    Halden::FileExchange::SetCurrent(&files);
    game.Attach(*backend, &backend->renderer());
    // The page may make sound only once the player touched it.
    game.audio().Open(
        []() -> std::unique_ptr<Halden::AudioDevice> {
            std::string why;
            std::unique_ptr<Halden::AudioDevice> device = Halden::OpenAlAudioDevice::Open(why);
            if (device == nullptr) {
                std::printf("ploma: no sound: %s\n", why.c_str());
            }
            return device;
        },
        true);
    // The save handler, state hook and frame loop come only after this succeeds, so a failed start
    // cannot save over the player's progress through the handler.
    if (const int code = game.LoadFirstScene(); code != EXIT_OK) {
        ploma_web_fail(("Ploma could not start: the scene '" + game.options().scene +
                        "' did not load (the console says why).")
                           .c_str());
        return code;
    }
    backend->SetSaveHandler(SaveProgress);
    ploma_web_install_state_hook();
    const glm::ivec2 size = backend->screenSize();
    std::printf("ploma: playing '%s' on a %dx%d canvas (%s)\n", game.options().scene.c_str(), size.x, size.y,
                backend->hasTouchScreen() ? "touch screen" : "no touch screen");
    std::fflush(stdout);
    // The callback captures nothing and works through the file-level pointers, so it does not
    // depend on this function's locals.
    backend->Run([] {
        session->Step(*backend, NoScriptedInput);
        // Runs after the step, so progress made in this frame is already seen.
        AskToPersistOnce();
    });
    return EXIT_OK;
}

}  // namespace PlomaApp
