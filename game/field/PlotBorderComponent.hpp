#pragma once
#include <cstdint>

#include "framework/ecs/IComponent.hpp"

namespace Halden {
class Animator;
class SpriteDisplay;
}  // namespace Halden

namespace Ploma {

class CropData;

// A plot's border with its crop icon; its look says whether the plot is
// not offered yet, for sale, or bought (the border flies away). The
// authored animator plays the modes behind the integer "int_mode".
class PlotBorderComponent : public Orvane::IComponent {
public:
    enum class AnimationMode : std::int32_t { Show = 0, ForSale = 1, FlyAway = 2 };

    // Properties
    Halden::Animator* animator = nullptr;
    Halden::SpriteDisplay* iconSR = nullptr;
    AnimationMode initialAnimation = AnimationMode::Show;  // set by the plot before the spawn

    // Runtime Data
    CropData* cropData = nullptr;  // the plot's kind, set before the spawn

    // Shows the crop kind's icon; without a kind the authored icon stays.
    void ResetRuntimeData();

    static void RegisterType();
};

}  // namespace Ploma
