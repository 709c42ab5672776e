#pragma once
#include <string>
#include <vector>

namespace Halden {
class AssetStore;
class PreferencesStore;
class SessionScope;
}  // namespace Halden

namespace Ploma {

// What one run of the game puts in place for itself. Neither is owned; both
// must outlive the scope the slots go into.
struct GameSlots {
    Halden::PreferencesStore* store = nullptr;  // where the progress and the settings live
    Halden::AssetStore* assets = nullptr;       // the run's authored content
    bool debugRun = false;
    // The device's languages, most wanted first; none: English, unless the
    // player chose another.
    std::vector<std::string> languages;
};

// Fills `scope` with the process-wide state a run of the game uses, in this
// order: the game's types (they stay: the type registry is the program's,
// the same for every run), no quit or debug run left from before, the
// preferences store, the assets the save service and the textures read, the
// screen, no touch left from before, the languages (their tables beside the
// assets, the player's choice in the store), and a fresh progress holder. The scope
// removes them in reverse: the progress holder goes first (its last save
// finished, every stat bound to it let go), and the process is left as it
// was found. The game session, the screenshot session and the test fixtures
// all start a run this way.
void InstallGameSlots(Halden::SessionScope& scope, const GameSlots& slots);

}  // namespace Ploma
