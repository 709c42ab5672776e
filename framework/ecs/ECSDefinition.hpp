#pragma once
#include <cstdint>
#include <typeindex>

#include "framework/ecs/Fwd.hpp"

namespace Orvane {

namespace detail {
// Per-type ids, so that a lookup by type parameter is one load; -1 until registered.
template <class T>
struct ComponentIdOf {
    static inline std::int32_t value = -1;
};
template <class G>
struct GroupSlotOf {
    static inline std::int32_t value = -1;
};
}  // namespace detail

// The process-wide registry of component types (dense ids) and concrete group
// types (dense slots). The layer that defines the types installs one ordered
// registration list before the first Init:
//
//   ECSDefinition::SetRegistration([](ECSRegistrar& reg) {
//       reg.Component<CameraComponent>();
//       ...
//       reg.Group<UpgradeReceiverGroup>();
//   });
//
// Ids and slots follow the order of the calls. Init builds the tables once per
// process; there is no way back, so a test program installs its own list once,
// before its first Init, and every test of that program shares it.
class ECSDefinition {
public:
    using Registration = void (*)(ECSRegistrar& reg);

    // Must come before Init: a list installed later would never be used.
    static void SetRegistration(Registration registration);

    // Builds the tables on the first call; later calls do nothing.
    static void Init();
    static bool IsInitialized();
    static void SetupEntityIDTables();
    static void SetupComponentGroup();

    static std::int32_t ComponentCount();
    static std::int32_t ComponentGroupCount();

    // Asking for a type that was never registered is a programming error and aborts.
    template <class T>
    static std::int32_t GetComponentId() {
        const std::int32_t id = detail::ComponentIdOf<T>::value;
        if (id < 0) {
            FailUnregistered("component", typeid(T));
        }
        return id;
    }
    static std::int32_t GetComponentId(std::type_index type);

    // The shared mask of a type: true at its own id only.
    template <class T>
    static const ComponentMask& GetComponentBit() {
        return GetComponentBitById(GetComponentId<T>());
    }
    static const ComponentMask& GetComponentBit(std::type_index type);
    static const ComponentMask& GetComponentBitById(std::int32_t id);

    template <class G>
    static std::int32_t GetComponentGroupIDSlot() {
        const std::int32_t slot = detail::GroupSlotOf<G>::value;
        if (slot < 0) {
            FailUnregistered("group", typeid(G));
        }
        return slot;
    }
    static std::int32_t GetComponentGroupIDSlot(std::type_index type);

    // What a chunk needs of the group type at `slot`.
    static const GroupModel& GetGroupModel(std::int32_t slot);

private:
    friend class ECSRegistrar;

    [[noreturn]] static void FailUnregistered(const char* what, std::type_index type);
    static void AddComponentType(std::type_index type, std::int32_t* idSlot);
    static void AddGroupType(std::type_index type, std::int32_t* slot, const GroupModel& model);
};

}  // namespace Orvane
