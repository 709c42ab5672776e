#pragma once
#include <tuple>

#include "framework/ecs/ComponentGroup.hpp"
#include "framework/ecs/ECSDefinition.hpp"
#include "framework/ecs/Entity.hpp"

namespace Orvane {

namespace detail {
// The cached record fields data1 .. dataN of a group over N component types.
template <class... Ts>
struct GroupData;

// One specialization per group size, because the numbered field names cannot be generated from a
// pack. Slots must list each field: one left out would never be filled by Init and would stay
// null.
template <class T1>
struct GroupData<T1> {
    T1* data1 = nullptr;
    // std::tie makes a tuple of references, so assigning to an element writes the field itself.
    auto Slots() { return std::tie(data1); }
};
template <class T1, class T2>
struct GroupData<T1, T2> {
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    auto Slots() { return std::tie(data1, data2); }
};
template <class T1, class T2, class T3>
struct GroupData<T1, T2, T3> {
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    auto Slots() { return std::tie(data1, data2, data3); }
};
template <class T1, class T2, class T3, class T4>
struct GroupData<T1, T2, T3, T4> {
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    auto Slots() { return std::tie(data1, data2, data3, data4); }
};
template <class T1, class T2, class T3, class T4, class T5>
struct GroupData<T1, T2, T3, T4, T5> {
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;
    auto Slots() { return std::tie(data1, data2, data3, data4, data5); }
};
template <class T1, class T2, class T3, class T4, class T5, class T6>
struct GroupData<T1, T2, T3, T4, T5, T6> {
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;
    T6* data6 = nullptr;
    auto Slots() { return std::tie(data1, data2, data3, data4, data5, data6); }
};
template <class T1, class T2, class T3, class T4, class T5, class T6, class T7>
struct GroupData<T1, T2, T3, T4, T5, T6, T7> {
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;
    T6* data6 = nullptr;
    T7* data7 = nullptr;
    auto Slots() { return std::tie(data1, data2, data3, data4, data5, data6, data7); }
};
template <class T1, class T2, class T3, class T4, class T5, class T6, class T7, class T8>
struct GroupData<T1, T2, T3, T4, T5, T6, T7, T8> {
    T1* data1 = nullptr;
    T2* data2 = nullptr;
    T3* data3 = nullptr;
    T4* data4 = nullptr;
    T5* data5 = nullptr;
    T6* data6 = nullptr;
    T7* data7 = nullptr;
    T8* data8 = nullptr;
    auto Slots() { return std::tie(data1, data2, data3, data4, data5, data6, data7, data8); }
};

// Picks the first type of the list, the one that decides membership.
template <class T, class... Ts>
struct FirstOf {
    using type = T;
};
}  // namespace detail

// The generic group family: a concrete group names itself and one to eight
// component types, and adds nothing:
//
//   class CropGroup : public ComponentGroupOf<CropGroup, CropComponent> {};
//
// Membership is decided by the first component type alone; the others are
// cached when present and left empty when not.
template <class T, class... Components>
class ComponentGroupOf : public ComponentGroup, public detail::GroupData<Components...> {
    // The upper bound matches the largest GroupData specialization; raising it needs a further
    // one.
    static_assert(sizeof...(Components) >= 1 && sizeof...(Components) <= 8,
                  "a group caches one to eight component types");

public:
    using GroupType = T;

    // What an entity must hold to join the group.
    static const ComponentMask& GetTargetBits() {
        return ECSDefinition::GetComponentBit<typename detail::FirstOf<Components...>::type>();
    }

    // Caches the entity's records.
    void Init(Entity* entity) {
        std::apply([entity](auto&... slot) { (Fill(slot, entity), ...); }, this->Slots());
    }

private:
    // C is deduced from the field's pointer type, so each field asks for its own component.
    template <class C>
    static void Fill(C*& slot, const Entity* entity) {
        slot = entity->GetComponent<C>();
    }
};

}  // namespace Orvane
