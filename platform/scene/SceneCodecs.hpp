#pragma once
// The codecs of scene references: a field pointing at a scene object, its
// transform or one of its components is authored as the object's path and
// resolved once the whole file is built. Included by the sources that
// register types with such fields (it brings TypeBuilder.hpp).
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/reflect/TypeBuilder.hpp"
#include "platform/scene/SceneLoadContext.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

namespace detail {
// The context of a file that may name scene objects; fails the load otherwise.
SceneLoadContext& SceneContextOf(LoadContext& ctx);
// Reads a scene reference authored as a path (or null) into `field`: the
// path is resolved once the whole file is built and the object handed to
// `assign`, which stores what the field points at and answers false when the
// object has no such component. One reader for every kind of reference.
void ReadSceneReference(void* field, const nlohmann::json& value, LoadContext& ctx,
                        bool (*assign)(void* field, SceneObject* object));
}  // namespace detail

template <class T>
struct FieldCodec<T*, std::enable_if_t<IS_SCENE_REF<T>>> {
    static constexpr bool MAY_REFERENCE = true;
    static bool Assign(void* field, SceneObject* object) {
        T*& target = *static_cast<T**>(field);
        if constexpr (std::is_same_v<T, SceneObject>) {
            target = object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            target = object != nullptr ? &object->transform() : nullptr;
        } else {
            target = object != nullptr ? object->GetComponent<T>() : nullptr;
        }
        return object == nullptr || target != nullptr;
    }
    static void Read(T*& field, const nlohmann::json& value, LoadContext& ctx) {
        detail::ReadSceneReference(&field, value, ctx, &Assign);
    }
    static void Remap(T*& field, const CloneMap& map) { map.Remap(field); }
    static nlohmann::json Schema() { return detail::ReferenceSchema("a scene object's path"); }
};

}  // namespace Halden
