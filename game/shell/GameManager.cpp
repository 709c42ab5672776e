/*
 * Runs a game scene from load to teardown by chaining a start-up coroutine, a roster of systems
 * and the handlers that serve them. Holders gathered from the scene become entities first, because
 * the roster looks up its records on those entities; the master system then takes the roster, and
 * its bus carries the spawn announcements and the manager's own answers. The fade layer stays over
 * the screen until the systems are initialised, and the frame driver is started after the fade-in.
 * From then on playerTractor is the main state shared between the bus handlers and the state
 * snapshot. A check run at load refuses scenes whose holders lack the records the roster will ask
 * for.
 */
#include "game/shell/GameManager.hpp"

#include <nlohmann/json.hpp>

#include "framework/bus/GameEvent.hpp"
#include "framework/ecs/Entity.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/services/fade/FadeLayer.hpp"
#include "framework/services/haptics/HapticsSystem.hpp"
#include "framework/services/pool/PoolSystem.hpp"
#include "framework/services/save/Singleton.hpp"
#include "framework/services/touch/TouchSystem.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/GameMainUpdater.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/economy/HarvestCollectorSystem.hpp"
#include "game/economy/HarvestSellUISystem.hpp"
#include "game/economy/LevelManagerComponent.hpp"
#include "game/economy/LevelManagerSystem.hpp"
#include "game/economy/MoneyContainerComponent.hpp"
#include "game/economy/MoneyContainerSystem.hpp"
#include "game/economy/PlotBuyerComponent.hpp"
#include "game/economy/PlotBuyerSystem.hpp"
#include "game/economy/TradeStateReport.hpp"
#include "game/economy/UpgradeButtonSystem.hpp"
#include "game/economy/UpgradeSystem.hpp"
#include "game/economy/UpgradeUISystem.hpp"
#include "game/field/CropGrowSystem.hpp"
#include "game/field/CropMotionAffectorSystem.hpp"
#include "game/field/CropMotionSystem.hpp"
#include "game/field/CropStateReport.hpp"
#include "game/field/CropSystem.hpp"
#include "game/field/CropVFXSystem.hpp"
#include "game/field/CropperAnimationSystem.hpp"
#include "game/field/CropperSystem.hpp"
#include "game/field/CropperVFXSystem.hpp"
#include "game/field/PlotBorderSystem.hpp"
#include "game/field/SowablePointsGeneratorSystem.hpp"
#include "game/field/SowablePointsSystem.hpp"
#include "game/field/SowerAnimationSystem.hpp"
#include "game/field/SowerPointSystem.hpp"
#include "game/guidance/DebugCanvasComponent.hpp"
#include "game/guidance/DebugCanvasSystem.hpp"
#include "game/guidance/HaldenEventSystem.hpp"
#include "game/guidance/SuicideSystem.hpp"
#include "game/guidance/TutorialSystem.hpp"
#include "game/records/HarvestSellUIComponent.hpp"
#include "game/records/SowablePointsGeneratorComponent.hpp"
#include "game/records/TutorialComponent.hpp"
#include "game/records/UpgradeUIComponent.hpp"
#include "game/shell/AreaStateReport.hpp"
#include "game/shell/AutoSaveSystem.hpp"
#include "game/shell/FieldSaveSystem.hpp"
#include "game/shell/PlayerSettingsSystem.hpp"
#include "game/shell/VirtualPadUI.hpp"
#include "game/shell/VirtualPadUISystem.hpp"
#include "game/vehicles/CameraComponent.hpp"
#include "game/vehicles/CameraSystem.hpp"
#include "game/vehicles/CarAppearanceSystem.hpp"
#include "game/vehicles/CarMovementSystem.hpp"
#include "game/vehicles/CarMovementVFXSystem.hpp"
#include "game/vehicles/CarSwitchAreaBumpSystem.hpp"
#include "game/vehicles/CarSwitchBumperSystem.hpp"
#include "game/vehicles/TrailerContainerSystem.hpp"
#include "game/vehicles/TrailerCrateSystem.hpp"
#include "game/vehicles/TrailerOwnerSystem.hpp"
#include "platform/base/Check.hpp"
#include "platform/base/StateProviders.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Ploma {

using Orvane::EntityComponent;

// The constructors and destructor are defaulted here rather than in the header because Runtime
// owns its MasterSystem through a unique_ptr, whose deletion needs the complete type that this
// file includes.
GameManager::GameManager() = default;

GameManager::GameManager(const GameManager& other) = default;

GameManager::~GameManager() = default;

void GameManager::Awake() {
    // Later uses of fadeLayer in this class, for the fade-in and the reload, do not test it again,
    // so this one check stands for them all.
    Halden::Check(fadeLayer != nullptr, "GameManager: no fadeLayer is set");
    auto driver = std::make_unique<Orvane::GameMainUpdater>();  // made disabled
    // AddComponent takes ownership of the driver, so the runtime keeps only a plain pointer to it.
    // It stays idle until FinishedLoading hands it the master system.
    runtime->updater = static_cast<Orvane::GameMainUpdater*>(sceneObject()->AddComponent(std::move(driver)));
    // Done here and not in the start-up coroutine, so that the screen is already covered while the
    // coroutine waits for the saved progress.
    fadeLayer->ForceOverlay();
}

void GameManager::Start() {
    // Start returns while the coroutine is still waiting, so code that runs after Start must not
    // take the master system to exist yet.
    StartRoutine(StartupRoutine());
}

Halden::Routine GameManager::StartupRoutine() {
    // Nothing is built until this wait ends, so systems can read the saved progress from their
    // constructors onwards.
    co_await Orvane::Singleton::Init();
    // The same list serves both passes below, so exactly the holders that were turned into
    // entities are announced, and in the same order.
    const std::vector<EntityComponent*> holders = MakeStartupHolders();
    // Must come before SetupMasterSystem: MakeRoster reads components through owner(), and a
    // holder without an entity fails its checks.
    ConvertToEntity(holders);
    SetupMasterSystem();
    // The announcements go out before the manager's own answers are on the bus and before
    // Initialize, so a spawn handler cannot count on GetPlayerTractor or the other questions being
    // answered by the manager.
    RegisterOnSpawnedEntity(holders);
    // Has to precede InitializeMasterSystem, so that a system may ask for the tractors or the
    // screens from its Initialize.
    SetupGameEvent();
    InitializeMasterSystem();
    // The coroutine is held here for the length of the fade, and the driver starts only
    // afterwards: no system is updated by it while the picture is still fading in.
    co_await fadeLayer->FadeIn(fadePeriod);
    FinishedLoading();
    // Raised once the driver has its master system, so handlers of this event can rely on the
    // set-up being complete.
    runtime->masterSystem->gameEvent()->OnGameStarted();
}

std::vector<EntityComponent*> GameManager::MakeStartupHolders() const {
    std::vector<EntityComponent*> holders;
    // The loader has made sure the holders the roster needs are set (see
    // CheckStartupHolders); the UI and the debug canvas may be empty.
    for (EntityComponent* single :
         {tractorCropper, tractorSower, cameraComponent, levelManagerComponent, tutorialComponent,
          uiComponent, sowablePointsGeneratorComponent, debugCanvasComponent}) {
        // playerTractor is not among the holders tried here. It gets its entity in this pass only
        // if it is also the cropper, the sower or a holder found through singleComponents.
        if (single != nullptr) {
            holders.push_back(single);
        }
    }
    // Gathered holders follow the named ones: seven named holders and three gathered ones give ten
    // entries, with the gathered ones last. Duplicates are kept, so a holder that is both named
    // and placed under a listed parent would be converted and announced twice.
    const std::vector<EntityComponent*> gathered = GetEntityComponents(singleComponents);
    holders.insert(holders.end(), gathered.begin(), gathered.end());
    return holders;
}

void GameManager::ConvertToEntity(const std::vector<EntityComponent*>& holders) {
    for (EntityComponent* holder : holders) {
        holder->ToEntity();
    }
}

namespace {

// The record of type T on one of the manager's single holders; the scene
// must provide both.
template <class T>
T* SingleRecord(EntityComponent* holder, const char* field, const char* type) {
    // The two checks tell two mistakes apart. An unset field gives "the scene must set
    // levelManagerComponent", while a holder without an entity, or whose entity lacks the record,
    // gives "levelManagerComponent's entity has no LevelManagerComponent".
    Halden::Check(holder != nullptr, std::string("GameManager: the scene must set ") + field);
    T* record = holder->owner() != nullptr ? holder->owner()->GetComponent<T>() : nullptr;
    Halden::Check(record != nullptr, std::string("GameManager: ") + field + "'s entity has no " + type);
    return record;
}

}  // namespace

namespace {

// Puts `system` on the roster and hands it back for the systems that need it.
template <class System>
System* Add(std::vector<std::unique_ptr<Orvane::AGameSystem>>& roster, std::unique_ptr<System> system) {
    // Taken before the move, which leaves `system` empty. The pointer stays good as the roster
    // grows, because the vector moves its unique_ptrs and not the systems they own.
    System* raw = system.get();
    roster.push_back(std::move(system));
    return raw;
}

}  // namespace

std::vector<std::unique_ptr<Orvane::AGameSystem>> GameManager::MakeRoster() {
    // The UI entity's screens: a scene without a UI holder (a test scene) has
    // none of them.
    Orvane::Entity* ui = uiComponent != nullptr ? uiComponent->owner() : nullptr;
    // With no UI entity all four records stay null, and the `ui != nullptr` branches below leave
    // out the six systems that need the screens.
    auto* upgradeUI = ui != nullptr ? ui->GetComponent<UpgradeUIComponent>() : nullptr;
    auto* plotBuyer = ui != nullptr ? ui->GetComponent<PlotBuyerComponent>() : nullptr;
    auto* money = ui != nullptr ? ui->GetComponent<MoneyContainerComponent>() : nullptr;
    auto* seller = ui != nullptr ? ui->GetComponent<HarvestSellUIComponent>() : nullptr;
    // The screens come all together or not at all: a UI entity with only some of the four records
    // stops the start-up, so the branches below can test `ui` alone.
    Halden::Check(ui == nullptr ||
                      (upgradeUI != nullptr && plotBuyer != nullptr && money != nullptr && seller != nullptr),
                  "GameManager: uiComponent's entity needs an UpgradeUIComponent, a PlotBuyerComponent, a "
                  "MoneyContainerComponent and a HarvestSellUIComponent");

    std::vector<std::unique_ptr<Orvane::AGameSystem>> roster;
    roster.push_back(std::make_unique<Orvane::PoolSystem>());
    roster.push_back(std::make_unique<Orvane::TouchSystem>());
    roster.push_back(std::make_unique<VirtualPadUISystem>(_virtualPad));
    roster.push_back(std::make_unique<PlayerSettingsSystem>());
    roster.push_back(std::make_unique<Orvane::HapticsSystem>());
    // Kept in a variable because its gameData is also needed further down, by the system that
    // restores the field.
    auto* levelManager = SingleRecord<LevelManagerComponent>(levelManagerComponent, "levelManagerComponent",
                                                             "LevelManagerComponent");
    roster.push_back(std::make_unique<LevelManagerSystem>(levelManager));
    if (tutorialComponent != nullptr) {
        roster.push_back(std::make_unique<TutorialSystem>(
            SingleRecord<TutorialComponent>(tutorialComponent, "tutorialComponent", "TutorialComponent")));
    }
    roster.push_back(std::make_unique<AutoSaveSystem>());
    roster.push_back(std::make_unique<CarMovementSystem>());
    roster.push_back(std::make_unique<CarMovementVFXSystem>());
    roster.push_back(std::make_unique<CarSwitchBumperSystem>());
    // Kept, like the trailer and collector systems below, because FieldSaveSystem works with it
    // directly and not only over the bus.
    auto* switches = Add(roster, std::make_unique<CarSwitchAreaBumpSystem>());
    roster.push_back(std::make_unique<CarAppearanceSystem>());
    if (ui != nullptr) {
        roster.push_back(std::make_unique<UpgradeSystem>());
        roster.push_back(std::make_unique<UpgradeUISystem>(upgradeUI));
        roster.push_back(std::make_unique<UpgradeButtonSystem>());
    }
    roster.push_back(std::make_unique<CropSystem>());
    roster.push_back(std::make_unique<CropMotionSystem>());
    roster.push_back(std::make_unique<CropMotionAffectorSystem>());
    roster.push_back(std::make_unique<CropGrowSystem>());
    roster.push_back(std::make_unique<CropVFXSystem>());
    roster.push_back(std::make_unique<CropperSystem>());
    roster.push_back(std::make_unique<CropperAnimationSystem>());
    roster.push_back(std::make_unique<CropperVFXSystem>());
    roster.push_back(std::make_unique<SowerPointSystem>());
    roster.push_back(std::make_unique<SowerAnimationSystem>());
    roster.push_back(std::make_unique<PlotBorderSystem>());
    roster.push_back(std::make_unique<SowablePointsSystem>());
    // This one record is shared by three systems: the point generator, the plot buyer and the
    // field save. All of them therefore see the same field.
    auto* generator = SingleRecord<SowablePointsGeneratorComponent>(sowablePointsGeneratorComponent,
                                                                    "sowablePointsGeneratorComponent",
                                                                    "SowablePointsGeneratorComponent");
    roster.push_back(std::make_unique<SowablePointsGeneratorSystem>(generator));
    if (ui != nullptr) {
        roster.push_back(std::make_unique<PlotBuyerSystem>(plotBuyer, generator));
    }
    // The trailer and collector systems go in before FieldSaveSystem, which receives pointers to
    // them, so their set-up steps have run by the time its own turn comes.
    auto* trailers = Add(roster, std::make_unique<TrailerContainerSystem>());
    auto* trailerOwners = Add(roster, std::make_unique<TrailerOwnerSystem>());
    roster.push_back(std::make_unique<TrailerCrateSystem>());
    auto* collectors = Add(roster, std::make_unique<HarvestCollectorSystem>());
    if (ui != nullptr) {
        roster.push_back(std::make_unique<MoneyContainerSystem>(money));
        roster.push_back(std::make_unique<HarvestSellUISystem>(seller));
    }
    roster.push_back(std::make_unique<HaldenEventSystem>());
    roster.push_back(std::make_unique<SuicideSystem>());
    // A scene without a debug canvas hands the system nothing.
    DebugCanvasComponent* debugCanvas =
        debugCanvasComponent != nullptr ? debugCanvasComponent->owner()->GetComponent<DebugCanvasComponent>()
                                        : nullptr;
    // The system is on the roster in either case; only its canvas may be null.
    roster.push_back(std::make_unique<DebugCanvasSystem>(debugCanvas));
    // After everything that makes the field, so that it can put back what stood there.
    if (tractorSower != nullptr && tractorCropper != nullptr) {
        // The tractors are passed as entities and the systems as plain pointers. The roster owns
        // those systems, so the pointers hold as long as the roster is kept whole.
        roster.push_back(std::make_unique<FieldSaveSystem>(generator, levelManager->gameData,
                                                           tractorSower->owner(), tractorCropper->owner(),
                                                           collectors, trailers, trailerOwners, switches));
    }
    // The camera comes last, so it follows where everything ended up this frame.
    Halden::Check(playerTractor != nullptr && cameraComponent != nullptr,
                  "GameManager: the scene must set playerTractor and cameraComponent");
    // Reads the entity without testing it, which relies on ConvertToEntity having run over
    // cameraComponent.
    auto* camera = cameraComponent->owner()->GetComponent<CameraComponent>();
    Halden::Check(camera != nullptr, "GameManager: cameraComponent's entity has no CameraComponent");
    // Copies the scene's setting into the camera record before the system is made, so CameraSystem
    // finds it there from the start.
    camera->framedBelow = cameraFramesBelow;
    // This is the transform of the tractor set at start-up. OnSetPlayerTractor changes only the
    // manager's field, so a later switch does not reach the camera through this argument.
    roster.push_back(std::make_unique<CameraSystem>(playerTractor->transform(), camera));
    return roster;
}

void GameManager::SetupMasterSystem() {
    // The master system keeps working with this object's gameStat. That member is declared before
    // runtime, so it is destroyed after the master system that points to it. MakeRoster is
    // virtual, which lets a derived manager supply another set of systems.
    runtime->masterSystem = std::make_unique<Orvane::MasterSystem>(&gameStat, MakeRoster());
}

void GameManager::RegisterOnSpawnedEntity(const std::vector<EntityComponent*>& holders) {
    for (EntityComponent* holder : holders) {
        // owner() is the entity made by ConvertToEntity, so this pass must not run ahead of that
        // one.
        runtime->masterSystem->gameEvent()->onSpawnedEntity(holder->owner());
    }
}

void GameManager::SetupGameEvent() {
    Orvane::GameEvent& bus = *runtime->masterSystem->gameEvent();
    // The answers are bound to this object and read its fields at each question. After a switch of
    // vehicles GetPlayerTractor therefore gives the new tractor without being bound again.
    bus.GetPlayerTractor.Answer<&GameManager::AnswerPlayerTractor>(this);
    bus.SetPlayerTractor.Subscribe<&GameManager::OnSetPlayerTractor>(this);
    bus.GetTractorCropper.Answer<&GameManager::AnswerTractorCropper>(this);
    bus.GetHarvestSellUI.Answer<&GameManager::AnswerHarvestSellUI>(this);
    bus.GetUpgradeUI.Answer<&GameManager::AnswerUpgradeUI>(this);
}

void GameManager::InitializeMasterSystem() {
    runtime->masterSystem->Initialize();
}

void GameManager::FinishedLoading() {
    // The callback captures this object, so the registration must be dropped before the manager
    // goes; OnDestroy does that. Registering this late means that a snapshot taken during start-up
    // has no entries from the manager.
    stateProvider_ = Halden::StateProviders::Add([this](nlohmann::json& snapshot) { ReportState(snapshot); });
    // The driver gets a plain pointer, and ownership stays with the runtime.
    runtime->updater->Run(runtime->masterSystem.get());
}

void GameManager::OnSetPlayerTractor(EntityComponent* holder) {
    // Stored as given. An empty holder would make the next GetPlayerTractor question fail its
    // check and leave the manager's part out of the state snapshot.
    playerTractor = holder;
}

Orvane::Entity* GameManager::AnswerPlayerTractor() {
    Halden::Check(playerTractor != nullptr,
                  "GameManager: GetPlayerTractor was asked, but no playerTractor is set");
    return playerTractor->owner();
}

Orvane::Entity* GameManager::AnswerTractorCropper() {
    Halden::Check(tractorCropper != nullptr,
                  "GameManager: GetTractorCropper was asked, but no tractorCropper is set");
    return tractorCropper->owner();
}

HarvestSellUIComponent* GameManager::AnswerHarvestSellUI() {
    // A scene may lack a UI holder, but then nobody may ask this question: it stops with a message
    // instead of answering null. The same goes for GetUpgradeUI.
    Halden::Check(uiComponent != nullptr,
                  "GameManager: GetHarvestSellUI was asked, but no uiComponent is set");
    // Looked up afresh on each question. MakeRoster has already refused a UI entity without this
    // record.
    return uiComponent->owner()->GetComponent<HarvestSellUIComponent>();
}

UpgradeUIComponent* GameManager::AnswerUpgradeUI() {
    Halden::Check(uiComponent != nullptr, "GameManager: GetUpgradeUI was asked, but no uiComponent is set");
    return uiComponent->owner()->GetComponent<UpgradeUIComponent>();
}

void GameManager::Reload() {
    StartRoutine(ReloadRoutine());
}

Halden::Routine GameManager::ReloadRoutine() {
    // Waits for the screen to be covered before the load is requested, so the change of scene is
    // not seen.
    co_await fadeLayer->FadeOut(fadePeriod);
    Halden::Engine* engine = Halden::Engine::Current();
    Halden::Check(engine != nullptr, "GameManager::Reload: no engine is running");
    // The scene is loaded by name, so this restarts the running scene only while sceneName names
    // it; the default is "GameScene".
    engine->RequestLoadScene(sceneName);
}

void GameManager::ReportState(nlohmann::json& snapshot) const {
    // Without a player tractor nothing is written, not even the crop, area and trade reports,
    // since the crop report needs its entity.
    if (playerTractor == nullptr) {
        return;
    }
    const Halden::Transform* t = playerTractor->transform();
    const glm::vec3 p = t->position();
    // Only the ground plane is reported: a tractor at (3, 0.5, -7) gives the position [3, -7]. The
    // heading is the turn about the vertical axis.
    snapshot["tractor"] = {{"name", playerTractor->sceneObject()->name()},
                           {"position", {p.x, p.z}},
                           {"heading", t->eulerAngles().y}};
    if (runtime->masterSystem != nullptr) {
        // The cropper and UI entities may be absent and are then passed as null to the reports, so
        // these must keep accepting null.
        ReportCropState(*runtime->masterSystem, playerTractor->owner(),
                        tractorCropper != nullptr ? tractorCropper->owner() : nullptr, snapshot);
        ReportAreaState(*runtime->masterSystem, uiComponent != nullptr ? uiComponent->owner() : nullptr,
                        snapshot);
        ReportTradeState(tractorCropper != nullptr ? tractorCropper->owner() : nullptr,
                         uiComponent != nullptr ? uiComponent->owner() : nullptr, snapshot);
    }
}

void GameManager::OnDestroy() {
    // Dropped first, so that no snapshot can call back into a manager that is being destroyed.
    stateProvider_.Reset();
    // The master system is not torn down: the systems, the bus and the
    // entities go with the scene.
    if (Orvane::Singleton::instance != nullptr) {
        // The systems still exist at this point, as the runtime has not been released. Their scene
        // objects may already be going, so whatever joins this save must not depend on the scene.
        Orvane::Singleton::instance->Save(true);
    }
}

std::vector<EntityComponent*> GameManager::GetEntityComponents(
    const std::vector<Halden::Transform*>& parents) {
    std::vector<EntityComponent*> holders;
    for (const Halden::Transform* parent : parents) {
        if (parent == nullptr) {
            // An empty entry ends the walk and is not merely skipped: for the list A, empty, B the
            // holders of B are never gathered. Clearing an entry in the middle therefore drops
            // everything after it.
            break;
        }
        // A parent comes before its children. If A has a holder and only the first and third of
        // its three children have one, the result is A, first child, third child.
        if (auto* own = parent->sceneObject()->GetComponent<EntityComponent>()) {
            holders.push_back(own);
        }
        const std::vector<EntityComponent*> children = GetEntityComponentsFromChildren(parent);
        holders.insert(holders.end(), children.begin(), children.end());
    }
    return holders;
}

std::vector<EntityComponent*> GameManager::GetEntityComponentsFromChildren(const Halden::Transform* parent) {
    std::vector<EntityComponent*> holders;
    // Looks one level down only. A holder on a grandchild is not found, and a child without a
    // holder is passed over without an error.
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        if (auto* holder = parent->GetChild(i)->sceneObject()->GetComponent<EntityComponent>()) {
            holders.push_back(holder);
        }
    }
    return holders;
}

namespace {

// The start-up holders the roster takes components from. The UI holder may
// stay empty (a scene without screens leaves the money and selling systems
// out), and so may the debug canvas.
void CheckStartupHolders(const GameManager& manager, Halden::LoadContext& ctx) {
    const std::string who = "GameManager on \"" + manager.sceneObject()->name() + "\"";
    // uiComponent and debugCanvasComponent are missing from this table on purpose, as the roster
    // can do without them. A holder that becomes indispensable to MakeRoster belongs here too.
    const std::pair<const char*, const EntityComponent*> needed[] = {
        {"playerTractor", manager.playerTractor},
        {"tractorCropper", manager.tractorCropper},
        {"tractorSower", manager.tractorSower},
        {"cameraComponent", manager.cameraComponent},
        {"levelManagerComponent", manager.levelManagerComponent},
        {"tutorialComponent", manager.tutorialComponent},
        {"sowablePointsGeneratorComponent", manager.sowablePointsGeneratorComponent},
    };
    for (const auto& [field, holder] : needed) {
        if (holder == nullptr) {
            // Puts the field's name on the load context while the failure is reported, so the
            // message is tied to the entry at fault.
            Halden::PathScope scope(ctx, field);
            ctx.Fail(who + ": the start-up holder \"" + field +
                     "\" is not set; name the scene object whose entity it is");
        }
    }
    // The records the roster takes from each holder: a holder of another kind fails here, not at start-up.
    const auto needs = [&](const char* field, const EntityComponent* holder, bool found, const char* record) {
        // An empty holder is passed over here, because the table above has already dealt with the
        // ones that must be set. The scope again ties the failure to its field.
        if (holder != nullptr && !found) {
            Halden::PathScope scope(ctx, field);
            ctx.Fail(who + ": \"" + field + "\" names \"" + holder->sceneObject()->name() +
                     "\", whose holder has no " + record + " record");
        }
    };
    // The records are looked up on the holder itself and not on an entity, since entities are made
    // only at start-up. Each lookup runs before `needs` is entered, so these lines depend on the
    // loop above having ruled out empty holders.
    const EntityComponent* camera = manager.cameraComponent;
    needs("cameraComponent", camera, camera->FindRecord<CameraComponent>() != nullptr, "CameraComponent");
    const EntityComponent* level = manager.levelManagerComponent;
    needs("levelManagerComponent", level, level->FindRecord<LevelManagerComponent>() != nullptr,
          "LevelManagerComponent");
    const EntityComponent* tutorial = manager.tutorialComponent;
    needs("tutorialComponent", tutorial, tutorial->FindRecord<TutorialComponent>() != nullptr,
          "TutorialComponent");
    const EntityComponent* generator = manager.sowablePointsGeneratorComponent;
    needs("sowablePointsGeneratorComponent", generator,
          generator->FindRecord<SowablePointsGeneratorComponent>() != nullptr,
          "SowablePointsGeneratorComponent");
    if (const EntityComponent* ui = manager.uiComponent) {
        // The same four records that MakeRoster checks, so the two lists must be changed together.
        // They are tested as one, and the message names all four without saying which is absent.
        needs("uiComponent", ui,
              ui->FindRecord<UpgradeUIComponent>() != nullptr &&
                  ui->FindRecord<PlotBuyerComponent>() != nullptr &&
                  ui->FindRecord<MoneyContainerComponent>() != nullptr &&
                  ui->FindRecord<HarvestSellUIComponent>() != nullptr,
              "UpgradeUIComponent, PlotBuyerComponent, MoneyContainerComponent or HarvestSellUIComponent");
    }
    if (const EntityComponent* debug = manager.debugCanvasComponent) {
        needs("debugCanvasComponent", debug, debug->FindRecord<DebugCanvasComponent>() != nullptr,
              "DebugCanvasComponent");
    }
}

}  // namespace

void GameManager::RegisterType() {
    // The field names are the keys a scene uses, and CheckStartupHolders repeats them as text, so
    // a renamed field must be changed in both places. gameStat and runtime are not registered
    // because they belong to the running game. _virtualPad is required, as MakeRoster passes it on
    // without a check of its own.
    Halden::TypeRegistry::Instance()
        .Register<GameManager, Halden::Component>("GameManager")
        .Check(&CheckStartupHolders)
        .Field("playerTractor", &GameManager::playerTractor)
        .Field("tractorCropper", &GameManager::tractorCropper)
        .Field("tractorSower", &GameManager::tractorSower)
        .Field("cameraComponent", &GameManager::cameraComponent)
        .Field("cameraFramesBelow", &GameManager::cameraFramesBelow)
        .Field("levelManagerComponent", &GameManager::levelManagerComponent)
        .Field("tutorialComponent", &GameManager::tutorialComponent)
        .Field("uiComponent", &GameManager::uiComponent)
        .Field("sowablePointsGeneratorComponent", &GameManager::sowablePointsGeneratorComponent)
        .Field("debugCanvasComponent", &GameManager::debugCanvasComponent)
        .Field("singleComponents", &GameManager::singleComponents)
        .Required("fadeLayer", &GameManager::fadeLayer)
        .Field("fadePeriod", &GameManager::fadePeriod)
        .Field("sceneName", &GameManager::sceneName)
        .Required("_virtualPad", &GameManager::_virtualPad);
}

}  // namespace Ploma
