#pragma once
#include "framework/ecs/IComponent.hpp"
#include "game/records/RectArea.hpp"
#include "platform/scene/Fwd.hpp"

namespace Ploma {

class CropData;

// The sowing vehicle's drill: the area it plants in, widened by the width
// stat. It sows from its spawn on; only the driven vehicle ever sows.
class SowerPointComponent : public Orvane::IComponent {
public:
    // Properties
    // Its markers sit under widthParent, so the area widens with it.
    GeneralClasses::RectArea rectArea;
    // Scaled along its local x by the current width.
    Halden::Transform* widthParent = nullptr;

    // Runtime Data
    CropData* currentCropData = nullptr;  // the kind sown last
    bool isSowing = true;
    float currentWidth = 1.0f;

    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
