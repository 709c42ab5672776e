/*
 * Drives a prepared session in a window: it opens the backend, attaches the session to it, opens
 * the sound, loads the first scene and runs the frame loop. A window that does not open or a scene
 * that does not load ends the run at once with its exit code. Missing sound is only reported, and
 * a failed screenshot still goes on to Finish.
 */
#include "app/DesktopRun.hpp"

#include <cstdio>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "app/Interrupt.hpp"
#include "platform/audio/AudioService.hpp"
#include "platform/audio/al/OpenAlAudioDevice.hpp"
#include "platform/backends/desktop/DesktopBackend.hpp"
#include "platform/runtime/Engine.hpp"

namespace PlomaApp {

int RunDesktop(GameSession& session) {
    const AppOptions& options = session.options();
    Halden::DesktopBackend backend;
    std::string error;
    Halden::DesktopWindowConfig config;
    if (options.size) {
        config.width = options.size->first;
        config.height = options.size->second;
    }
    if (!backend.Open(config, error)) {
        std::fprintf(
            stderr,
            "ploma: %s\nploma: run it with --headless, or under a virtual display: xvfb-run -a ./run\n",
            error.c_str());
        return EXIT_NO_DISPLAY;
    }
    session.Attach(backend, &backend.renderer());
    session.audio().Open(
        []() -> std::unique_ptr<Halden::AudioDevice> {
            std::string why;
            std::unique_ptr<Halden::AudioDevice> device = Halden::OpenAlAudioDevice::Open(why);
            if (device == nullptr) {
                std::fprintf(stderr, "ploma: no sound: %s\n", why.c_str());
            }
            // A null device is handed on after the message, and the result of Open is not looked
            // at, so the run goes on to load the scene.
            return device;
        },
        false);
    if (const int code = session.LoadFirstScene(); code != EXIT_OK) {
        return code;
    }
    // In place of the window library's own: a closed terminal (SIGHUP) saves too.
    InstallInterruptHandler();
    const glm::ivec2 size = backend.screenSize();
    std::printf("ploma: playing '%s' in a %dx%d window (%s video driver)\n", options.scene.c_str(), size.x,
                size.y, backend.window().videoDriver().c_str());
    std::fflush(stdout);

    // Scripted input joins the backend's own queue; the empty last argument means no work between
    // frames.
    session.Run(backend, [&](const Halden::RawInputEvent& event) { backend.QueueInput(event); }, {});

    int code = EXIT_OK;
    if (options.screenshot) {
        // The picture needs the scene, which Finish takes down, so it is drawn first.
        if (backend.WriteScreenshot(session.engine().scene(), options.screenshot->string(), error)) {
            std::printf("ploma: wrote the screenshot %s\n", options.screenshot->c_str());
        } else {
            std::fprintf(stderr, "ploma: %s\n", error.c_str());
            code = EXIT_FAILED;
        }
    }
    return session.Finish(backend, code);
}

}  // namespace PlomaApp
