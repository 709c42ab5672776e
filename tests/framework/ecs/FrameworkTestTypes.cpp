/*
 * Sets up the types shared by the framework tests and turns a list of records into an entity.
 * UseTestRegistry gives the records their names for JSON, then installs the list of components and
 * groups, and last builds the ECS tables. It does this once per process and returns early on later
 * calls.
 */
#include "tests/framework/ecs/FrameworkTestTypes.hpp"

#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/ECSRegistrar.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"

namespace PlomaTest {

void UseTestRegistry() {
    if (Orvane::ECSDefinition::IsInitialized()) {
        return;
    }
    auto& types = Halden::TypeRegistry::Instance();
    types.Register<Alpha, Orvane::IComponent>("TestAlpha")
        .Field("value", &Alpha::value)
        .Field("target", &Alpha::target);
    types.Register<Beta, Orvane::IComponent>("TestBeta").Field("value", &Beta::value);
    types.Register<Gamma, Orvane::IComponent>("TestGamma").Field("weight", &Gamma::weight);
    Orvane::EntityComponent::RegisterType();

    // The order of these calls is the numbering: Alpha, Beta and Gamma become 0 to 2, and the
    // groups 0 to 3. Tests expect these numbers, so add new entries at the end. The list must be
    // installed before Init, which closes registration.
    Orvane::ECSDefinition::SetRegistration([](Orvane::ECSRegistrar& reg) {
        reg.Component<Alpha>();
        reg.Component<Beta>();
        reg.Component<Gamma>();
        reg.Group<AlphaGroup>();
        reg.Group<BetaGroup>();
        reg.Group<AlphaBetaGammaGroup>();
        reg.Group<WideGroup>();
    });
    Orvane::ECSDefinition::Init();
}

Orvane::Entity* MakeEntity(Halden::SceneObject* object,
                           std::vector<std::unique_ptr<Orvane::IComponent>> records) {
    auto* holder = object->AddComponent<Orvane::EntityComponent>();
    // The records must be in place before ToEntity, since a holder is converted only once.
    holder->components = std::move(records);
    return holder->ToEntity();
}

}  // namespace PlomaTest
