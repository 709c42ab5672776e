#pragma once

namespace Halden {

// Process-wide settings that the game sets and the backends read.
class Application {
public:
    // Frames per second the backend aims for; -1 leaves the pace to the
    // platform (the display's refresh on desktop, the browser's frame on web).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The player asked for less motion: animators play bounces shorter and
    // smaller and leave out shakes (Animator).
    static bool reducedMotion();
    static void SetReducedMotion(bool reduced);

    // Asks the backend to end the main loop after the current frame.
    static void Quit();
    static void CancelQuit();
    static bool quitRequested();

    // A debug run (./run --debug): authored debugging aids come alive.
    static bool isDebugRun();
    static void SetDebugRun(bool debugRun);
};

}  // namespace Halden
