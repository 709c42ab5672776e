/*
 * Runs the authored callbacks, then the actions bound in code.
 */
#include "platform/ui/ButtonClickedEvent.hpp"

namespace Halden {

ButtonClickedEvent& ButtonClickedEvent::operator=(const ButtonClickedEvent& other) {
    // `listeners_` is left out on purpose: the button assigned to keeps its own actions and gains
    // none from `other`.
    authored = other.authored;
    return *this;
}

void ButtonClickedEvent::AddListener(Action action) {
    listeners_.push_back(std::move(action));
}

void ButtonClickedEvent::RemoveAllListeners() {
    listeners_.clear();
}

void ButtonClickedEvent::Invoke() {
    authored.Invoke();
    const std::size_t count = listeners_.size();
    // Re-checked each step: an action may remove the listeners.
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        listeners_[i]();
    }
}

}  // namespace Halden
