#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Fwd.hpp"

namespace Halden {

class FileContext;
struct TypeInfo;

// Builds authored scene objects, which scenes and templates write alike:
//   {"name": "Cart", "active": true, "position": [x, y, z],
//    "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "<registered component>", ...fields}],
//    "children": [<object>, ...]}
// or an instance of a template:
//   {"prefab": "<template>", "name"?, "active"?, "position"?, "rotation"?,
//    "scale"?, "components"? (added), "children"? (added),
//    "overrides": [{"path": "Body/Wheel" (from the instance root; "." or
//                   absent for the root), "type": "<component type>",
//                   ...fields to change}]}
// The result is detached; references are resolved by the context's deferred
// fix-ups, so nothing here depends on the order of objects in the file.
//
// Objects nest at most MAX_HIERARCHY_DEPTH levels, template instances
// included: everything that walks a hierarchy recurses, so deeper ones are
// refused at load rather than overflowing the stack in play.
class ObjectReader {
public:
    static constexpr std::size_t MAX_HIERARCHY_DEPTH = 128;

    explicit ObjectReader(FileContext& ctx) : ctx_(ctx) {}

    // `defaultName` is used when the object has no "name"; without one a name
    // is required.
    std::unique_ptr<SceneObject> Read(const nlohmann::json& value, std::string_view defaultName = {});

private:
    std::unique_ptr<SceneObject> MakeInstance(const nlohmann::json& value);
    void ReadPlacement(SceneObject& object, const nlohmann::json& value);
    void ReadComponents(SceneObject& object, const nlohmann::json& value);
    void ReadChildren(SceneObject& object, const nlohmann::json& value);
    void ReadOverrides(SceneObject& instance, const nlohmann::json& value);
    const TypeInfo& ComponentType(const nlohmann::json& record);
    void CheckDepth(const SceneObject& root) const;
    void DeferCheck(const TypeInfo& info, const Component& component);

    FileContext& ctx_;
    std::size_t depth_ = 0;  // of the object being read
};

}  // namespace Halden
