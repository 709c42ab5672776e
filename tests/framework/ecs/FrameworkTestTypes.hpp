#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ecs/ComponentGroupOf.hpp"
#include "framework/ecs/EntityComponent.hpp"
#include "framework/ecs/IComponent.hpp"
#include "platform/scene/Fwd.hpp"

// Records and groups of the framework tests. They are registered once per
// test program, before its first ECSDefinition::Init, by UseTestRegistry.
namespace PlomaTest {

struct Alpha : Orvane::IComponent {
    int value = 0;
    Halden::Transform* target = nullptr;
};
struct Beta : Orvane::IComponent {
    int value = 0;
};
struct Gamma : Orvane::IComponent {
    float weight = 1.0f;
};
// Never registered.
struct Unlisted : Orvane::IComponent {};

class AlphaGroup : public Orvane::ComponentGroupOf<AlphaGroup, Alpha> {};
class BetaGroup : public Orvane::ComponentGroupOf<BetaGroup, Beta> {};
// Joins by Alpha alone; Beta and Gamma are cached when present.
class AlphaBetaGammaGroup : public Orvane::ComponentGroupOf<AlphaBetaGammaGroup, Alpha, Beta, Gamma> {};
class WideGroup
    : public Orvane::ComponentGroupOf<WideGroup, Beta, Gamma, Gamma, Gamma, Gamma, Gamma, Gamma, Alpha> {};

// Installs the test list and builds the registry; safe to call from every test.
void UseTestRegistry();

// Puts a holder with these records on `object` and converts it.
Orvane::Entity* MakeEntity(Halden::SceneObject* object,
                           std::vector<std::unique_ptr<Orvane::IComponent>> records);

template <class T>
std::unique_ptr<Orvane::IComponent> Record(int value) {
    auto record = std::make_unique<T>();
    record->value = value;
    return record;
}

template <class... Rs>
std::vector<std::unique_ptr<Orvane::IComponent>> Records(Rs&&... records) {
    std::vector<std::unique_ptr<Orvane::IComponent>> list;
    (list.push_back(std::forward<Rs>(records)), ...);
    return list;
}

}  // namespace PlomaTest
