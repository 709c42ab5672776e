/*
 * Opens a desktop window, then builds a DemoScene into one reused draw list and renders it, frame
 * after frame, until a quit event arrives or a requested screenshot has been handled. The order of
 * setup matters: the window opens first, the renderer initialises next, and the scene can then
 * register its textures with that renderer. Arrow key events set a drive vector that outlives the
 * frame, and elapsed time turns it into changes of the tractor's heading and position before each
 * build. The exit code is 2 for bad arguments, NO_WINDOW_EXIT_CODE when no window opens, and 1
 * when the renderer or the PNG fails.
 */
#include <SDL2/SDL_timer.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/desktop/DesktopWindow.hpp"
#include "platform/gl/GlRenderer.hpp"
#include "platform/render/DrawList.hpp"
#include "tools/render_demo/DemoScene.hpp"

namespace {

// Tells a test runner that this machine has no display or GL to offer.
constexpr int NO_WINDOW_EXIT_CODE = 3;

struct Options {
    std::string screenshot;  // write this PNG after a few frames and quit
    std::string font = PLOMA_UI_FONT;
    int width = 540;
    int height = 960;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given as the last argument has no value, so it matches no branch below and
        // ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--font" && hasValue) {
            options.font = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                // The index already moved on inside the condition, so this prints the rejected
                // value and not "--size".
                std::fprintf(stderr, "ploma_render_demo: --size wants WIDTHxHEIGHT, got '%s'\n", argv[i]);
                return false;
            }
        } else {
            std::fprintf(
                stderr,
                "usage: ploma_render_demo [--screenshot FILE.png] [--size 540x960] [--font FILE.ttf]\n"
                "  arrow keys drive the red tractor\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        return 2;
    }
    Halden::DesktopWindow window;
    Halden::DesktopWindowConfig config;
    config.title = "Ploma render demo";
    config.width = options.width;
    config.height = options.height;
    std::string error;
    if (!window.Open(config, error)) {
        std::fprintf(stderr, "ploma_render_demo: %s\n", error.c_str());
        return NO_WINDOW_EXIT_CODE;
    }
    Halden::GlRenderer renderer;
    if (!renderer.Initialise(error)) {
        std::fprintf(stderr, "ploma_render_demo: %s\n", error.c_str());
        return 1;
    }
    Halden::Demo::DemoScene scene(options.font);
    scene.CreateTextures(renderer);

    Halden::DrawList list;
    std::vector<Halden::WindowEvent> events;
    // x turns and y drives, each -1, 0 or 1. It is kept across frames because a key that stays
    // down must go on acting without a new event.
    glm::vec2 drive{0.0f};
    const Uint64 start = SDL_GetTicks64();
    Uint64 last = start;
    for (int frame = 0;; ++frame) {
        events.clear();
        window.PumpEvents(events);
        for (const Halden::WindowEvent& e : events) {
            using Type = Halden::WindowEvent::Type;
            using Key = Halden::WindowEvent::Key;
            if (e.type == Type::Quit) {
                return 0;
            }
            if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
                const float on = e.type == Type::KeyDown ? 1.0f : 0.0f;
                if (e.key == Key::Left)
                    drive.x = -on;
                if (e.key == Key::Right)
                    drive.x = on;
                if (e.key == Key::Up)
                    drive.y = on;
                if (e.key == Key::Down)
                    drive.y = -on;
            }
        }
        const Uint64 now = SDL_GetTicks64();
        const float dt = float(now - last) / 1000.0f;
        last = now;
        // Turns 90 degrees per second whatever the frame rate: holding Right for half a second
        // adds 45 degrees.
        scene.tractorHeading += drive.x * 90.0f * dt;
        const float heading = glm::radians(scene.tractorHeading);
        // The vector's second part is ground z. At the starting heading of 180 degrees the
        // direction is (0, -1), so Up moves the tractor 4 units per second towards -Z.
        scene.tractorPosition += glm::vec2(std::sin(heading), std::cos(heading)) * drive.y * 4.0f * dt;

        const glm::ivec2 size = window.DrawableSize();
        // Screenshots use a fixed time so they repeat exactly.
        const float time = options.screenshot.empty() ? float(now - start) / 1000.0f : 0.25f;
        scene.Build(list, size, time);
        renderer.Render(list, size.x, size.y);

        // A couple of frames first, so the window is mapped and sized.
        if (!options.screenshot.empty() && frame == 2) {
            // Read before SwapBuffers, since GL leaves the back buffer undefined after a swap.
            // Frame 2 is the third one drawn.
            const Halden::Image image = renderer.ReadPixels(size.x, size.y);
            if (!image.WritePng(options.screenshot, error)) {
                std::fprintf(stderr, "ploma_render_demo: %s\n", error.c_str());
                return 1;
            }
            const Halden::RenderStats& stats = renderer.LastFrameStats();
            std::printf(
                "ploma_render_demo: wrote %s (%dx%d, %u draw calls, %u mesh instances, %u triangles)\n",
                options.screenshot.c_str(), size.x, size.y, stats.drawCalls, stats.meshInstances,
                stats.triangles);
            return 0;
        }
        window.SwapBuffers();
    }
}
