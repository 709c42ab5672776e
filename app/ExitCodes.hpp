#pragma once

namespace PlomaApp {

// What the program exits with; tests and scripts tell the cases apart by these.
constexpr int EXIT_OK = 0;
constexpr int EXIT_FAILED = 1;      // the game could not start or a requested output failed
constexpr int EXIT_USAGE = 2;       // a bad command line
constexpr int EXIT_NO_DISPLAY = 3;  // no display or no OpenGL ES for what was asked

}  // namespace PlomaApp
