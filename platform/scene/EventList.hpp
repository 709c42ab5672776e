#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace Halden
