#pragma once

namespace PlomaApp {

class GameSession;

// Runs a prepared session on the headless backend: fixed 1/60 s frames on a
// 540x960 touch screen (the desktop window's default size, so input scripts
// replay alike on both), a progress line every wall-clock second. Without
// --frames it keeps real time, so someone watching sees the game at its own
// pace; with --frames it runs as fast as it can. A screenshot is drawn
// offscreen (SDL's offscreen driver and OpenGL ES, no display needed), which
// is checked at start-up so a long run does not fail at its end. Returns the
// exit code.
int RunHeadless(GameSession& session);

}  // namespace PlomaApp
