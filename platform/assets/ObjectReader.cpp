/*
 * Builds a detached object tree from JSON by recursion: Read makes one object, either empty or as
 * a copy of a template, applies the members present in the JSON, and calls itself through
 * ReadChildren. The context is shared by the whole walk and carries the JSON path and object name
 * for messages, as well as the checks put off until later. Faults are reported through the
 * context's Fail calls, and unique_ptr ownership frees a half-built tree when one throws.
 */
#include "platform/assets/ObjectReader.hpp"

#include <algorithm>
#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/FileContext.hpp"
#include "platform/reflect/CloneMap.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {

constexpr std::array<std::string_view, 7> OBJECT_MEMBERS = {"name",  "active",     "position", "rotation",
                                                            "scale", "components", "children"};
// Accepted only beside "prefab": an object with "overrides" but no "prefab" is refused as having
// an unknown member.
constexpr std::array<std::string_view, 2> INSTANCE_MEMBERS = {"prefab", "overrides"};

// A missing key leaves `out` as it was, so callers first fill it with the value to keep.
template <class M>
void ReadMember(const nlohmann::json& object, std::string_view key, M& out, LoadContext& ctx) {
    const auto it = object.find(key);
    if (it != object.end()) {
        PathScope scope(ctx, key);
        FieldCodec<M>::Read(out, *it, ctx);
    }
}

// A misspelled member such as "postion" fails the load here; ReadMember looks keys up by name and
// would pass over it silently.
void CheckMembers(const nlohmann::json& value, bool instance, LoadContext& ctx) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto known = [&](auto& list) {
            return std::find(list.begin(), list.end(), it.key()) != list.end();
        };
        if (known(OBJECT_MEMBERS) || (instance && known(INSTANCE_MEMBERS))) {
            continue;
        }
        PathScope scope(ctx, it.key());
        ctx.Fail(
            "unknown member \"" + it.key() +
            "\" of a scene object (known: name, active, position, rotation, scale, components, children" +
            (instance ? ", prefab, overrides)" : "; a template instance also has prefab, overrides)"));
    }
}

}  // namespace

std::unique_ptr<SceneObject> ObjectReader::Read(const nlohmann::json& value, std::string_view defaultName) {
    // Counts the level on entry and gives it back on every way out, exceptions included. A
    // top-level object is at depth 1, so depth 128 is accepted and 129 refused.
    struct Level {
        std::size_t& depth;
        explicit Level(std::size_t& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(depth_);
    if (depth_ > MAX_HIERARCHY_DEPTH) {
        ctx_.Fail("scene objects nest deeper than " + std::to_string(MAX_HIERARCHY_DEPTH) + " levels here");
    }
    if (!value.is_object()) {
        ctx_.FailType("a scene object", value);
    }
    const bool instance = value.contains("prefab");
    CheckMembers(value, instance, ctx_);

    std::unique_ptr<SceneObject> object;
    if (instance) {
        object = MakeInstance(value);
        // The copied objects did not pass through Read, so its depth test has not seen them.
        CheckDepth(*object);
    } else {
        if (!value.contains("name") && defaultName.empty()) {
            ctx_.Fail("missing \"name\" of a scene object");
        }
        object = std::make_unique<SceneObject>(std::string(defaultName));
    }
    if (value.contains("name")) {
        std::string name;
        ReadMember(value, "name", name, ctx_);
        object->SetName(std::move(name));
    } else if (instance && !defaultName.empty()) {
        object->SetName(std::string(defaultName));  // a template made from another keeps its own name
    }
    // Restored when this object is done, so that messages about the
    // parent's later parts name the parent again.
    std::string outerName = ctx_.objectName();
    // Set once the final name is known, so that faults in the members below are reported under
    // this object's own name.
    ctx_.SetObjectName(object->name());
    // Starts from the object's present state, so an instance without "active" keeps what its
    // template says.
    bool active = object->activeSelf();
    ReadMember(value, "active", active, ctx_);
    object->SetActive(active);
    ReadPlacement(*object, value);
    // Overrides come before the added components and children, so their paths and types can only
    // match what the template brought. An added component takes its fields from its own record
    // instead.
    if (instance && value.contains("overrides")) {
        PathScope scope(ctx_, "overrides");
        ReadOverrides(*object, value["overrides"]);
    }
    if (value.contains("components")) {
        PathScope scope(ctx_, "components");
        ReadComponents(*object, value["components"]);
    }
    if (value.contains("children")) {
        PathScope scope(ctx_, "children");
        ReadChildren(*object, value["children"]);
    }
    ctx_.SetObjectName(std::move(outerName));
    return object;
}

// Queues the type's own check, if it has one, to run with the context's deferred work instead of
// on a half-built tree. Both references are kept until then, so `info` must be the registry's
// entry and not a local copy.
void ObjectReader::DeferCheck(const TypeInfo& info, const Component& component) {
    if (info.check) {
        // The file's objects own the component until the load is over or undone.
        ctx_.DeferCheck([&info, &component](LoadContext& ctx) { info.check(&component, ctx); });
    }
}

// A template's copy brings its own levels; the walk keeps its own stack.
void ObjectReader::CheckDepth(const SceneObject& root) const {
    // The root counts at the level Read has reached. An instance at level 127 may bring one level
    // of children (128); a grandchild would be at 129 and fails.
    std::vector<std::pair<const Transform*, std::size_t>> open{{&root.transform(), depth_}};
    while (!open.empty()) {
        const auto [transform, depth] = open.back();
        open.pop_back();
        if (depth > MAX_HIERARCHY_DEPTH) {
            ctx_.Fail("scene objects nest deeper than " + std::to_string(MAX_HIERARCHY_DEPTH) +
                      " levels here (with the template's own objects)");
        }
        for (std::size_t i = 0; i < transform->childCount(); ++i) {
            open.emplace_back(transform->GetChild(i), depth + 1);
        }
    }
}

std::unique_ptr<SceneObject> ObjectReader::MakeInstance(const nlohmann::json& value) {
    PathScope scope(ctx_, "prefab");
    std::string name;
    FieldCodec<std::string>::Read(name, value["prefab"], ctx_);
    ctx_.CheckPlainName(name, "template name");
    AssetStore& store = ctx_.store();
    // Also catches longer loops: if A holds an instance of B and B one of A, then A is still being
    // read when B asks for it. Must come before FindTemplateToCopy, which does not find a template
    // in that state.
    if (store.IsTemplateLoading(name)) {
        ctx_.Fail("template \"" + name + "\" contains an instance of itself");
    }
    const SceneObject* original = store.FindTemplateToCopy(name);
    if (original == nullptr) {
        ctx_.Fail("unknown template \"" + name + "\" (no file " + store.TemplatePath(name).generic_string() +
                  ")");
    }
    CloneMap map;
    return CopySubtree(*original, map);
}

// Reads the current transform first and writes all three parts back, so an instance that gives
// only "position" keeps its template's rotation and scale.
void ObjectReader::ReadPlacement(SceneObject& object, const nlohmann::json& value) {
    Transform& t = object.transform();
    glm::vec3 position = t.localPosition();
    glm::quat rotation = t.localRotation();
    glm::vec3 scale = t.localScale();
    ReadMember(value, "position", position, ctx_);
    ReadMember(value, "rotation", rotation, ctx_);
    ReadMember(value, "scale", scale, ctx_);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
}

// Looks up the type a record names, for new components and overrides alike. The result refers to
// the registry's own entry, which is why DeferCheck may hold on to it.
const TypeInfo& ObjectReader::ComponentType(const nlohmann::json& record) {
    if (!record.is_object()) {
        ctx_.FailType("a component {\"type\": name, ...fields}", record);
    }
    if (!record.contains("type")) {
        ctx_.Fail("missing \"type\" of a component");
    }
    PathScope scope(ctx_, "type");
    std::string typeName;
    FieldCodec<std::string>::Read(typeName, record["type"], ctx_);
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    // A registered type with another base, such as a data asset, is refused as well; the cast to
    // Component in ReadComponents relies on this.
    if (info == nullptr || info->base != std::type_index(typeid(Component))) {
        ctx_.Fail("unknown component type \"" + typeName + "\"");
    }
    return *info;
}

void ObjectReader::ReadComponents(SceneObject& object, const nlohmann::json& value) {
    if (!value.is_array()) {
        ctx_.FailType("an array of components", value);
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        PathScope scope(ctx_, i);
        const TypeInfo& info = ComponentType(value[i]);
        if (!info.create) {
            ctx_.Fail("component type \"" + info.name +
                      "\" cannot be authored (it has no default constructor)");
        }
        std::unique_ptr<Component> component(static_cast<Component*>(info.create()));
        // The fields are filled while the component is still owned here, so a fault in them
        // destroys it before the object has seen it. "type" is passed along because it is part of
        // the record but not a field.
        TypeRegistry::Instance().ReadFields(info, component.get(), value[i], ctx_, {"type"});
        DeferCheck(info, *object.AddComponent(std::move(component)));
    }
}

void ObjectReader::ReadChildren(SceneObject& object, const nlohmann::json& value) {
    if (!value.is_array()) {
        ctx_.FailType("an array of scene objects", value);
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        PathScope scope(ctx_, i);
        // No default name is passed on, so a plain child must have a "name"; a template instance
        // without one keeps the name it was copied with.
        object.AddChild(Read(value[i]));
    }
}

// Changes components that the instance already has and never adds one. Records apply in file
// order, so when two set the same field the later one is applied last.
void ObjectReader::ReadOverrides(SceneObject& instance, const nlohmann::json& value) {
    if (!value.is_array()) {
        ctx_.FailType("an array of overrides", value);
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        PathScope scope(ctx_, i);
        const nlohmann::json& record = value[i];
        const TypeInfo& info = ComponentType(record);
        SceneObject* target = &instance;
        if (record.contains("path")) {
            PathScope pathScope(ctx_, "path");
            std::string path;
            FieldCodec<std::string>::Read(path, record["path"], ctx_);
            // "." and an empty path both mean the instance root, as does leaving "path" out.
            if (path != "." && !path.empty()) {
                Transform* found = instance.transform().Find(path);
                if (found == nullptr) {
                    ctx_.Fail("the instance has no object at \"" + path + "\"");
                }
                target = found->sceneObject();
            }
        }
        Component* component = nullptr;
        for (auto& c : target->components()) {
            const Component& candidate = *c;
            // Compares the exact dynamic type, so a component derived from the named type does not
            // match. With several of the same type on one object, the first is taken and the
            // others cannot be reached.
            if (std::type_index(typeid(candidate)) == info.type) {
                component = c.get();
                break;
            }
        }
        if (component == nullptr) {
            PathScope typeScope(ctx_, "type");
            ctx_.Fail("the object \"" + target->name() + "\" of the instance has no " + info.name +
                      " component");
        }
        TypeRegistry::Instance().ReadOverrides(info, component, record, ctx_, {"type", "path"});
        DeferCheck(info, *component);
    }
}

}  // namespace Halden
