#pragma once

namespace Halden {

class PreferencesStore;

// The process's preferences store. The program installs one at start-up
// (a file store on desktop, localStorage on web, a memory store in tests)
// and the game reads and writes its saves through it.
class Preferences {
public:
    // Installs `store` (not owned; it must outlive its use), or none with nullptr.
    static void Set(PreferencesStore* store);
    // The installed store; using it before one is installed is a programming error.
    static PreferencesStore& Get();
    // The installed store, or nullptr.
    static PreferencesStore* Find();
};

}  // namespace Halden
