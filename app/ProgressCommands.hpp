#pragma once

namespace PlomaApp {

struct AppOptions;

// `ploma --export-save FILE` and `--import-save FILE`: the player's whole
// progress to a file and back, in the data folder the game would play from,
// without starting the game. Each returns the program's exit code and says
// what it did or why it failed.
int ExportProgress(const AppOptions& options);
int ImportProgress(const AppOptions& options);

}  // namespace PlomaApp
