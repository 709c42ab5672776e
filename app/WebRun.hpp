#pragma once

namespace PlomaApp {

class GameSession;

// Runs a prepared session in the browser page: the canvas is the screen,
// the browser's animation frames drive the frames, and the progress is
// saved (as the game manager saves when its scene goes) whenever the page
// is hidden or left, since a phone may end a hidden page without notice.
// window.plomaState() answers the state snapshot as an object. Returns
// EXIT_OK once the frames are running (the browser drives them from then
// on, so `session` must live as long as the page), else the exit code, with
// the reason on the page.
int RunWeb(GameSession& session);

}  // namespace PlomaApp
