#pragma once
#include "platform/scene/Behaviour.hpp"

namespace Halden {

class Button;

// A button that only works in a debug run (Application::isDebugRun): in a
// normal run it wakes up not interactable, so its graphic is a plain picture
// and a stray tap does nothing.
class DebugRunButton : public ComponentBase<DebugRunButton, Behaviour> {
public:
    Button* button = nullptr;

    void Awake() override;
};

}  // namespace Halden
