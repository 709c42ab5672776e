/*
 * Drives a prepared session with no window, from start-up checks to exit code. The screenshot
 * capture opens first, so a machine that cannot draw is turned away before an engine exists. The
 * backend then takes the screen size and fixed frame time, the session is attached to it and the
 * first scene loads. GameSession::Run owns the loop, and the callback it gets after each frame
 * does the soak logging, the pacing and the progress line. The last status line and the screenshot
 * come before Finish, because Finish tears the scene down.
 */
#include "app/HeadlessRun.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "app/Interrupt.hpp"
#include "app/SoakLog.hpp"
#include "app/StateSnapshot.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/RecordingAudioDevice.hpp"
#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/runtime/Engine.hpp"

#if PLOMA_WITH_DESKTOP
#include "platform/backends/desktop/OffscreenCapture.hpp"
#endif

namespace PlomaApp {
namespace {

constexpr glm::ivec2 SCREEN_SIZE{540, 960};
constexpr float FRAME_TIME = 1.0f / 60.0f;

// Flushed each time, so that a reader on a pipe sees the line at once.
void PrintStatus(const char* prefix, const nlohmann::json& snapshot) {
    std::printf("ploma: %s%s\n", prefix, StateSnapshot::StatusLine(snapshot).c_str());
    std::fflush(stdout);
}

}  // namespace

int RunHeadless(GameSession& session) {
    const AppOptions& options = session.options();
    const glm::ivec2 screenSize =
        options.size ? glm::ivec2(options.size->first, options.size->second) : SCREEN_SIZE;
#if PLOMA_WITH_DESKTOP
    // Opened before the backend, which then sets the screen the game sees.
    Halden::OffscreenCapture capture;
    if (options.screenshot) {
        std::string error;
        if (!capture.Open(screenSize, error)) {
            std::fprintf(stderr, "ploma: --screenshot needs OpenGL ES 3.0, even headless: %s\n",
                         error.c_str());
            return EXIT_NO_DISPLAY;
        }
    }
#else
    if (options.screenshot) {
        std::fprintf(stderr, "ploma: --screenshot needs the OpenGL ES renderer, which this build left out\n");
        return EXIT_NO_DISPLAY;
    }
#endif

    // A touch screen, unless a recording says it ran on one without.
    Halden::HeadlessBackend backend({.frameTime = FRAME_TIME,
                                     .screenSize = screenSize,
                                     .touchScreen = session.script().touchScreen().value_or(true)});
#if PLOMA_WITH_DESKTOP
    // The capture's renderer is asked for only when its Open succeeded, since a failed one has
    // returned above.
    session.Attach(backend, options.screenshot ? &capture.renderer() : nullptr);
#else
    session.Attach(backend, nullptr);
#endif
    // Silent: it only records what would have been heard.
    session.audio().Open([] { return std::make_unique<Halden::RecordingAudioDevice>(); }, false);
    if (const int code = session.LoadFirstScene(); code != EXIT_OK) {
        return code;
    }
    SoakLog soak;
    if (options.soakLog) {
        std::string error;
        if (!soak.Open(*options.soakLog, error)) {
            std::fprintf(stderr, "ploma: %s\n", error.c_str());
            return EXIT_FAILED;
        }
    }
    InstallInterruptHandler();
    if (options.frames) {
        std::printf("ploma: running '%s' headless for %lld frames\n", options.scene.c_str(),
                    static_cast<long long>(*options.frames));
    } else {
        std::printf("ploma: running '%s' headless until the game quits or Ctrl-C\n", options.scene.c_str());
    }
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point nextLine = start + std::chrono::seconds(1);
    session.Run(
        backend, [&](const Halden::RawInputEvent& event) { backend.QueueInput(event); },
        [&] {
            if (options.soakLog) {
                // The level costs a snapshot, so it is read only on frames divisible by
                // FRAMES_PER_MINUTE. The other frames pass -1, as does a snapshot without a level
                // index.
                int level = -1;
                if (session.framesRun() % SoakLog::FRAMES_PER_MINUTE == 0) {
                    const nlohmann::json state = session.Snapshot(backend);
                    level = state.contains("level") ? state["level"].value("index", -1) : -1;
                }
                soak.Frame(session.framesRun(), session.engine().scene(), level);
            }
            // The wake-up time is counted from the start and not from the last frame, so small
            // delays do not add up: frame 90 is due 1.5 s after the start. A late frame does not
            // sleep at all, and the loop catches up. The fast option turns the pacing off too.
            if (!options.frames && !options.fast) {
                std::this_thread::sleep_until(
                    start + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(double(session.framesRun()) * FRAME_TIME)));
            }
            if (const Clock::time_point now = Clock::now(); now >= nextLine) {
                PrintStatus("", session.Snapshot(backend));
                // Counted from now, so a stall of five seconds gives one line and not five.
                nextLine = now + std::chrono::seconds(1);
            }
        });
    PrintStatus("stopped at ", session.Snapshot(backend));

    int code = EXIT_OK;
#if PLOMA_WITH_DESKTOP
    if (options.screenshot) {
        std::string error;
        if (capture.WriteScreenshot(session.engine().scene(), options.screenshot->string(), error)) {
            std::printf("ploma: wrote the screenshot %s\n", options.screenshot->c_str());
        } else {
            std::fprintf(stderr, "ploma: %s\n", error.c_str());
            // A failed screenshot only changes the exit code. Finish still runs, so the game saves
            // and the state snapshot is written.
            code = EXIT_FAILED;
        }
    }
#endif
    return session.Finish(backend, code);
}

}  // namespace PlomaApp
