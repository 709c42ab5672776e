#pragma once
#include <vector>

#include "platform/scene/Scene.hpp"

namespace Halden {

class Button;

// The awake buttons of a scene, so that whoever lists the buttons on screen
// (the state snapshot, twice a frame's worth of looks) need not walk every
// object of a big scene. A button joins when it wakes and leaves when it is
// destroyed; being switched off keeps it here.
class ButtonRegistry : public SceneService {
public:
    explicit ButtonRegistry(Scene& scene);

    void Add(Button* button);
    void Remove(Button* button);

    // The buttons on active objects in hierarchy order (roots in order, each
    // object before its children, children in order): the same list as
    // GetComponentsInChildren<Button> over the scene's roots. `out` is cleared first.
    void ActiveInHierarchyOrder(std::vector<Button*>& out) const;

private:
    Scene& scene_;
    std::vector<Button*> buttons_;
};

}  // namespace Halden
