#pragma once
#include <memory>
#include <vector>

#include "framework/ecs/Fwd.hpp"
#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Orvane {

// The authored holder of an entity's records on a scene object. Converted
// once into the Entity it owns; a copy (a template instance) copies the
// records and starts unconverted.
class EntityComponent : public Halden::ComponentBase<EntityComponent, Halden::Behaviour> {
public:
    EntityComponent();
    EntityComponent(const EntityComponent& other);
    EntityComponent& operator=(const EntityComponent&) = delete;
    ~EntityComponent() override;

    // In authored order; the records may be of any component type.
    std::vector<std::unique_ptr<IComponent>> components;

    // The first record of type T, or null; for load checks, before the
    // entity exists.
    template <class T>
    const T* FindRecord() const {
        for (const auto& record : components) {
            if (const auto* found = dynamic_cast<const T*>(record.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Empty until the first ToEntity.
    Entity* owner() const { return owner_.get(); }
    // Builds the entity on the first call and returns the same one afterwards.
    Entity* ToEntity();

    void RegisterCopies(const Halden::Component& original, Halden::CloneMap& map) override;
    void RemapReferences(const Halden::CloneMap& map) override;

    // Makes the holder and its "components" list known to the loaders.
    static void RegisterType();

private:
    std::unique_ptr<Entity> owner_;
};

}  // namespace Orvane
