/*
 * Wires a roster of systems to one bus, one set of spawn functions and one entity manager, sorts
 * the systems into phase lists by the interfaces they implement, and ticks those lists. The lists
 * hold plain pointers to objects that systems_ owns, so a system leaving the roster is parked in
 * retiredSystems_ instead of being deleted. The loops run on stored counts, which UpdateCounts
 * must refresh after a list changes.
 */
#include "framework/systems/MasterSystem.hpp"

#include <algorithm>

#include "framework/bus/GameEvent.hpp"
#include "framework/bus/GameFunction.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/systems/AGameSystem.hpp"
#include "framework/systems/EntityManager.hpp"
#include "framework/systems/IFixedUpdateSystem.hpp"
#include "framework/systems/ILateUpdateSystem.hpp"
#include "framework/systems/IPostUpdateSystem.hpp"
#include "framework/systems/IPreUpdateSystem.hpp"
#include "framework/systems/IUpdateSystem.hpp"
#include "platform/base/Check.hpp"

namespace Orvane {
namespace {
// Removes one entry at most and keeps the order of the rest, so the remaining systems still run in
// their old sequence. An item that is not in the list changes nothing.
template <class T>
void EraseFirst(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}
}  // namespace

// Members are initialised in declaration order, so the bus exists when the entity manager
// subscribes to it, and that happens before any system can subscribe.
MasterSystem::MasterSystem(GameState* _gameStat, std::vector<std::unique_ptr<AGameSystem>> _systems)
    : gameEvent_(std::make_unique<GameEvent>()),
      gameFunction_(std::make_unique<GameFunction>()),
      entityManager_(std::make_unique<EntityManager>(*gameEvent_)),
      gameStat_(_gameStat),
      systems_(std::move(_systems)) {
    // Set ahead of the loop so that GetSystem already covers the whole roster while the set-up
    // steps run.
    systemsCount_ = static_cast<std::int32_t>(systems_.size());
    std::vector<IUpdateSystem*> frame;
    std::vector<IFixedUpdateSystem*> physics;
    std::vector<ILateUpdateSystem*> late;
    std::vector<IPreUpdateSystem*> pre;
    std::vector<IPostUpdateSystem*> post;
    for (const auto& owned : systems_) {
        AGameSystem* system = owned.get();
        Halden::Check(system != nullptr, "MasterSystem: an empty entry in the roster");
        system->masterSystem = this;
        system->gameEvent = gameEvent_.get();
        system->gameFunction = gameFunction_.get();
        system->entityManager = entityManager_.get();
        system->gameState = gameStat_;
        // Separate tests, not a chain: a system that implements both IUpdateSystem and
        // IFixedUpdateSystem joins both lists. The cast crosses from AGameSystem to an unrelated
        // interface and gives null when the system lacks it.
        if (auto* s = dynamic_cast<IUpdateSystem*>(system)) {
            frame.push_back(s);
        }
        if (auto* s = dynamic_cast<IFixedUpdateSystem*>(system)) {
            physics.push_back(s);
        }
        if (auto* s = dynamic_cast<IPreUpdateSystem*>(system)) {
            pre.push_back(s);
        }
        if (auto* s = dynamic_cast<IPostUpdateSystem*>(system)) {
            post.push_back(s);
        }
        if (auto* s = dynamic_cast<ILateUpdateSystem*>(system)) {
            late.push_back(s);  // collected, but there is no late phase to run it
        }
        system->SetupEvents();
    }
    // The phase lists are filled only now, so during the set-up steps they and their counts still
    // read as empty.
    updateSystems_ = std::move(frame);
    fixedUpdateSystems_ = std::move(physics);
    longPreUpdateSystems_ = std::move(pre);
    longUpdateSystems_ = std::move(post);
    UpdateCounts();
}

// Defined here because destroying the unique_ptr members needs the complete types, which this file
// includes.
MasterSystem::~MasterSystem() = default;

void MasterSystem::UpdateCounts() {
    systemsCount_ = static_cast<std::int32_t>(systems_.size());
    updateSystemCount_ = static_cast<std::int32_t>(updateSystems_.size());
    fixedUpdateSystemCount_ = static_cast<std::int32_t>(fixedUpdateSystems_.size());
    longPreUpdateNumbers_ = static_cast<std::int32_t>(longPreUpdateSystems_.size());
    longUpdateNumbers_ = static_cast<std::int32_t>(longUpdateSystems_.size());
}

void MasterSystem::Initialize() {
    for (std::int32_t i = 0; i < systemsCount_; ++i) {
        systems_[static_cast<std::size_t>(i)]->Initialize();
    }
}

void MasterSystem::InitializeEntity(const std::vector<EntityComponent*>& entities) {
    for (EntityComponent* holder : entities) {
        // Each entity is announced before the next holder is converted, so a handler cannot count
        // on later holders of the same list.
        gameEvent_->onSpawnedEntity(holder->ToEntity());
    }
}

AGameSystem* MasterSystem::AddSystem(std::unique_ptr<AGameSystem> gameSystem) {
    Halden::Check(gameSystem != nullptr, "MasterSystem::AddSystem: no system");
    AGameSystem* system = gameSystem.get();
    systems_.push_back(std::move(gameSystem));
    if (auto* s = dynamic_cast<IUpdateSystem*>(system)) {
        updateSystems_.push_back(s);
    } else if (auto* f = dynamic_cast<IFixedUpdateSystem*>(system)) {
        fixedUpdateSystems_.push_back(f);
    }
    UpdateCounts();
    return system;
}

void MasterSystem::RemoveSystem(AGameSystem* gameSystem) {
    auto it =
        std::find_if(systems_.begin(), systems_.end(), [&](const auto& s) { return s.get() == gameSystem; });
    if (it == systems_.end()) {
        return;
    }
    // Moved out before the erase: erasing an owning entry would delete the system, and the casts
    // below still read it. OnDestroy is not called for a retired system, here or at teardown.
    retiredSystems_.push_back(std::move(*it));
    systems_.erase(it);
    if (auto* s = dynamic_cast<IUpdateSystem*>(gameSystem)) {
        EraseFirst(updateSystems_, s);
    }
    if (auto* f = dynamic_cast<IFixedUpdateSystem*>(gameSystem)) {
        EraseFirst(fixedUpdateSystems_, f);
    }
    UpdateCounts();
}

void MasterSystem::OnUpdate(float deltaTime) {
    for (std::int32_t i = 0; i < longPreUpdateNumbers_; ++i) {
        IPreUpdateSystem* system = longPreUpdateSystems_[static_cast<std::size_t>(i)];
        system->StartPreUpdate();
        std::int32_t steps = 0;
        while (!system->IsFinishedPreUpdate()) {
            // The finish test comes before each step, so a system with nothing to do takes no
            // steps. Exactly 100000 steps still pass; needing step 100001 aborts.
            Halden::Check(++steps <= MAX_LONG_UPDATE_STEPS,
                          "MasterSystem: a long pre-update did not finish within MAX_LONG_UPDATE_STEPS steps "
                          "of one frame");
            system->OnPreUpdate(deltaTime);
        }
    }
    // The count and the list are read again on each pass, so a frame system appended by an earlier
    // one already runs in this frame.
    for (std::int32_t i = 0; i < updateSystemCount_; ++i) {
        updateSystems_[static_cast<std::size_t>(i)]->OnUpdate(deltaTime);
    }
    for (std::int32_t i = 0; i < longUpdateNumbers_; ++i) {
        IPostUpdateSystem* system = longUpdateSystems_[static_cast<std::size_t>(i)];
        system->StarPostUpdate();
        std::int32_t steps = 0;
        while (!system->IsFinishedPostUpdate()) {
            Halden::Check(
                ++steps <= MAX_LONG_UPDATE_STEPS,
                "MasterSystem: a long post-update did not finish within MAX_LONG_UPDATE_STEPS steps "
                "of one frame");
            system->OnPostUpdate(deltaTime);
        }
    }
}

void MasterSystem::OnFixedUpdate(float deltaTime) {
    for (std::int32_t i = 0; i < fixedUpdateSystemCount_; ++i) {
        fixedUpdateSystems_[static_cast<std::size_t>(i)]->OnFixedUpdate(deltaTime);
    }
}

void MasterSystem::Destructor() {
    DestroyAllSystems();
    if (entityManager_ != nullptr) {
        entityManager_->OnDestroy();
    }
    // The bus goes last, after OnDestroy and the emptying of the chunks, so both can still use it.
    // From here on gameEvent() and gameFunction() return null.
    gameEvent_.reset();
    gameFunction_.reset();
}

void MasterSystem::DestroyAllSystems() {
    // Every OnDestroy runs before any system leaves the roster, so a system can still reach the
    // others through GetSystem.
    for (std::int32_t i = 0; i < systemsCount_; ++i) {
        systems_[static_cast<std::size_t>(i)]->OnDestroy();
    }
    for (auto& system : systems_) {
        retiredSystems_.push_back(std::move(system));
    }
    systems_.clear();
    updateSystems_.clear();
    fixedUpdateSystems_.clear();
    // The long phases go too: they would point at systems that are torn down.
    longPreUpdateSystems_.clear();
    longUpdateSystems_.clear();
    // Brings all counts to 0, which turns the phase loops into no-ops.
    UpdateCounts();
}

AGameSystem* MasterSystem::GetSystem(std::int32_t index) const {
    // With five systems, 0 to 4 are valid. An index is not a lasting handle: removing system 1
    // moves the former system 2 to index 1.
    Halden::Check(index >= 0 && index < systemsCount_, "MasterSystem::GetSystem: index out of range");
    return systems_[static_cast<std::size_t>(index)].get();
}

}  // namespace Orvane
