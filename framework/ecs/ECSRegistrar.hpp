#pragma once
#include <type_traits>

#include "framework/ecs/ComponentGroup.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/GroupModel.hpp"
#include "framework/ecs/IComponent.hpp"

namespace Orvane {

// Handed to the registration list; each call gives the type the next id or slot.
class ECSRegistrar {
public:
    template <class T>
    void Component() {
        static_assert(std::is_base_of_v<IComponent, T> && !std::is_same_v<T, IComponent>,
                      "a component type derives from IComponent");
        if (mode_ == Mode::Components) {
            ECSDefinition::AddComponentType(typeid(T), &detail::ComponentIdOf<T>::value);
        }
    }

    template <class G>
    void Group() {
        static_assert(
            requires { typename G::GroupType; } && std::is_base_of_v<ComponentGroup, G>,
            "a group type derives from a ComponentGroupOf member");
        static_assert(std::is_same_v<typename G::GroupType, G>,
                      "register the concrete group type, not a generic family member");
        static_assert(std::is_default_constructible_v<G>, "a group type is default constructible");
        if (mode_ == Mode::Groups) {
            ECSDefinition::AddGroupType(typeid(G), &detail::GroupSlotOf<G>::value, GroupModel::Of<G>());
        }
    }

private:
    friend class ECSDefinition;
    // The list is walked once per table; each walk takes only its own kind.
    enum class Mode { Components, Groups };
    explicit ECSRegistrar(Mode mode) : mode_(mode) {}
    Mode mode_;
};

}  // namespace Orvane
