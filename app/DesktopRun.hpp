#pragma once

namespace PlomaApp {

class GameSession;

// Runs a prepared session in a desktop window (540x960 points, resizable)
// until --frames ran out or the player closes it. Returns the exit code.
int RunDesktop(GameSession& session);

}  // namespace PlomaApp
