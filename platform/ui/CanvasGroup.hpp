#pragma once
#include "platform/scene/Behaviour.hpp"

namespace Halden {

// Switches for a whole UI subtree: its opacity, whether its buttons react and
// whether it takes pointer hits at all. Groups nest: an object is under every
// enabled group on itself and its ancestors, up to and including the first
// one that ignores its parent groups.
class CanvasGroup : public ComponentBase<CanvasGroup, Behaviour> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What all the groups over `object` add up to.
    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Resolve(const SceneObject& object);
};

}  // namespace Halden
