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
}  // namespace detail

template <class T>
struct FieldCodec<T*, std::enable_if_t<IS_SCENE_REF<T>>> {
    static constexpr bool MAY_REFERENCE = true;
    static void Read(T*& field, const nlohmann::json& value, LoadContext& ctx) {
        if (value.is_null()) {
            field = nullptr;
            return;
        }
        if (!value.is_string()) {
            ctx.FailType("a scene object path", value);
        }
        detail::SceneContextOf(ctx);
        ctx.Defer([&field, path = value.get<std::string>()](LoadContext& c) {
            SceneObject* object = detail::SceneContextOf(c).ResolveObject(path);
            if (object == nullptr) {
                c.Fail("no scene object at path \"" + path + "\"");
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                field = object;
            } else if constexpr (std::is_same_v<T, Transform>) {
                field = &object->transform();
            } else {
                field = object->GetComponent<T>();
                if (field == nullptr) {
                    c.Fail("the object at \"" + path + "\" has no component of the referenced type");
                }
            }
        });
    }
    static void Remap(T*& field, const CloneMap& map) { map.Remap(field); }
};

}  // namespace Halden
