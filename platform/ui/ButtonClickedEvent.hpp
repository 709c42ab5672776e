#pragma once
#include <functional>
#include <vector>

#include "platform/scene/EventList.hpp"

namespace Halden {

// What a click runs: the authored callbacks first, then the actions bound
// in code, each in the order it was added. A copy (a template instance)
// takes the authored callbacks only; actions bound in code belong to the
// button they were bound to.
class ButtonClickedEvent {
public:
    using Action = std::function<void()>;

    EventList authored;

    ButtonClickedEvent() = default;
    ButtonClickedEvent(const ButtonClickedEvent& other) : authored(other.authored) {}
    ButtonClickedEvent& operator=(const ButtonClickedEvent& other);

    void AddListener(Action action);
    void RemoveAllListeners();

    // Actions added while it runs wait for the next click.
    void Invoke();

private:
    std::vector<Action> listeners_;
};

}  // namespace Halden
