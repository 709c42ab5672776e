/*
 * Holds process-wide settings in file-local variables without locking; each setter overwrites one
 * value and its getter returns the latest.
 */
#include "platform/base/Application.hpp"

namespace Halden {
namespace {
int targetFrames = -1;
bool quitAsked = false;
bool debugRun = false;
bool lessMotion = false;
}  // namespace

int Application::targetFrameRate() {
    return targetFrames;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates collapse to -1, so readers test one value: 0 gives -1, 60 stays 60.
    targetFrames = framesPerSecond > 0 ? framesPerSecond : -1;
}

bool Application::reducedMotion() {
    return lessMotion;
}
void Application::SetReducedMotion(bool reduced) {
    lessMotion = reduced;
}

void Application::Quit() {
    quitAsked = true;
}
void Application::CancelQuit() {
    quitAsked = false;
}
bool Application::quitRequested() {
    return quitAsked;
}

bool Application::isDebugRun() {
    return debugRun;
}
void Application::SetDebugRun(bool on) {
    debugRun = on;
}

}  // namespace Halden
