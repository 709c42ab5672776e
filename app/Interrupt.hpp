#pragma once

namespace PlomaApp {

// Ctrl-C, SIGTERM and SIGHUP end a run the way a player quitting would (the
// scene is torn down, so the game saves) instead of killing it mid-frame. A
// second signal is not caught, so a stuck run can still be stopped.
void InstallInterruptHandler();
bool Interrupted();

// From the start of main: signals that would kill the program over an
// output never do. A file-size limit (SIGXFSZ) makes the write fail with
// "File too large" like any other write error; a closed standard output
// (SIGPIPE, `ploma ... | head`) makes the write fail and is noted, and the
// run then ends as a player quitting would, so the game still saves.
void InstallOutputSignalHandlers();
bool OutputClosed();

}  // namespace PlomaApp
