#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/FieldCodecFwd.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {

// One authored callback: a named operation run on a target object with an
// optional text argument ("SetActive" on "Canvas/Shop" with "false").
struct EventCall {
    SceneObject* target = nullptr;
    std::string operation;
    std::string argument;
};

// An authored callback list (button clicks, scene events), run in order.
struct EventList {
    std::vector<EventCall> calls;
    void Invoke() const;
    bool empty() const { return calls.empty(); }
};

// Named operations that authored callbacks may call. Modules register theirs
// at start-up; a file naming an unknown operation fails to load.
class EventOperations {
public:
    using Operation = std::function<void(SceneObject& target, const std::string& argument)>;
    static void Register(std::string name, Operation op);
    static const Operation* Find(std::string_view name);
    // "SetActive", "Destroy" and other operations on any scene object.
    static void RegisterBuiltins();
};

// Authored as {"target": path, "operation": name, "argument": text}; the
// operation must be registered with EventOperations by load time.
template <>
struct FieldCodec<EventCall> {
    static constexpr bool MAY_REFERENCE = true;
    static void Read(EventCall& field, const nlohmann::json& value, LoadContext& ctx);
    static void Remap(EventCall& field, const CloneMap& map);
};

// A callback list, authored as an array of callbacks.
template <>
struct FieldCodec<EventList> {
    static constexpr bool MAY_REFERENCE = true;
    static void Read(EventList& field, const nlohmann::json& value, LoadContext& ctx);
    static void Remap(EventList& field, const CloneMap& map);
};

}  // namespace Halden
