#include "app/DesktopRun.hpp"

#include <cstdio>

#include "app/ExitCodes.hpp"
#include "app/GameSession.hpp"
#include "app/Overlays.hpp"
#include "platform/backends/desktop/DesktopBackend.hpp"
#include "platform/input/Input.hpp"

namespace PlomaApp {

int RunDesktop(GameSession& session) {
    const AppOptions& options = session.options();
    Halden::DesktopBackend backend(session.engine());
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
    RegisterOverlays(backend.renderer());
    session.ConnectInput(backend);
    if (const int code = session.LoadFirstScene(); code != EXIT_OK) {
        return code;
    }
    const glm::ivec2 size = backend.screenSize();
    std::printf("ploma: playing '%s' in a %dx%d window (%s video driver)\n", options.scene.c_str(), size.x,
                size.y, backend.window().videoDriver().c_str());
    std::fflush(stdout);

    session.Run(backend, [&](const Halden::RawInputEvent& event) { backend.QueueInput(event); }, {});

    int code = EXIT_OK;
    if (options.screenshot) {
        if (backend.WriteScreenshot(options.screenshot->string(), error)) {
            std::printf("ploma: wrote the screenshot %s\n", options.screenshot->c_str());
        } else {
            std::fprintf(stderr, "ploma: %s\n", error.c_str());
            code = EXIT_FAILED;
        }
    }
    return session.Finish(backend, code);
}

}  // namespace PlomaApp
