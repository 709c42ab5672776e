#pragma once
#include <cstddef>
#include <functional>

#include "framework/ecs/Fwd.hpp"
#include "platform/scene/Fwd.hpp"

namespace Orvane {

// How new entities and scene objects are made from templates. The pool
// replaces the plain copy with reuse by setting onSpawnEntityFromPool.
class GameFunction {
public:
    GameFunction();

    // Template holder in, converted (not yet announced) entity out.
    std::function<Entity*(EntityComponent*)> onSpawnEntityFromPool;
    // Template and parent in, the copy under the parent out.
    std::function<Halden::SceneObject*(Halden::SceneObject*, Halden::Transform*)> onSpawnSceneObjectFromPool;
    // Template holder and a number of copies: what play will want of it at
    // once, made ahead so a spawn in play makes none. Unset without a pool.
    std::function<void(EntityComponent*, std::size_t)> onReservePool;

    // Copies the template's object into the current scene as a root and
    // converts the copy's holder. The copy is not announced.
    static Entity* DefaultSpawnEntity(EntityComponent* templateHolder);
    // Copies the template under `parent` (a root of the current scene when null).
    static Halden::SceneObject* DefaultSpawnSceneObject(Halden::SceneObject* templateObject,
                                                        Halden::Transform* parent);
};

}  // namespace Orvane
