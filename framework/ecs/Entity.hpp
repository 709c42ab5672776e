#pragma once
#include <cstdint>
#include <vector>

#include "framework/ecs/ComponentMask.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Fwd.hpp"
#include "platform/scene/Fwd.hpp"

namespace Orvane {

// A scene object together with its component records, made once from its
// holder. Records are reached by component id in one array access.
class Entity {
public:
    // Sizes the tables from the registry, which must be built already.
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    Halden::SceneObject* sceneObject = nullptr;
    Halden::Transform* transform = nullptr;
    // The records by component id (not owned: the holder owns them); empty where absent.
    std::vector<IComponent*> components;
    // For each group slot, the index of this entity's instance in that group's chunk.
    std::vector<std::int32_t> groupIds;

    template <class T>
    T* GetComponent() const {
        // The slot of T's id only ever holds a record whose exact type is T.
        return static_cast<T*>(components[static_cast<std::size_t>(ECSDefinition::GetComponentId<T>())]);
    }

    template <class T>
    bool TryGetComponent(T*& target) const {
        target = GetComponent<T>();
        return target != nullptr;
    }

    // Stores the record in the slot of its exact type, replacing what was there.
    void AddComponent(IComponent* component);
    bool HasComponents(const ComponentMask& targetbits) const { return bits_.Contains(targetbits); }

    // Every live entity has a small number of its own, taken back when it is
    // destroyed and handed to the next entity made; a record names its owner
    // by it in four bytes instead of eight (IComponent).
    std::uint32_t index() const { return index_; }
    static constexpr std::uint32_t NO_INDEX = UINT32_MAX;
    // The live entity with that number, or null for NO_INDEX.
    static Entity* AtIndex(std::uint32_t index) { return index == NO_INDEX ? nullptr : Table()[index]; }

private:
    // Never destroyed: entities may outlive every static (the asset store's templates).
    static std::vector<Entity*>& Table() {
        static auto* table = new std::vector<Entity*>();
        return *table;
    }

    ComponentMask bits_;
    std::uint32_t index_;
};

}  // namespace Orvane
