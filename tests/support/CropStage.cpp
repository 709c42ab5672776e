/*
 * Sets up a scene for crop tests and, on request, the systems that work on it. The constructor
 * makes the scene current, Spawn puts template copies into it, and MakeSystems hands an ordered
 * list of systems to a MasterSystem that the stage owns. The bus and the entities are reached
 * through that MasterSystem, so MakeSystems has to come before either is used.
 */
#include "tests/support/CropStage.hpp"

#include <string>
#include <utility>
#include <vector>

#include "framework/ecs/ECSDefinition.hpp"
#include "framework/services/pool/PoolSystem.hpp"
#include "framework/systems/MasterSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/economy/HarvestCollectorSystem.hpp"
#include "game/field/CropGrowSystem.hpp"
#include "game/field/CropMotionAffectorSystem.hpp"
#include "game/field/CropMotionSystem.hpp"
#include "game/field/CropSystem.hpp"
#include "game/field/CropVFXSystem.hpp"
#include "game/field/CropperAnimationSystem.hpp"
#include "game/field/CropperSystem.hpp"
#include "game/field/CropperVFXSystem.hpp"
#include "game/field/PlotBorderSystem.hpp"
#include "game/field/SowablePointsSystem.hpp"
#include "game/field/SowerAnimationSystem.hpp"
#include "game/field/SowerPointSystem.hpp"
#include "game/guidance/SuicideSystem.hpp"
#include "game/records/CropData.hpp"
#include "game/vehicles/CarMovementSystem.hpp"
#include "platform/assets/AssetStore.hpp"
#include "platform/base/Check.hpp"
#include "platform/scene/SceneObject.hpp"
#include "tests/support/SceneTemplate.hpp"

namespace PlomaTest {

CropStage::CropStage(const char* name) : scene(name) {
    Ploma::InstallGameTypes();
    Orvane::ECSDefinition::Init();
    Halden::Scene::SetCurrent(&scene);
    cropParent = scene.CreateObject("Crop_Parent");
    // Not kept in a field, unlike the crop parent, so it has to be looked up by its name.
    scene.CreateObject("VFX_Parent");
}

CropStage::~CropStage() {
    // Reset by hand, because a member is destroyed only after this body, when no scene would be
    // current any more.
    master_.reset();
    Halden::Scene::SetCurrent(nullptr);
}

Halden::SceneObject* CropStage::Spawn(std::string_view templateName, glm::vec3 position, float heading) {
    return SpawnTemplate(scene, templateName, position, heading);
}

Orvane::MasterSystem& CropStage::MakeSystems(Plots plots) {
    // A second set would destroy the first and leave the references already handed out dangling.
    Halden::Check(master_ == nullptr, "CropStage::MakeSystems: the systems are made already");
    std::vector<std::unique_ptr<Orvane::AGameSystem>> systems;
    // A system added here belongs at its place in the game's roster, not simply at the end.
    systems.push_back(std::make_unique<Orvane::PoolSystem>());
    systems.push_back(std::make_unique<Ploma::CarMovementSystem>());
    systems.push_back(std::make_unique<Ploma::CropSystem>());
    systems.push_back(std::make_unique<Ploma::CropMotionSystem>());
    systems.push_back(std::make_unique<Ploma::CropMotionAffectorSystem>());
    systems.push_back(std::make_unique<Ploma::CropGrowSystem>());
    systems.push_back(std::make_unique<Ploma::CropVFXSystem>());
    systems.push_back(std::make_unique<Ploma::CropperSystem>());
    systems.push_back(std::make_unique<Ploma::CropperAnimationSystem>());
    systems.push_back(std::make_unique<Ploma::CropperVFXSystem>());
    systems.push_back(std::make_unique<Ploma::SowerPointSystem>());
    systems.push_back(std::make_unique<Ploma::SowerAnimationSystem>());
    // The plot systems go in after the sower's and before the collector. With Authored the list
    // holds 16 systems, with Own 14, and then the test itself must answer for the plots.
    if (plots == Plots::Authored) {
        systems.push_back(std::make_unique<Ploma::PlotBorderSystem>());
        systems.push_back(std::make_unique<Ploma::SowablePointsSystem>());
    }
    systems.push_back(std::make_unique<Ploma::HarvestCollectorSystem>());
    systems.push_back(std::make_unique<Ploma::SuicideSystem>());
    master_ = std::make_unique<Orvane::MasterSystem>(nullptr, std::move(systems));
    return *master_;
}

// The reference points into the MasterSystem, so it must not be used once the stage is gone.
Orvane::GameEvent& CropStage::bus() const {
    return *master_->gameEvent();
}

Orvane::EntityManager& CropStage::entities() const {
    return *master_->entityManager();
}

// Searches the process-wide asset store, so one holding the game's assets must be in place first.
// The check puts the name in its message, which makes a misspelt kind easy to spot.
Ploma::CropData* CropKind(std::string_view name) {
    auto* kind = Halden::AssetStore::Instance().Find<Ploma::CropData>(name);
    Halden::Check(kind != nullptr, "CropKind: no crop kind named \"" + std::string(name) + "\"");
    return kind;
}

}  // namespace PlomaTest
