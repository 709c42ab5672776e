#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/bus/HapticsType.hpp"
#include "framework/bus/Notification.hpp"
#include "framework/bus/Query.hpp"
#include "framework/ecs/Fwd.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {
class Renderer;
}  // namespace Halden

// The game's records and services the bus carries; defined in the game layer.
namespace Ploma {
class CarMovementComponent;
class CropGrowComponent;
class CropMotionAffectorComponent;
class CropComponent;
class CropperComponent;
class SowerPointComponent;
class TrailerCrateComponent;
class TrailerContainerComponent;
class TrailerOwnerComponent;
class HarvestCollectorComponent;
class HarvestSellUIComponent;
class UpgradeUIComponent;
class UpgradeButtonComponent;
class UpgradeReceiverComponent;
class UpgradeSystem;
class CropData;
class BuyablePlot;
namespace GeneralClasses {
struct RectArea;
}  // namespace GeneralClasses
}  // namespace Ploma

namespace Orvane {

// The scene's event bus: how systems talk to each other. Systems subscribe
// and answer in their set-up steps, in roster order; every field starts empty.
class GameEvent {
public:
    GameEvent();
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;
    ~GameEvent();

    // Entities entering and leaving play; the entity manager handles both first.
    Notification<Entity*> onSpawnedEntity;
    Notification<Entity*> onRemovedEntity;

    // Reserved: no raiser in the game.
    Notification<> onFinishedPreload;
    Notification<Halden::SceneObject*> onRemoveSceneObject;
    Notification<Halden::Renderer*> onUpdateInstancingDeltaTime;
    // By reference, so that a raise copies no list.
    Notification<const std::vector<Halden::Renderer*>&, std::int32_t> onPlayInstancingAnimation;
    Notification<float> onChangeSoundFXVolume;
    Notification<float> onChangeBGMVolume;
    Notification<float> onChangeAmbientSoundVolume;

    // Touch, in screen pixels.
    Notification<bool> onEnableTounch;
    Notification<glm::vec3> onOneTouchBegin;
    Notification<glm::vec3> onOneTouchMove;
    Notification<glm::vec3> onOneTouchStayed;
    Notification<glm::vec3> onOneTouchEnded;
    Notification<glm::vec3> onDoubleTouch;
    Notification<glm::vec3> onLongTouchBegin;
    Notification<glm::vec3> onOneTouchCanceled;

    Notification<HapticsType> onVibrate;
    // The player's switches; unanswered, vibration is on and motion is full.
    Query<bool()> IsVibrationOn{"IsVibrationOn"};
    Query<bool()> IsReducedMotion{"IsReducedMotion"};

    // The vehicles and screens the game manager knows.
    Query<Entity*()> GetPlayerTractor{"GetPlayerTractor"};
    Notification<EntityComponent*> SetPlayerTractor;
    Query<Entity*()> GetTractorCropper{"GetTractorCropper"};
    Query<Entity*()> GetTractorSower{"GetTractorSower"};
    Query<Ploma::HarvestSellUIComponent*()> GetHarvestSellUI{"GetHarvestSellUI"};
    Query<Ploma::UpgradeUIComponent*()> GetUpgradeUI{"GetUpgradeUI"};
    Notification<> OnLoadNextLevel;
    Notification<> OnGameStarted;

    // Camera: (previous target, new target) and (target, glide seconds).
    Notification<Halden::Transform*, Halden::Transform*> OnCameraTargetIsChanged;
    Notification<Halden::Transform*, float> OnChangeCameraTarget;

    // Vehicles; the vector is the ground position (x, z).
    Notification<Ploma::CarMovementComponent*, glm::vec2> OnCarMoved;
    Notification<Ploma::CarMovementComponent*> OnCarStartedMoving;
    Notification<Ploma::CarMovementComponent*> OnCarStoppedMoving;
    Notification<Entity*> OnCarActivated;
    Notification<Entity*> OnCarDeactivated;
    Notification<Entity*> OnCarSwitchOutOf;
    Notification<Entity*> OnCarSwitchInto;

    // Crops and harvesting.
    Notification<Ploma::CropGrowComponent*> OnCropIsFullyGrown;
    Notification<Ploma::CropGrowComponent*, float> OnCropGrow;
    Query<bool()> HasFullyGrownCrop{"HasFullyGrownCrop"};
    Notification<Ploma::CropMotionAffectorComponent*> OnCropMotionAffectorMoved;
    // A reference, so that the answer can hand out a list it reuses every frame.
    Query<const std::vector<Ploma::CropMotionAffectorComponent*>&()> GetCropMotionAffectors{
        "GetCropMotionAffectors"};
    Notification<Ploma::CropComponent*, Ploma::CropperComponent*> OnHarvestCrop;
    Notification<Ploma::CropComponent*, Ploma::CropperComponent*> OnCropperInCropNearRadius;
    Notification<Halden::Transform*> OnSowablePointUnplanted;
    Notification<Ploma::CropperComponent*> OnStartCropping;
    Notification<Ploma::CropperComponent*> OnStopCropping;
    Notification<Ploma::CropperComponent*> OnCropperHarvesting;
    Notification<Ploma::CropperComponent*> OnCropperMoved;

    // Plots: (camera target, glide seconds) for the peek.
    Notification<Halden::Transform*, float> OnPeekPlot;
    Notification<Halden::Transform*, float> OnUnpeekPlot;
    Notification<Ploma::BuyablePlot*> OnRemovePlotBorder;
    Notification<Ploma::BuyablePlot*> OnBuyPlot;
    Notification<Ploma::BuyablePlot*> OnPlotBought;

    // Sowing.
    Query<std::pair<Halden::Transform*, Ploma::CropData*>(const Ploma::GeneralClasses::RectArea&)>
        GetSowablePointInRect{"GetSowablePointInRect"};
    Notification<Ploma::SowerPointComponent*> OnStartSowing;
    Notification<Ploma::SowerPointComponent*> OnStopSowing;
    Notification<Ploma::SowerPointComponent*, Ploma::CropComponent*> OnSow;

    // Trailer and crates.
    Notification<Ploma::TrailerCrateComponent*> OnStartBendingHarvestedCrop;
    Notification<Ploma::TrailerCrateComponent*> OnStopBendingHarvestedCrop;
    Notification<Ploma::TrailerCrateComponent*> OnJumpCrate;
    Notification<Ploma::TrailerCrateComponent*> OnLandCrate;
    Notification<Ploma::TrailerContainerComponent*> OnCratesPiledOnTruck;
    Notification<Ploma::TrailerOwnerComponent*> OnTrailerOwnerStartedMoving;
    Notification<Ploma::TrailerOwnerComponent*> OnTrailerOwnerStoppedMoving;
    Notification<Ploma::TrailerContainerComponent*, Halden::Transform*> OnEmptyingTrailer;
    Query<bool(Entity*)> HasTrailer{"HasTrailer"};

    // Selling and money.
    Notification<Ploma::HarvestCollectorComponent*, Ploma::HarvestSellUIComponent*> OnEmptyHarvestCollector;
    Query<std::int32_t()> GetCurrentMoney{"GetCurrentMoney"};
    Notification<std::int32_t> OnMoneyIncreased;
    Notification<std::int32_t, Halden::Transform*> OnReceivedMoneyWithDollarStack;
    Notification<std::int32_t> OnIncreaseMoney;
    Notification<std::int32_t> OnDecreaseMoney;
    Notification<> OnTutorialFinished;

    // Upgrades.
    Notification<Ploma::UpgradeButtonComponent*> OnUpgradeButtonAdded;
    Query<Ploma::UpgradeSystem*()> GetUpgradeSystem{"GetUpgradeSystem"};
    Notification<Ploma::UpgradeReceiverComponent*> OnUpgradeReceiverUpdated;
    Query<bool()> HasBuyablePlot{"HasBuyablePlot"};
    Notification<> OnUpdateUpgradeUI;

    // Virtual pad: the stick offset over the pad radius.
    Notification<glm::vec2> OnVirtualPadActivated;
    Notification<glm::vec2> OnVirtualPadDeactivated;
    Notification<glm::vec2> OnVirtualPadMoved;
};

}  // namespace Orvane
