#pragma once
// Registration of authored types: TypeRegistry::Register and the field
// builder. Included by the sources that register types (with the codecs of
// every kind of field they use), never by headers.
//
// A registration is data: a type's operations and a field's kind are tables
// made once per C++ type and shared by every registration and field that
// uses them, and the calls that add them are not templates, so a field costs
// its name, its offset and a call, not code of its own.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Halden {

namespace detail {
// The one table of a member type's codec (see FieldKind).
template <class M>
struct FieldKindOf {
    static void Read(void* field, const nlohmann::json& value, LoadContext& ctx) {
        FieldCodec<M>::Read(*static_cast<M*>(field), value, ctx);
    }
    static void Remap(void* field, const CloneMap& map) {
        FieldCodec<M>::Remap(*static_cast<M*>(field), map);
    }
    static void Schema(nlohmann::json& out) { out = SchemaOf<M>(); }
    static constexpr FieldKind Make() {
        FieldKind kind{&typeid(M), &Read, nullptr, &Schema};
        if constexpr (FieldCodec<M>::MAY_REFERENCE) {
            kind.remap = &Remap;
        }
        return kind;
    }
    static constexpr FieldKind KIND = Make();
};

// The one table of a registered type's operations (see TypeOps).
template <class T, class Base>
struct TypeOpsOf {
    static void* Create() { return static_cast<Base*>(new T()); }
    static void* Clone(const void* original) {
        return static_cast<Base*>(new T(*static_cast<const T*>(static_cast<const Base*>(original))));
    }
    static void Destroy(void* object) { delete static_cast<T*>(static_cast<Base*>(object)); }
    static void* Owner(void* base) { return static_cast<T*>(static_cast<Base*>(base)); }
    static constexpr TypeOps Make() {
        TypeOps ops{&typeid(T), &typeid(Base), nullptr, nullptr, &Destroy, &Owner};
        if constexpr (std::is_default_constructible_v<T>) {
            ops.create = &Create;
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            ops.clone = &Clone;
        }
        return ops;
    }
    static constexpr TypeOps OPS = Make();
};

// Where a data member lies in its object. A data member pointer holds that
// offset (the Itanium C++ ABI, which every compiler we build with follows).
template <class T, class M>
std::size_t MemberOffset(M T::*member) {
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a data member pointer is an offset");
    std::ptrdiff_t offset = 0;
    std::memcpy(&offset, &member, sizeof offset);
    return static_cast<std::size_t>(offset);
}
}  // namespace detail

// Adds fields to a registration. When the type was registered before, the
// calls are compared with the fields it has: the same list again is
// harmless, any other list (a field more, less, renamed, retyped or made
// required) stops the program naming the type, since one of the two lists
// would be silently ignored.
template <class T, class Base>
class TypeBuilder {
public:
    explicit TypeBuilder(detail::Registration registration) : registration_(registration) {}
    TypeBuilder(TypeBuilder&& other) noexcept
        : registration_(std::exchange(other.registration_, detail::Registration{})) {}
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;
    TypeBuilder& operator=(TypeBuilder&&) = delete;
    ~TypeBuilder() { detail::EndRegistration(registration_); }

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        detail::AddField(registration_, name, detail::MemberOffset(member), detail::FieldKindOf<M>::KIND,
                         false);
        return *this;
    }
    // A reference that the authored file must set.
    template <class M>
    TypeBuilder& Required(const char* name, M T::*member) {
        detail::AddField(registration_, name, detail::MemberOffset(member), detail::FieldKindOf<M>::KIND,
                         true);
        return *this;
    }
    // `check(object, ctx)` runs after the file's references are resolved and
    // fails the load (ctx.Fail) when the object cannot work as authored.
    template <class F>
    TypeBuilder& Check(F check) {
        if (registration_.info != nullptr && !registration_.verifying) {
            registration_.info->check = [check](const void* self, LoadContext& ctx) {
                check(*static_cast<const T*>(static_cast<const Base*>(self)), ctx);
            };
        }
        return *this;
    }
    // `check` answers what is wrong with a just-read object's own values, or
    // nothing. Only the last check registered for a type is kept.
    TypeBuilder& Validate(std::function<std::string(const T&)> check) {
        if (registration_.info != nullptr && !registration_.verifying) {
            registration_.info->validate = [check = std::move(check)](const void* self) {
                return check(*static_cast<const T*>(static_cast<const Base*>(self)));
            };
        }
        return *this;
    }

private:
    detail::Registration registration_;
};

template <class T, class Base>
TypeBuilder<T, Base> TypeRegistry::Register(std::string_view name) {
    static_assert(std::is_base_of_v<Base, T>, "a type is registered under one of its bases");
    return TypeBuilder<T, Base>(Begin(name, detail::TypeOpsOf<T, Base>::OPS));
}

}  // namespace Halden
