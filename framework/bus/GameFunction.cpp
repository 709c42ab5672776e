/*
 * Supplies the default ways to make entities and scene objects, each by copying a template. Both
 * run their checks before any copying, so a missing template or scene stops the spawn with nothing
 * half made. The entity path copies, hands the copy to the scene and then converts its holder,
 * while the scene object path leaves all of that to Instantiate.
 */
#include "framework/bus/GameFunction.hpp"

#include "framework/ecs/EntityComponent.hpp"
#include "platform/base/Check.hpp"
#include "platform/reflect/CloneMap.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Orvane {

// Both hooks start on the defaults, so they can be called before anything replaces them.
GameFunction::GameFunction()
    : onSpawnEntityFromPool(&GameFunction::DefaultSpawnEntity),
      onSpawnSceneObjectFromPool(&GameFunction::DefaultSpawnSceneObject) {}

Entity* GameFunction::DefaultSpawnEntity(EntityComponent* templateHolder) {
    Halden::Check(templateHolder != nullptr, "GameFunction::DefaultSpawnEntity: no template holder");
    Halden::Check(templateHolder->sceneObject() != nullptr,
                  "GameFunction::DefaultSpawnEntity: the template holder is on no scene object");
    Halden::Scene* scene = Halden::Scene::Current();
    Halden::Check(scene != nullptr, "GameFunction::DefaultSpawnEntity: no current scene to spawn into");
    // Copy by hand rather than Instantiate, to learn which holder of the copy is the template's.
    Halden::CloneMap map;
    auto copy = Halden::CopySubtree(*templateHolder->sceneObject(), map);
    // The map filled by the copy leads from a template component to its counterpart, so the right
    // holder is found even when the subtree contains several.
    EntityComponent* holder = map.Map(templateHolder);
    scene->Adopt(std::move(copy));
    return holder->ToEntity();
}

Halden::SceneObject* GameFunction::DefaultSpawnSceneObject(Halden::SceneObject* templateObject,
                                                           Halden::Transform* parent) {
    Halden::Check(templateObject != nullptr, "GameFunction::DefaultSpawnSceneObject: no template");
    // A given parent decides the scene, even when another one is current.
    Halden::Scene* scene = parent != nullptr ? parent->sceneObject()->scene() : Halden::Scene::Current();
    Halden::Check(scene != nullptr, "GameFunction::DefaultSpawnSceneObject: no scene to spawn into");
    return scene->Instantiate(*templateObject, parent);
}

}  // namespace Orvane
