#pragma once

namespace PlomaApp {

// Ctrl-C, SIGTERM and SIGHUP end a run the way a player quitting would (the
// scene is torn down, so the game saves) instead of killing it mid-frame. A
// second signal is not caught, so a stuck run can still be stopped.
void InstallInterruptHandler();
bool Interrupted();

}  // namespace PlomaApp
