#pragma once
#include <type_traits>

#include "platform/reflect/FieldCodecFwd.hpp"

namespace Halden {
class SceneObject;
class Transform;
class Component;
class Behaviour;
class Scene;

// A field that points at a scene object, its transform or a component is a
// scene reference; its codec is in SceneCodecs.hpp (declared here so that no
// source can read such a field as something else).
template <class T>
inline constexpr bool IS_SCENE_REF =
    std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform> || std::is_base_of_v<Component, T>;
template <class T>
struct FieldCodec<T*, std::enable_if_t<IS_SCENE_REF<T>>>;
}  // namespace Halden
