#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ecs/Fwd.hpp"

namespace Orvane {

// Owns the scene's systems and shared services (bus, spawn functions,
// entity manager), sets every system up in roster order and runs the phases.
class MasterSystem {
public:
    // A long pre- or post-update that has not finished after this many steps
    // in one frame would hang the frame; it is treated as a programming
    // error and aborts.
    static constexpr std::int32_t MAX_LONG_UPDATE_STEPS = 100000;

    // Each system in turn gets its references, joins its phase lists and runs
    // its set-up step before the next one is touched, so an event raised in a
    // set-up step reaches the entity manager and earlier systems only.
    MasterSystem(GameState* _gameStat, std::vector<std::unique_ptr<AGameSystem>> _systems);
    MasterSystem(const MasterSystem&) = delete;
    MasterSystem& operator=(const MasterSystem&) = delete;
    ~MasterSystem();

    void Initialize();
    // Converts each holder in order and announces its entity.
    void InitializeEntity(const std::vector<EntityComponent*>& entities);

    // Appends to the roster and to the frame phase if it has one, else to the
    // physics phase if it has that. The caller hands it the references and
    // runs its SetupEvents and Initialize.
    AGameSystem* AddSystem(std::unique_ptr<AGameSystem> gameSystem);
    // Takes the system out of the roster and both phases. Its bus handlers
    // stay, so the object is kept alive until the master system goes.
    void RemoveSystem(AGameSystem* gameSystem);

    void OnUpdate(float deltaTime);
    void OnFixedUpdate(float deltaTime);

    // Teardown: the systems' OnDestroy, every chunk emptied, bus and spawn
    // functions dropped. A torn-down master system is not ticked again.
    void Destructor();
    // OnDestroy on every system in roster order, then every list emptied.
    // The systems themselves live on until the master system goes, because
    // the bus may still hold their handlers.
    void DestroyAllSystems();

    GameEvent* gameEvent() const { return gameEvent_.get(); }
    GameFunction* gameFunction() const { return gameFunction_.get(); }
    EntityManager* entityManager() const { return entityManager_.get(); }
    GameState* gameStat() const { return gameStat_; }

    std::int32_t systemsCount() const { return systemsCount_; }
    AGameSystem* GetSystem(std::int32_t index) const;
    const std::vector<IPreUpdateSystem*>& longPreUpdateSystems() const { return longPreUpdateSystems_; }
    const std::vector<IUpdateSystem*>& updateSystems() const { return updateSystems_; }
    const std::vector<IFixedUpdateSystem*>& fixedUpdateSystems() const { return fixedUpdateSystems_; }
    const std::vector<IPostUpdateSystem*>& longUpdateSystems() const { return longUpdateSystems_; }
    std::int32_t updateSystemCount() const { return updateSystemCount_; }
    std::int32_t fixedUpdateSystemCount() const { return fixedUpdateSystemCount_; }
    std::int32_t longPreUpdateNumbers() const { return longPreUpdateNumbers_; }
    std::int32_t longUpdateNumbers() const { return longUpdateNumbers_; }

private:
    void UpdateCounts();

    // The services come first so that they outlive the systems.
    std::unique_ptr<GameEvent> gameEvent_;
    std::unique_ptr<GameFunction> gameFunction_;
    std::unique_ptr<EntityManager> entityManager_;
    GameState* gameStat_;

    std::vector<std::unique_ptr<AGameSystem>> systems_;
    std::vector<IPreUpdateSystem*> longPreUpdateSystems_;
    std::vector<IUpdateSystem*> updateSystems_;
    std::vector<IFixedUpdateSystem*> fixedUpdateSystems_;
    std::vector<IPostUpdateSystem*> longUpdateSystems_;
    // Removed or torn-down systems, alive while their bus handlers may be.
    std::vector<std::unique_ptr<AGameSystem>> retiredSystems_;

    std::int32_t systemsCount_ = 0;
    std::int32_t updateSystemCount_ = 0;
    std::int32_t fixedUpdateSystemCount_ = 0;
    std::int32_t longPreUpdateNumbers_ = 0;
    std::int32_t longUpdateNumbers_ = 0;
};

}  // namespace Orvane
