#pragma once
#include <cstdint>

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/systems/GameState.hpp"
#include "platform/base/NotCopied.hpp"
#include "platform/base/Routine.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/ui/Fwd.hpp"

namespace Orvane {
class FadeLayer;
class GameMainUpdater;
}  // namespace Orvane

namespace Ploma {

class HarvestSellUIComponent;
class UpgradeUIComponent;
class VirtualPadUI;

// The game scene's entry object. It covers the screen, waits for the saved
// progress, turns the scene's holders into entities, builds the systems and
// the master system, announces the start-up entities, answers the bus
// questions about the scene's singular objects, fades in and starts the
// frame driver. It saves when its object is destroyed and offers a faded
// reload.
class GameManager : public Halden::ComponentBase<GameManager, Halden::Behaviour> {
public:
    GameManager();
    // A copy has the authored fields only (the runtime part starts afresh).
    GameManager(const GameManager& other);
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager() override;

    // Single Components: Player.
    Orvane::EntityComponent* playerTractor = nullptr;  // replaced when the player switches vehicles
    Orvane::EntityComponent* tractorCropper = nullptr;
    Orvane::EntityComponent* tractorSower = nullptr;
    // Single Components: General.
    Orvane::EntityComponent* cameraComponent = nullptr;
    // The HUD element the camera frames the field below (see CameraComponent::framedBelow).
    Halden::RectTransform* cameraFramesBelow = nullptr;
    Orvane::EntityComponent* levelManagerComponent = nullptr;
    Orvane::EntityComponent* tutorialComponent = nullptr;
    Orvane::EntityComponent* uiComponent = nullptr;
    Orvane::EntityComponent* sowablePointsGeneratorComponent = nullptr;
    Orvane::EntityComponent* debugCanvasComponent = nullptr;
    // Parents whose holders (their own and their direct children's) become
    // entities at start-up; an empty entry ends the list.
    std::vector<Halden::Transform*> singleComponents;
    // Fade Layer.
    Orvane::FadeLayer* fadeLayer = nullptr;
    float fadePeriod = 0.3f;
    std::string sceneName = "GameScene";
    VirtualPadUI* _virtualPad = nullptr;
    Orvane::GameState gameStat;

    // Made by the running scene, never copied with a template.
    struct Runtime {
        std::unique_ptr<Orvane::MasterSystem> masterSystem;
        Orvane::GameMainUpdater* updater = nullptr;
    };
    Halden::NotCopied<Runtime> runtime;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ConvertToEntity(const std::vector<Orvane::EntityComponent*>& holders);
    void SetupMasterSystem();
    void RegisterOnSpawnedEntity(const std::vector<Orvane::EntityComponent*>& holders);
    void SetupGameEvent();
    void InitializeMasterSystem();
    void FinishedLoading();

    // Fades out, then loads sceneName in place of this scene.
    void Reload();
    Halden::Routine ReloadRoutine();

    // For each parent in order, its own holder and those of its direct
    // children; stops at the first empty entry.
    static std::vector<Orvane::EntityComponent*> GetEntityComponents(
        const std::vector<Halden::Transform*>& parents);
    static std::vector<Orvane::EntityComponent*> GetEntityComponentsFromChildren(
        const Halden::Transform* parent);

    static void RegisterType();

protected:
    // The systems in roster order: the order of their set-up steps, of their
    // handlers on every bus event and of the phases.
    virtual std::vector<std::unique_ptr<Orvane::AGameSystem>> MakeRoster();

private:
    Halden::Routine StartupRoutine();
    std::vector<Orvane::EntityComponent*> MakeStartupHolders() const;
    void OnSetPlayerTractor(Orvane::EntityComponent* holder);
    Orvane::Entity* AnswerPlayerTractor();
    Orvane::Entity* AnswerTractorCropper();
    HarvestSellUIComponent* AnswerHarvestSellUI();
    UpgradeUIComponent* AnswerUpgradeUI();
    void ReportState(nlohmann::json& snapshot) const;

    Halden::StateProviders::Registration stateProvider_;  // the player's tractor in the run's state snapshot
};

}  // namespace Ploma
