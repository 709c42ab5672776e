#pragma once
#include "platform/scene/Behaviour.hpp"

namespace Halden {

// Opacity and input switches shared by a UI object and everything under it.
class CanvasGroup : public ComponentBase<CanvasGroup, Behaviour> {
public:
    float alpha = 1.0f;  // 0 fully transparent, 1 fully opaque
    bool interactable = true;
    bool blocksRaycasts = true;
};

void RegisterCanvasGroupType();

}  // namespace Halden
