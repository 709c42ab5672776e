/*
 * Carries one run of the game from its options to its exit code. The calls go in order: Prepare
 * opens the save store and installs the services, Attach builds the engine on a backend,
 * LoadFirstScene starts the game, Run or single Steps play frames, and Finish tears the scene down
 * and writes the outputs. Input from the player, the script and the autopilot meets in
 * Halden::Input, with the recorder listening on the way. framesRun_ counts finished frames, so the
 * frame being played is framesRun_ + 1 for script and recorder alike.
 */
#include "app/GameSession.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/AssetWatch.hpp"
#include "app/AuthoringBanner.hpp"
#include "app/ExitCodes.hpp"
#include "app/InstallLayout.hpp"
#include "app/Interrupt.hpp"
#include "app/SessionRecorder.hpp"
#if PLOMA_WITH_DESKTOP || defined(__EMSCRIPTEN__)
#include "app/Overlays.hpp"
#endif
#include "app/StateSnapshot.hpp"
#include "app/SystemLanguages.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "framework/services/save/ProgressFile.hpp"
#include "framework/services/save/Singleton.hpp"
#include "game/GameSlots.hpp"
#include "game/shell/GameManager.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/base/Application.hpp"
#include "platform/base/AssetRoot.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/Random.hpp"
#include "platform/device/FileExchange.hpp"
#include "platform/device/SessionRecording.hpp"
#include "platform/input/Input.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/storage/DataDirectory.hpp"
#include "platform/storage/DataFolderLock.hpp"
#include "platform/storage/FilePreferencesStore.hpp"
#include "platform/ui/Localization.hpp"

namespace PlomaApp {
namespace {

constexpr std::int64_t AUTOPILOT_LOOK_EVERY = 2;
constexpr std::uint32_t HEADLESS_RANDOM_SEED = 1;

// Browsers start sound only after the player touched, clicked or typed.
bool GestureThisFrame() {
    // A touch counts when it is lifted, since browsers do not take the start of a touch as leave
    // to play sound.
    for (int i = 0; i < Halden::Input::touchCount(); ++i) {
        if (Halden::Input::GetTouch(i).phase == Halden::TouchPhase::Ended) {
            return true;
        }
    }
    if (Halden::Input::GetMouseButtonUp(0)) {
        return true;
    }
    // Escape alone does not count as a gesture in browsers.
    for (int key = 1; key < static_cast<int>(Halden::KeyCode::Count); ++key) {
        if (key != static_cast<int>(Halden::KeyCode::Escape) &&
            Halden::Input::GetKeyDown(static_cast<Halden::KeyCode>(key))) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameSession::GameSession(AppOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    // The engine goes before scope_ is cleared: it was built on the asset store that the scope
    // owns.
    autopilot_.reset();
    engine_.reset();
    // The progress was read from this session's store and its resource asset
    // came from this session's assets: both go with the session (its last
    // save has finished), and a next session reads its own.
    scope_.Clear();
}

int GameSession::Prepare() {
    return Prepare(nullptr);
}

// With a null store this opens the player's data folder itself, including its lock and the file
// exchange. A caller that brings a store gets none of these, and --data-dir is not looked at. Any
// result but EXIT_OK means the session must not be attached: assets_ and audio_ may still be
// unset.
int GameSession::Prepare(std::unique_ptr<Halden::PreferencesStore> store) {
    // A headless run draws the same numbers every time, so that the same
    // start gives the same pictures; a player's runs differ.
    if (options_.headless) {
        Halden::Random::Seed(HEADLESS_RANDOM_SEED);
    } else {
        Halden::Random::SeedFromDevice();
    }
    if (options_.input) {
        std::vector<std::string> errors;
        script_ = InputScript::Load(*options_.input, errors);
        if (!errors.empty()) {
            for (const std::string& e : errors) {
                std::fprintf(stderr, "ploma: %s\n", e.c_str());
            }
            return EXIT_FAILED;
        }
        // A warning and not a failure: with touches up to frame 900 and --frames 600, the run is
        // still valid and just ends sooner.
        if (options_.frames && script_.lastFrame() > *options_.frames) {
            std::fprintf(stderr,
                         "ploma: warning: the input script goes on to frame %lld, but the run stops after "
                         "frame %lld; the later touches are not played\n",
                         static_cast<long long>(script_.lastFrame()),
                         static_cast<long long>(*options_.frames));
        }
    }

    if (store == nullptr) {
        const Halden::DataDirectory::Result data = Halden::DataDirectory::Resolve(options_.dataDir);
        if (!data.ok()) {
            std::fprintf(stderr, "ploma: %s\n", data.error.c_str());
            return EXIT_FAILED;
        }
        // Before the store opens: its clean-up would take the temporaries of a game already running.
        lock_ = std::make_unique<Halden::DataFolderLock>();
        // A folder held by another game stops the start, because two games would write the same
        // save. When the lock itself cannot be had, the game starts with a warning.
        switch (lock_->Take(data.path)) {
            case Halden::DataFolderLock::Outcome::Held:
                break;
            case Halden::DataFolderLock::Outcome::HeldElsewhere:
                std::fprintf(stderr, "ploma: cannot start: %s\n", lock_->message().c_str());
                return EXIT_FAILED;
            case Halden::DataFolderLock::Outcome::Unavailable:
                std::fprintf(stderr, "ploma: warning: %s; a second game on this folder would go unnoticed\n",
                             lock_->message().c_str());
                break;
        }
        auto files = std::make_unique<Halden::FilePreferencesStore>(data.path);
        // Said at the start, not only when the first save fails minutes later.
        if (const Halden::StoreStatus writable = files->CheckWritable(); !writable.ok()) {
            std::fprintf(
                stderr,
                "ploma: warning: the data folder '%s' cannot be written (%s); the game will not be saved\n",
                data.path.string().c_str(), writable.error.c_str());
        }
        store = std::move(files);
        // Exported and imported progress files sit beside the saves.
        files_ = std::make_unique<Halden::FolderFileExchange>(data.path);
        // The first function puts the exchange in place and the second undoes it. The undo clears
        // the slot only while it still holds this session's exchange, so one set since by someone
        // else stays.
        scope_.Install(
            "file exchange", [this] { Halden::FileExchange::SetCurrent(files_.get()); },
            [this] {
                if (Halden::FileExchange::Current() == files_.get()) {
                    Halden::FileExchange::SetCurrent(nullptr);
                }
            });
    }
    // The scope takes over the store; kept and store_ merely refer to it and are valid until
    // scope_.Clear().
    Halden::PreferencesStore& kept = scope_.Own("preferences store", std::move(store));
    store_ = &kept;
    // A recording starts from the save it was made from.
    for (const auto& [key, value] : script_.saves()) {
        // Only the progress' own keys: a recording is outside input.
        const auto& keys = Orvane::ProgressFile::KEYS;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            std::fprintf(stderr, "ploma: the recording's save names an unknown key \"%s\"\n", key.c_str());
            return EXIT_FAILED;
        }
        const Halden::StoreStatus put =
            value == SessionRecorder::NO_SAVE ? store_->DeleteKey(key) : store_->SetString(key, value);
        if (!put.ok()) {
            std::fprintf(stderr, "ploma: cannot put the recording's save in place: %s\n", put.error.c_str());
            return EXIT_FAILED;
        }
    }

    // $PLOMA_ASSETS, else the installed program's own, else the repository's.
    assets_ = &scope_.Own("assets",
                          std::make_unique<Halden::AssetStore>(Halden::AssetRootOr(
                              InstallLayout::Assets().value_or(std::filesystem::path(PLOMA_ASSETS_DIR)))));
    // After the assets, so it goes before them: its synthesis worker reads their clips.
    if (options_.watch) {
        watch_ = std::make_unique<AssetWatch>(assets_->root());
        std::printf("ploma: --watch: a change under %s reloads the scene\n",
                    assets_->root().string().c_str());
    }
    audio_ = &scope_.Own("sound", std::make_unique<Halden::AudioService>(&kept));
    Ploma::InstallGameSlots(
        scope_, {.store = &kept,
                 .assets = assets_,
                 .debugRun = options_.debug,
                 .languages = options_.languages.empty() ? SystemLanguages() : options_.languages});
    // This has to follow InstallGameSlots, because Localization::Current() is used without a null
    // check. An unknown language is no reason to stop: the game goes on in the one already chosen.
    if (options_.language && !Halden::Localization::Current()->SetLanguage(*options_.language, false)) {
        std::fprintf(stderr,
                     "ploma: warning: there is no language '%s' (no table in %s); the game speaks %s\n",
                     options_.language->c_str(), (assets_->root() / "strings").string().c_str(),
                     Halden::Localization::Current()->language().c_str());
    }
    return EXIT_OK;
}

void GameSession::Attach(Halden::Backend& backend, Halden::FrameRenderer* renderer) {
    // A second call would replace an engine that the callbacks installed below still refer to.
    Halden::Check(engine_ == nullptr, "GameSession::Attach: the session has its backend already");
    engine_ = std::make_unique<Halden::Engine>(backend, assets_);
    engine_->SetSceneFactory([this](const std::string& name) {
        // The old scene is gone by now: the next one is built from the changed files.
        if (nextAssets_ != nullptr) {
            assets_ = watchedAssets_.emplace_back(std::move(nextAssets_)).get();
            engine_->SetAssets(assets_);
        }
        return Halden::SceneLoader(*assets_).Load(name);
    });
#if PLOMA_WITH_DESKTOP || defined(__EMSCRIPTEN__)
    if (renderer != nullptr) {
        RegisterOverlays(*renderer);
    }
#else
    (void)renderer;
#endif
    if (options_.record) {
        // The progress is copied before the first scene loads, so the recording holds the state
        // that the run started from, not what it became. Prepare puts these values back when the
        // recording is replayed.
        SessionRecorder::Saves saves;
        for (const std::string_view key : Orvane::ProgressFile::KEYS) {
            saves.emplace_back(std::string(key), store_->GetString(key).value);
        }
        recorder_ = std::make_unique<SessionRecorder>(*options_.record, saves, backend.screenSize(),
                                                      backend.hasTouchScreen());
        // What the settings panel offers for a bug report, through the frame being played.
        scope_.Install(
            "session recording",
            [this] {
                Halden::SessionRecording::SetCurrent([this] {
                    return recorder_->TextEndingWith(framesRun_ + 1, engine_->time().unscaledDeltaTime);
                });
            },
            [] { Halden::SessionRecording::SetCurrent(nullptr); });
        // Events are noted before they are fed to the game, with the number of the frame that will
        // read them.
        backend.SetInputSink([this](const Halden::RawInputEvent& event) {
            Record(event);
            Halden::Input::Feed(event);
        });
    }
    // This sets an input sink too, after the recording one. It calls Record itself, so with both
    // options on the player's events are still written down.
    if (options_.autoplay) {
        WatchForPlayer(backend);
    }
}

void GameSession::Record(const Halden::RawInputEvent& event) const {
    // Does nothing without --record, so callers need not ask. The first frame is 1: an event that
    // arrives while framesRun_ is 0 belongs to frame 1, the number script_.Play uses on replay.
    if (recorder_ != nullptr) {
        recorder_->Event(framesRun_ + 1, event);
    }
}

void GameSession::WatchForPlayer(Halden::Backend& backend) {
    // Where there is no touch screen the game reads the mouse, so the autopilot plays as the mouse.
    autopilot_ = std::make_unique<Autopilot>(backend.hasTouchScreen() ? 0 : -1);
    backend.SetInputSink([this](const Halden::RawInputEvent& event) {
        using Kind = Halden::RawInputEvent::Kind;
        // Key events are not pointer events, so they reach the game without stopping the
        // autopilot.
        const bool pointer = event.kind == Kind::PointerDown || event.kind == Kind::PointerMove ||
                             event.kind == Kind::PointerUp || event.kind == Kind::PointerCancel;
        if (pointer && autopilot_ != nullptr && autopilot_->active()) {
            if (event.kind != Kind::PointerDown) {
                // A mouse passing over the window is no touch; it would only move the autopilot's finger.
                return;
            }
            std::printf("ploma: a touch: the autopilot stops and the player plays\n");
            std::fflush(stdout);
            // Whatever the autopilot still has to send goes in first, through the same record and
            // feed, and the player's touch follows it. The autopilot object stays, as Snapshot
            // still asks it for its report.
            autopilot_->Stop([this](const Halden::RawInputEvent& e) {
                Record(e);
                Halden::Input::Feed(e);
            });
        }
        Record(event);
        Halden::Input::Feed(event);
    });
}

int GameSession::LoadFirstScene() {
    // The file is looked for first so that a wrong name or assets folder gets a message naming
    // both. The error_code form turns an unreadable path into "not there" instead of an exception.
    const std::filesystem::path path = assets_->ScenePath(options_.scene);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::fprintf(stderr,
                     "ploma: cannot start: there is no scene '%s' to load (no file '%s'; $PLOMA_ASSETS "
                     "chooses another assets folder)\n",
                     options_.scene.c_str(), path.string().c_str());
        return EXIT_FAILED;
    }
    // The engine reports what went wrong in the file.
    return engine_->LoadScene(options_.scene) ? EXIT_OK : EXIT_FAILED;
}

// Plays until Finished. The queue is how script events reach the backend, and afterFrame may be
// empty.
void GameSession::Run(Halden::Backend& backend, const InputQueue& queue,
                      const std::function<void()>& afterFrame) {
    // Without a touch screen the game reads the mouse, so the script's first
    // finger plays as the mouse there: one script replays on every backend.
    const bool touch = backend.hasTouchScreen();
    const InputQueue playback = [&](const Halden::RawInputEvent& event) {
        Halden::RawInputEvent played = event;
        // Further fingers keep their numbers; just pointer 0 becomes the mouse. The event is
        // copied first because the script's own is const.
        if (!touch && played.pointerId == 0) {
            played.pointerId = -1;
        }
        queue(played);
    };
    // The test comes before the step, so a quit asked for during a frame lets that frame complete
    // and then ends the loop.
    while (!Finished()) {
        Step(backend, playback);
        if (afterFrame) {
            afterFrame();
        }
        if (Interrupted()) {
            Halden::Application::Quit();
        }
        // The quitRequested test keeps this message away when the run is ending for another
        // reason.
        if (OutputClosed() && !Halden::Application::quitRequested()) {
            std::fprintf(stderr, "ploma: the standard output was closed; the game stops here and saves\n");
            Halden::Application::Quit();
        }
    }
}

// One frame. The autopilot and the script put their input in before RunFrame, so the game sees it
// in this frame; the recorder and the sound follow it. A Quit in here does not cut the frame
// short.
void GameSession::Step(Halden::Backend& backend, const InputQueue& queue) {
    if (autopilot_ != nullptr && autopilot_->active()) {
        // It looks at the game every other frame, as often as a thumb can react.
        const Autopilot::Sink feed = [this](const Halden::RawInputEvent& e) {
            Record(e);
            Halden::Input::Feed(e);
        };
        if (framesRun_ % AUTOPILOT_LOOK_EVERY == 0) {
            const nlohmann::json snapshot = Snapshot(backend);
            autopilot_->Update(snapshot, engine_->scene(), feed);
            // While the next level is still loading, reaching it does not count yet.
            const bool loading =
                snapshot.contains("nextLevel") && snapshot["nextLevel"].value("loading", false);
            // The stored index is from 0: "--stop-at-level 3" is kept as 2, matches from index 2
            // on and prints as level 3. A level without an index reads as -1 and cannot match.
            // Using >= also catches a level passed between two looks.
            if (options_.stopAtLevel && !loading && snapshot.contains("level") &&
                snapshot["level"].value("index", -1) >= *options_.stopAtLevel) {
                std::printf("ploma: level %d reached after %.1f s of play: the run stops here\n",
                            *options_.stopAtLevel + 1, snapshot.value("gameTime", 0.0));
                std::fflush(stdout);
                Halden::Application::Quit();
            } else if (options_.stopAtLevel && autopilot_->farmComplete()) {
                std::printf("ploma: the farm is complete after %.1f s of play: the run stops here\n",
                            snapshot.value("gameTime", 0.0));
                std::fflush(stdout);
                Halden::Application::Quit();
            }
        } else {
            autopilot_->Tick(feed);
        }
    }
    // The walk over the assets folder costs time and memory, so it runs once in WATCH_EVERY
    // frames.
    if (watch_ != nullptr && framesRun_ % WATCH_EVERY == 0) {
        CheckAssets();
    }
    script_.Play(framesRun_ + 1, queue);
    // A recording carries its frame times. Setting them before RunFrame gives the game the same
    // time steps as when it was recorded; a frame without one keeps the backend's own time.
    if (const std::optional<float> recorded = script_.FrameTimeAt(framesRun_ + 1)) {
        backend.OverrideNextFrameTime(*recorded);
    }
    backend.RunFrame(*engine_);
    if (recorder_ != nullptr) {
        // Noted after the frame, when the engine knows how long it was.
        recorder_->FrameTime(framesRun_ + 1, engine_->time().unscaledDeltaTime);
    }
    // The input is searched only while the sound still waits, which spares the scan over all keys
    // once it has started.
    if (audio_->waitingForGesture() && GestureThisFrame()) {
        audio_->NoticeGesture();
    }
    audio_->Update();
    // Raised last: everything above has to agree on the number of the frame.
    ++framesRun_;
}

void GameSession::CheckAssets() {
    if (!watch_->Changed() || engine_->scene() == nullptr) {
        return;
    }
    std::printf("ploma: --watch: the assets changed; checking them\n");
    // The check uses a store of its own, so a fault in the new files leaves the running game and
    // its store alone.
    auto fresh = std::make_unique<Halden::AssetStore>(watch_->root());
    try {
        // Built and dropped before any behaviour wakes: only a check.
        (void)Halden::SceneLoader(*fresh).BuildObjects(options_.scene);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ploma: --watch: %s; playing on with the last good files\n", e.what());
        std::fflush(stderr);
        // The store just built is dropped on return. The next change to a file makes Changed()
        // true again and brings a new check, so an author can simply correct the file and save.
        AuthoringBanner::Show(*engine_->scene(), e.what());
        return;
    }
    std::printf("ploma: --watch: the assets are good; reloading the scene\n");
    std::fflush(stdout);
    // Handed over before the reload is asked for, because the scene factory picks it up when the
    // new scene is built.
    nextAssets_ = std::move(fresh);
    for (Halden::Behaviour* behaviour : engine_->scene()->behaviours()) {
        if (auto* manager = dynamic_cast<Ploma::GameManager*>(behaviour)) {
            manager->Reload();  // behind the fade
            return;
        }
    }
    // Reached when the scene has no GameManager to do the reload itself.
    engine_->RequestLoadScene(options_.scene);
}

bool GameSession::Finished() const {
    // Three ends: a quit request, the --frames limit and the script's end frame. With --frames 600
    // the frames 1 to 600 are played and this turns true at framesRun_ 600. An end that is not set
    // does not count.
    return Halden::Application::quitRequested() || (options_.frames && framesRun_ >= *options_.frames) ||
           (script_.endFrame() && framesRun_ >= *script_.endFrame());
}

nlohmann::json GameSession::Snapshot(const Halden::Backend& backend) const {
    nlohmann::json snapshot = StateSnapshot::Capture(*engine_, backend);
    if (autopilot_ != nullptr) {
        autopilot_->Report(snapshot);
    }
    // A top-level part missing from this capture is filled in from the last one, so a part that
    // cannot report at the moment keeps its latest known value. Fresh values win, and the merge
    // does not look inside the parts. The result is kept for next time, so a key once seen stays,
    // possibly with an old value.
    if (lastSnapshot_.is_object()) {
        for (const auto& [key, value] : lastSnapshot_.items()) {
            if (!snapshot.contains(key)) {
                snapshot[key] = value;
            }
        }
    }
    lastSnapshot_ = snapshot;
    return snapshot;
}

int GameSession::Finish(const Halden::Backend& backend, int exitCode) {
    // Taken while the game's objects are still there to report.
    const nlohmann::json snapshot = Snapshot(backend);
    // The game saves while its scene is taken down, so the save error below can be read only after
    // this.
    engine_->SetScene(nullptr);
    // The game saved as its scene went; a run whose progress is lost says so.
    if (Orvane::Singleton::instance != nullptr && !Orvane::Singleton::instance->lastSaveError().empty()) {
        std::fprintf(stderr, "ploma: the game could not be saved at the end: %s\n",
                     Orvane::Singleton::instance->lastSaveError().c_str());
        // Failures here turn a good result into EXIT_FAILED but leave an earlier failure's code: a
        // run that came in with 3 still returns 3.
        if (exitCode == EXIT_OK) {
            exitCode = EXIT_FAILED;
        }
    }
    if (recorder_ != nullptr) {
        // The recording is closed with the number of frames played before it is written.
        recorder_->End(framesRun_);
        if (const std::string error = recorder_->Write(); !error.empty()) {
            std::fprintf(stderr, "ploma: --record: %s\n", error.c_str());
            exitCode = exitCode == EXIT_OK ? EXIT_FAILED : exitCode;
        } else {
            std::printf("ploma: the session is recorded in %s\n", recorder_->file().string().c_str());
        }
    }
    if (options_.stateOut) {
        std::string error;
        // The snapshot was taken before the scene went, but is written after the save and the
        // recording, so a failure to write it costs neither of them.
        if (!StateSnapshot::Write(snapshot, *options_.stateOut, error)) {
            std::fprintf(stderr, "ploma: %s\n", error.c_str());
            return exitCode == EXIT_OK ? EXIT_FAILED : exitCode;
        }
    }
    return exitCode;
}

}  // namespace PlomaApp
