/*
 * Runs authored callbacks by looking up each operation name in one shared table, filled by
 * Register, and calling the result with the target and text argument.
 */
#include "platform/scene/EventList.hpp"

#include <unordered_map>

#include "platform/base/Check.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {
std::unordered_map<std::string, EventOperations::Operation>& Table() {
    // Built on first use, so registration works even from another source's static initialisers.
    static std::unordered_map<std::string, EventOperations::Operation> table;
    return table;
}
}  // namespace

void EventList::Invoke() const {
    for (const EventCall& call : calls) {
        const EventOperations::Operation* op = EventOperations::Find(call.operation);
        Check(op != nullptr, "EventList: operation vanished after load");
        // A call without a target is skipped, but its operation must still be registered.
        if (call.target != nullptr) {
            (*op)(*call.target, call.argument);
        }
    }
}

void EventOperations::Register(std::string name, Operation op) {
    // Registering a name again replaces its operation.
    Table()[std::move(name)] = std::move(op);
}

const EventOperations::Operation* EventOperations::Find(std::string_view name) {
    auto it = Table().find(std::string(name));
    return it != Table().end() ? &it->second : nullptr;
}

void EventOperations::RegisterBuiltins() {
    // Any text other than exactly "false" activates, "False" included.
    Register("SetActive",
             [](SceneObject& target, const std::string& arg) { target.SetActive(arg != "false"); });
    Register("Destroy", [](SceneObject& target, const std::string&) {
        if (target.scene() != nullptr) {
            // Deferred destruction keeps the target alive for later calls in the same list.
            target.scene()->Destroy(&target);
        }
    });
}

}  // namespace Halden
