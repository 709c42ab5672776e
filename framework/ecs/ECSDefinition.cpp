/*
 * Builds and serves the process-wide tables that give component and group types their numbers.
 * Init runs the installed registration list twice through an ECSRegistrar, first for components,
 * then for groups, and the calls made on it come back here through AddComponentType or
 * AddGroupType. A number is kept in two places: a per-type static for lookups by template
 * parameter, and a map for lookups by type_index.
 */
#include "framework/ecs/ECSDefinition.hpp"

#include <string>
#include <unordered_map>
#include <vector>

#if defined(__GNUG__) && !defined(__EMSCRIPTEN__)
#include <cxxabi.h>

#include <cstdlib>
#endif

#include "framework/ecs/ComponentMask.hpp"
#include "framework/ecs/ECSRegistrar.hpp"
#include "framework/ecs/GroupModel.hpp"
#include "platform/base/Check.hpp"

namespace Orvane {
namespace {

// Vector positions are the numbers themselves: entityBitTable and componentIdSlots are indexed by
// component id, groupModels and groupSlots by group slot. The stored pointers lead to the per-type
// statics, so that a rebuild can reset them.
struct Registry {
    ECSDefinition::Registration registration = nullptr;
    bool initialized = false;
    std::unordered_map<std::type_index, std::int32_t> entityIdTable;
    std::vector<ComponentMask> entityBitTable;  // by component id
    std::vector<std::int32_t*> componentIdSlots;
    std::unordered_map<std::type_index, std::int32_t> groupIdSlotTable;
    std::vector<GroupModel> groupModels;  // by group slot
    std::vector<std::int32_t*> groupSlots;
};

// Made on the first call, so it is ready even when used from another static's initializer.
Registry& registry() {
    static Registry r;
    return r;
}

// Only failure messages use it. The web build keeps the mangled name: the
// demangler alone is about a tenth of its code download.
std::string TypeName(std::type_index type) {
#if defined(__GNUG__) && !defined(__EMSCRIPTEN__)
    // The demangler returns a malloc'd buffer, hence the copy and the free.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        std::string name(demangled);
        std::free(demangled);
        return name;
    }
#endif
    return type.name();
}

}  // namespace

void ECSDefinition::SetRegistration(Registration registration) {
    Halden::Check(
        !registry().initialized,
        "ECSDefinition::SetRegistration: the registry is built already; install the list before Init");
    registry().registration = registration;
}

void ECSDefinition::Init() {
    Registry& r = registry();
    if (r.initialized) {
        return;
    }
    // Set before the list runs, so a nested Init returns at once and a SetRegistration from inside
    // the list fails its check.
    r.initialized = true;
    // Components go first: a group's GetTargetBits reads a component's mask, which exists only
    // after this step.
    SetupEntityIDTables();
    SetupComponentGroup();
}

bool ECSDefinition::IsInitialized() {
    return registry().initialized;
}

void ECSDefinition::SetupEntityIDTables() {
    Registry& r = registry();
    // Back to -1, so that a type the list leaves out is reported as unregistered instead of
    // keeping an old id.
    for (std::int32_t* slot : r.componentIdSlots) {
        *slot = -1;
    }
    r.componentIdSlots.clear();
    r.entityIdTable.clear();
    r.entityBitTable.clear();
    if (r.registration != nullptr) {
        ECSRegistrar reg(ECSRegistrar::Mode::Components);
        r.registration(reg);
    }
    // Masks span every id, so they are made once the count is known.
    const auto count = static_cast<std::int32_t>(r.componentIdSlots.size());
    r.entityBitTable.reserve(static_cast<std::size_t>(count));
    for (std::int32_t id = 0; id < count; ++id) {
        // With three types, id 1 gets the flags false, true, false.
        ComponentMask mask(count);
        mask.Set(id);
        r.entityBitTable.push_back(mask);
    }
}

void ECSDefinition::SetupComponentGroup() {
    Registry& r = registry();
    for (std::int32_t* slot : r.groupSlots) {
        *slot = -1;
    }
    r.groupSlots.clear();
    r.groupIdSlotTable.clear();
    r.groupModels.clear();
    if (r.registration != nullptr) {
        ECSRegistrar reg(ECSRegistrar::Mode::Groups);
        r.registration(reg);
    }
}

void ECSDefinition::AddComponentType(std::type_index type, std::int32_t* idSlot) {
    Registry& r = registry();
    // The next id is the number of types so far: the third type registered gets 2.
    const auto id = static_cast<std::int32_t>(r.componentIdSlots.size());
    const bool added = r.entityIdTable.emplace(type, id).second;
    if (!added) {
        Halden::Fail("ECSDefinition: component type " + TypeName(type) + " is registered twice");
    }
    r.componentIdSlots.push_back(idSlot);
    *idSlot = id;
}

void ECSDefinition::AddGroupType(std::type_index type, std::int32_t* slot, const GroupModel& model) {
    Registry& r = registry();
    const auto next = static_cast<std::int32_t>(r.groupSlots.size());
    const bool added = r.groupIdSlotTable.emplace(type, next).second;
    if (!added) {
        Halden::Fail("ECSDefinition: group type " + TypeName(type) + " is registered twice");
    }
    // Both lists grow together, so that a slot finds its own model.
    r.groupSlots.push_back(slot);
    r.groupModels.push_back(model);
    *slot = next;
}

// Counts the masks, which are made after the component walk, so during that walk this is still 0.
std::int32_t ECSDefinition::ComponentCount() {
    return static_cast<std::int32_t>(registry().entityBitTable.size());
}

std::int32_t ECSDefinition::ComponentGroupCount() {
    return static_cast<std::int32_t>(registry().groupModels.size());
}

// Serves callers that know the type only at run time, such as Entity::AddComponent with the typeid
// of a record. The match is exact: a registered base class does not cover its derived types.
std::int32_t ECSDefinition::GetComponentId(std::type_index type) {
    const auto& table = registry().entityIdTable;
    auto it = table.find(type);
    if (it == table.end()) {
        FailUnregistered("component", type);
    }
    return it->second;
}

const ComponentMask& ECSDefinition::GetComponentBit(std::type_index type) {
    return GetComponentBitById(GetComponentId(type));
}

// The reference points into entityBitTable and lasts until that table is rebuilt.
const ComponentMask& ECSDefinition::GetComponentBitById(std::int32_t id) {
    const auto& table = registry().entityBitTable;
    Halden::Check(id >= 0 && static_cast<std::size_t>(id) < table.size(),
                  "ECSDefinition: component id out of range");
    return table[static_cast<std::size_t>(id)];
}

std::int32_t ECSDefinition::GetComponentGroupIDSlot(std::type_index type) {
    const auto& table = registry().groupIdSlotTable;
    auto it = table.find(type);
    if (it == table.end()) {
        FailUnregistered("group", type);
    }
    return it->second;
}

const GroupModel& ECSDefinition::GetGroupModel(std::int32_t slot) {
    const auto& models = registry().groupModels;
    Halden::Check(slot >= 0 && static_cast<std::size_t>(slot) < models.size(),
                  "ECSDefinition::GetGroupModel: group slot out of range");
    return models[static_cast<std::size_t>(slot)];
}

// Never returns, so the lookups can use their result right after the test.
void ECSDefinition::FailUnregistered(const char* what, std::type_index type) {
    Halden::Fail(std::string("ECSDefinition: ") + what + " type " + TypeName(type) +
                 " is not registered (or the registry is not built yet)");
}

}  // namespace Orvane
