/*
 * Turns parsed JSON values into typed C++ members, with one codec per member type picked at
 * compile time. Each Read tests the kind of the JSON value and reports a mismatch through the
 * LoadContext, which throws, so the lines after a test see only accepted values. Codecs of
 * compound types hand their elements to the element's own codec, while records go by
 * std::type_index to the registry, whose field tables lead back into these codecs. Remap is a
 * separate pass over a finished copy, and MAY_REFERENCE tells callers whether a type needs it.
 */
#pragma once
// The codecs of the plain kinds of field (numbers, text, vectors, lists,
// asset names, polymorphic records). Specialise FieldCodec<M> beside a type
// for a new kind of field; class types without a specialisation are read as
// registered nested records. Scene references live with the scene
// (platform/scene/SceneCodecs.hpp).
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/base/EulerAngles.hpp"
#include "platform/reflect/Asset.hpp"
#include "platform/reflect/CloneMap.hpp"
#include "platform/reflect/FieldCodecFwd.hpp"
#include "platform/reflect/LoadContext.hpp"

namespace Halden {

class TypeRegistry;
struct TypeInfo;

namespace detail {
bool ParseColor(std::string_view text, glm::vec4& out);
// Keyed by std::type_index instead of a template parameter, so this header can do with forward
// declarations of the registry types.
const TypeInfo& NestedType(std::type_index type);
void ReadNested(std::type_index type, void* self, const nlohmann::json& value, LoadContext& ctx);
void RemapNested(std::type_index type, void* self, const CloneMap& map);
bool ParseEnum(std::type_index type, std::string_view text, int& value);
// The result is the address of the base subobject, owned by the caller, or null for a JSON null.
void* CreatePolymorphic(std::type_index base, const nlohmann::json& value, LoadContext& ctx);
// baseSelf must be the object's address as a pointer to its registered base, not to the derived
// type.
void RemapPolymorphic(std::type_index dynamicType, void* baseSelf, const CloneMap& map);

// T has to be a complete class here, because std::is_base_of needs its definition to see the
// bases.
template <class T>
inline constexpr bool IS_ASSET_REF = std::is_base_of_v<Asset, std::remove_const_t<T>>;
}  // namespace detail

template <class M, class Enable>
struct FieldCodec {
    // A pointer names a scene object or an asset; those codecs are
    // specialisations, so a pointer landing here is a type without one.
    static_assert(!std::is_pointer_v<M>,
                  "a pointer field must point at a scene object, a component or an asset; include the "
                  "codecs of its module (platform/scene/SceneCodecs.hpp for scene references)");
    // A registered nested record, read member by member.
    static constexpr bool MAY_REFERENCE = true;
    // M must be registered by the time a value is read. Its members are known only to the registry
    // at run time, so the flag above has to assume that one of them may hold a reference.
    static void Read(M& field, const nlohmann::json& value, LoadContext& ctx) {
        detail::ReadNested(typeid(M), &field, value, ctx);
    }
    static void Remap(M& field, const CloneMap& map) { detail::RemapNested(typeid(M), &field, map); }
};

template <>
struct FieldCodec<bool> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(bool& field, const nlohmann::json& value, LoadContext& ctx) {
        if (!value.is_boolean()) {
            ctx.FailType("a boolean", value);
        }
        field = value.get<bool>();
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(M& field, const nlohmann::json& value, LoadContext& ctx) {
        using Limits = std::numeric_limits<M>;
        if constexpr (std::is_integral_v<M>) {
            // The parser stores a literal with a decimal point as floating point, so 3.0 is
            // refused for an integer field.
            if (!value.is_number_integer()) {
                ctx.FailType("an integer", value);
            }
            // A value out of range would silently wrap.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max())
                    : value.get<std::int64_t>() >= static_cast<std::int64_t>(Limits::lowest()) &&
                          (std::is_unsigned_v<M> ||
                           value.get<std::int64_t>() <= static_cast<std::int64_t>(Limits::max()));
            // The parser keeps non-negative integers as unsigned and negative ones as signed, and
            // each is compared in its own 64-bit type. For a std::int8_t, 200 fails against 127 in
            // the unsigned branch and -129 fails against -128 in the signed one; for an unsigned
            // field the lowest value is 0, so -1 fails.
            if (!fits) {
                ctx.Fail("expected an integer from " + std::to_string(Limits::lowest()) + " to " +
                         std::to_string(Limits::max()) + ", found " + value.dump());
            }
            field = value.get<M>();
        } else {
            // Integers count as numbers too, so 3 is accepted for a float field.
            if (!value.is_number()) {
                ctx.FailType("a number", value);
            }
            // The test below is a negated "<=" so that NaN, which compares false with everything,
            // is refused along with infinities. For a float field 1e39 fails, as the largest float
            // is about 3.4e38.
            const double number = value.get<double>();
            // Narrowing an out-of-range double is undefined.
            if (!(std::abs(number) <= static_cast<double>(Limits::max()))) {
                ctx.Fail("expected a number within the range of its field, found " + value.dump());
            }
            field = static_cast<M>(number);
        }
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(M& field, const nlohmann::json& value, LoadContext& ctx) {
        // A number is taken as the enumerator's value directly and needs no registered names.
        if (value.is_number_integer()) {
            field = static_cast<M>(value.get<int>());
            return;
        }
        int parsed = 0;
        if (!value.is_string()) {
            ctx.FailType("an enumeration name or number", value);
        }
        // This is also false when the enum type itself has no registered names, so that case ends
        // in the same message.
        if (!detail::ParseEnum(typeid(M), value.get<std::string>(), parsed)) {
            ctx.Fail("expected a known enumeration name, found \"" + value.get<std::string>() + "\"");
        }
        field = static_cast<M>(parsed);
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(std::string& field, const nlohmann::json& value, LoadContext& ctx) {
        if (!value.is_string()) {
            ctx.FailType("a string", value);
        }
        field = value.get<std::string>();
    }
};

template <int N>
struct VectorCodec {
    static constexpr bool MAY_REFERENCE = false;
    template <class V>
    static void Read(V& field, const nlohmann::json& value, LoadContext& ctx) {
        // Must be "if constexpr": ParseColor takes a glm::vec4, so the call would not compile for
        // the shorter vectors.
        if constexpr (N == 4) {
            if (value.is_string()) {
                if (!detail::ParseColor(value.get<std::string>(), field)) {
                    ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" +
                             value.get<std::string>() + "\"");
                }
                return;
            }
        }
        // The length must match exactly; for a vec3 both [1, 2] and [1, 2, 3, 4] are refused.
        if (!value.is_array() || value.size() != N) {
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
        }
        for (int i = 0; i < N; ++i) {
            PathScope scope(ctx, static_cast<std::size_t>(i));
            // The component type picks the codec, so 1.5 is accepted in a vec2 but refused in an
            // ivec2.
            FieldCodec<typename V::value_type>::Read(field[i], value[static_cast<std::size_t>(i)], ctx);
        }
    }
};
template <>
struct FieldCodec<glm::vec2> : VectorCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VectorCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VectorCodec<4> {};
template <>
struct FieldCodec<glm::ivec2> : VectorCodec<2> {};

// Rotations are authored as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static constexpr bool MAY_REFERENCE = false;
    static void Read(glm::quat& field, const nlohmann::json& value, LoadContext& ctx) {
        // The angles go into a temporary, so the field keeps its old rotation if any of the three
        // fails to read.
        glm::vec3 euler{0.0f};
        FieldCodec<glm::vec3>::Read(euler, value, ctx);
        field = EulerDegreesToQuat(euler);
    }
};

// A data asset named by its asset name.
template <class T>
struct FieldCodec<T*, std::enable_if_t<detail::IS_ASSET_REF<T>>> {
    // A copied object goes on sharing the asset with its original, so there is nothing to remap.
    static constexpr bool MAY_REFERENCE = false;
    static void Read(T*& field, const nlohmann::json& value, LoadContext& ctx) {
        if (value.is_null()) {
            field = nullptr;
            return;
        }
        if (!value.is_string()) {
            ctx.FailType("an asset name", value);
        }
        const std::string name = value.get<std::string>();
        // The name is resolved at once, not deferred, so the asset must already be available from
        // the context. The cast gives null both for a missing asset and for one of another type,
        // and both end in the failure below.
        auto* asset = dynamic_cast<T*>(ctx.ResolveAsset(typeid(std::remove_const_t<T>), name));
        if (asset == nullptr) {
            ctx.Fail("no asset of the referenced type named \"" + name + "\"");
        }
        field = asset;
    }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static constexpr bool MAY_REFERENCE = FieldCodec<M>::MAY_REFERENCE;
    static void Read(std::vector<M>& field, const nlohmann::json& value, LoadContext& ctx) {
        if (!value.is_array()) {
            ctx.FailType("an array", value);
        }
        // Clearing before resizing gives fresh elements. With resize alone, old records would
        // survive and keep their values for members the file leaves out.
        field.clear();
        field.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            PathScope scope(ctx, i);
            FieldCodec<M>::Read(field[i], value[i], ctx);
        }
    }
    static void Remap(std::vector<M>& field, const CloneMap& map) {
        // Codecs with MAY_REFERENCE false need not have a Remap, so this call must not even be
        // compiled for them.
        if constexpr (FieldCodec<M>::MAY_REFERENCE) {
            for (auto& element : field) {
                FieldCodec<M>::Remap(element, map);
            }
        }
    }
};

// A record of any registered type derived from B, authored as an object with
// a "type" member naming it.
template <class B>
struct FieldCodec<std::unique_ptr<B>> {
    static constexpr bool MAY_REFERENCE = true;
    static void Read(std::unique_ptr<B>& field, const nlohmann::json& value, LoadContext& ctx) {
        // The void pointer was made from a B*, so it must be cast back to exactly B*. The new
        // record is read in full before reset runs, so a failed read leaves the old one in place.
        // B needs a virtual destructor, since unique_ptr deletes through B*.
        field.reset(static_cast<B*>(detail::CreatePolymorphic(typeid(B), value, ctx)));
    }
    static void Remap(std::unique_ptr<B>& field, const CloneMap& map) {
        // An empty pointer is a valid value, and typeid on a dereferenced null pointer would
        // throw. For a filled one typeid gives the derived type, whose fields are the ones to
        // remap.
        if (field != nullptr) {
            detail::RemapPolymorphic(typeid(*field), static_cast<B*>(field.get()), map);
        }
    }
};

}  // namespace Halden
