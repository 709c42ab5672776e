/*
 * Names the framework's types without defining them, so headers can use pointers and references to
 * them and avoid including one another.
 */
#pragma once
#include <cstdint>

namespace Orvane {
class IComponent;
class Entity;
class EntityComponent;
class ComponentMask;
class ECSDefinition;
class ECSRegistrar;
class ComponentGroup;
struct GroupModel;
template <class T, class... Components>
class ComponentGroupOf;
class ComponentChunk;
class EntityManager;
class AGameSystem;
class IUpdateSystem;
class IFixedUpdateSystem;
class IPreUpdateSystem;
class IPostUpdateSystem;
class ILateUpdateSystem;
class GameState;
class MasterSystem;
template <class... Args>
class Notification;
template <class Signature>
class Query;
class GameEvent;
class GameFunction;
// The fixed underlying type lets it be passed by value from here; the definition must repeat it.
enum class HapticsType : std::int32_t;
}  // namespace Orvane
