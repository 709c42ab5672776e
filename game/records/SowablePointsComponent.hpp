#pragma once
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"
#include "game/records/RectArea.hpp"
#include "platform/scene/Fwd.hpp"
#include "utility/halden/EaseUtility.hpp"

namespace Ploma {

class CropData;
class PlotBorderComponent;
class PositionsArranger;

// One plot of the field: whether the player owns it, the crop kind it grows,
// its sowable points once owned, and the springy rise of those points out of
// the ground after buying.
class SowablePointsComponent : public Orvane::IComponent {
public:
    // One place a crop can stand.
    struct Point {
        explicit Point(Halden::Transform* transform_) : transform(transform_) {}

        Halden::Transform* transform;       // where a crop is placed, and how it is turned
        bool isPlanted = false;             // a crop stands here, or has just been promised
        Halden::Transform* crop = nullptr;  // the crop sown here while the point still rises
    };

    // The rise: hidden below ground until RISE_DELAY after buying, then an
    // elastic spring up that ends RISE_DURATION after buying (same clock).
    static constexpr float RISE_DELAY = 1.5f;
    static constexpr float RISE_DURATION = 3.5f;
    static constexpr float RISE_INITIAL_POS_Y = -0.8f;
    static constexpr float RISE_TARGET_POS_Y = 0.0f;

    // External Components
    PositionsArranger* pointsParent = nullptr;  // the point grid; its template is the point
    Orvane::EntityComponent* plotBorderBlueprint = nullptr;
    // Where the border hangs; also the camera's target when the plot is offered.
    Halden::Transform* plotBorderParent = nullptr;
    Halden::Transform* grassesParent = nullptr;

    // Properties (set by the field's generator)
    bool isInitiallyBought = false;
    bool isInitiallyHasNoBorder = false;  // the plot on sale at scene start
    // Where a tractor must stand to be offered this plot.
    GeneralClasses::RectArea plotBuyerActivationArea;

    // Runtime Data
    CropData* cropData = nullptr;
    PlotBorderComponent* plotBorder = nullptr;
    bool isBought = false;
    std::vector<Point> points;  // empty until owned
    // The point grid was copied at set-up, so buying lays it out without copying.
    bool pointsPrepared = false;
    // Rise Animation: counted only while owned.
    float riseAnimationTime = 0.0f;
    Kitrell::HaldenUti::EaseUtility::Ease riseEase;

    // The system resets a plot when it is spawned (it needs the scene's
    // random numbers for the grass), so there is nothing to do here.
    void ResetRuntimeData() {}

    static void RegisterType();
};

}  // namespace Ploma
