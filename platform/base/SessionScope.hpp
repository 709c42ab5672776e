#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Halden {

// The owner of the process-wide slots one run fills (the preferences store,
// the progress holder, the asset folder of the caches, the screen, ...):
// each slot is installed in order and removed in reverse when the scope ends,
// so nothing a run put in place outlives it and the next run finds the
// process as it was before. The game session, the screenshot session and the
// test fixtures all go through one.
class SessionScope {
public:
    SessionScope() = default;
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;
    ~SessionScope();

    // Runs `install` now; `remove` (may be empty) runs when the scope ends,
    // the slot installed last removed first.
    void Install(std::string slot, const std::function<void()>& install, std::function<void()> remove);

    // Keeps `object` until the slots installed after it are removed; it goes
    // in its turn.
    template <class T>
    T& Own(std::string slot, std::unique_ptr<T> object) {
        T& kept = *object;
        auto shared = std::shared_ptr<T>(std::move(object));
        Install(std::move(slot), {}, [shared]() mutable { shared.reset(); });
        return kept;
    }

    // Removes every slot, the latest first; the scope may be filled again.
    void Clear();

    // The slots installed and not yet removed, in the order they went in.
    std::vector<std::string> slots() const;

private:
    struct Slot {
        std::string name;
        std::function<void()> remove;
    };
    std::vector<Slot> slots_;
};

}  // namespace Halden
