#include "framework/ecs/EntityComponent.hpp"

#include "framework/ecs/Entity.hpp"
#include "platform/reflect/CloneMap.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Orvane {

EntityComponent::EntityComponent() = default;

// The engine-side state of the original (awake, started) is not copied: the
// copy lives its own life once added to a scene.
// NOLINTNEXTLINE(bugprone-copy-constructor-init): the base's state is the engine's, not copied
EntityComponent::EntityComponent(const EntityComponent& other)
    : Halden::ComponentBase<EntityComponent, Halden::Behaviour>() {
    SetEnabled(other.enabled());
    components.reserve(other.components.size());
    // Null entries are kept as null so that both lists have the same length and order, which
    // RegisterCopies relies on to pair records by index.
    for (const auto& record : other.components) {
        components.push_back(record != nullptr ? Halden::TypeRegistry::Instance().Clone<IComponent>(*record)
                                               : nullptr);
    }
}

// Defined here because destroying the unique_ptr needs the complete Entity type, which the header
// only forward declares.
EntityComponent::~EntityComponent() = default;

Entity* EntityComponent::ToEntity() {
    if (owner_ != nullptr) {
        return owner_.get();
    }
    owner_ = std::make_unique<Entity>();
    Entity* entity = owner_.get();
    entity->sceneObject = sceneObject();
    entity->transform = transform();
    for (const auto& record : components) {
        // AddComponent rejects a null record before SetOwner would dereference it. If two records
        // share a type, the later one takes the slot, though both get this owner.
        entity->AddComponent(record.get());
        record->SetOwner(entity);
    }
    return entity;
}

void EntityComponent::RegisterCopies(const Halden::Component& original, Halden::CloneMap& map) {
    const auto& source = static_cast<const EntityComponent&>(original);
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i] != nullptr) {
            map.Add<IComponent>(source.components[i].get(), components[i].get());
        }
    }
}

void EntityComponent::RemapReferences(const Halden::CloneMap& map) {
    for (const auto& record : components) {
        if (record != nullptr) {
            Halden::TypeRegistry::Instance().RemapReferences<IComponent>(*record, map);
        }
    }
}

namespace {

// The records' own load checks (a record's reference aimed at a holder of
// the wrong kind), each at its place in the file.
void CheckRecords(const EntityComponent& holder, Halden::LoadContext& ctx) {
    Halden::PathScope scope(ctx, "components");
    for (std::size_t i = 0; i < holder.components.size(); ++i) {
        const IComponent* record = holder.components[i].get();
        if (record == nullptr) {
            continue;
        }
        const Halden::TypeInfo* info =
            Halden::TypeRegistry::Instance().Find(std::type_index(typeid(*record)));
        if (info != nullptr && info->check) {
            Halden::PathScope at(ctx, i);
            info->check(record, ctx);
        }
    }
}

}  // namespace

void EntityComponent::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<EntityComponent, Halden::Component>("EntityComponent")
        .Check(&CheckRecords)
        .Field("components", &EntityComponent::components);
}

}  // namespace Orvane
