#pragma once
// Registration of authored types: TypeRegistry::Register and the field
// builder. Included by the sources that register types (with the codecs of
// every kind of field they use), never by headers.
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Halden {

// Adds fields to a registration. When the type was registered before, the
// calls are compared with the fields it has: the same list again is
// harmless, any other list (a field more, less, renamed, retyped or made
// required) stops the program naming the type, since one of the two lists
// would be silently ignored.
template <class T, class Base>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo* info, bool verifying) : info_(info), verifying_(verifying) {}
    TypeBuilder(TypeBuilder&& other) noexcept
        : info_(std::exchange(other.info_, nullptr)),
          verifying_(other.verifying_),
          checked_(other.checked_) {}
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;
    TypeBuilder& operator=(TypeBuilder&&) = delete;
    ~TypeBuilder() {
        if (info_ != nullptr && verifying_) {
            detail::VerifyFieldCount(*info_, checked_);
        }
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        return Add(std::move(name), member, false);
    }
    // A reference that the authored file must set.
    template <class M>
    TypeBuilder& Required(std::string name, M T::*member) {
        return Add(std::move(name), member, true);
    }
    // `check(object, ctx)` runs after the file's references are resolved and
    // fails the load (ctx.Fail) when the object cannot work as authored.
    template <class F>
    TypeBuilder& Check(F check) {
        if (info_ != nullptr && !verifying_) {
            info_->check = [check](const void* self, LoadContext& ctx) {
                check(*static_cast<const T*>(static_cast<const Base*>(self)), ctx);
            };
        }
        return *this;
    }
    // `check` answers what is wrong with a just-read object's own values, or
    // nothing. Only the last check registered for a type is kept.
    TypeBuilder& Validate(std::function<std::string(const T&)> check) {
        if (info_ != nullptr && !verifying_) {
            info_->validate = [check = std::move(check)](const void* self) {
                return check(*static_cast<const T*>(static_cast<const Base*>(self)));
            };
        }
        return *this;
    }

private:
    static T* Self(void* base) { return static_cast<T*>(static_cast<Base*>(base)); }

    template <class M>
    TypeBuilder& Add(std::string name, M T::*member, bool required) {
        if (verifying_) {
            detail::VerifyField(*info_, checked_++, name, required, typeid(M));
            return *this;
        }
        FieldInfo field;
        field.name = std::move(name);
        field.required = required;
        field.type = typeid(M);
        field.read = [member](void* self, const nlohmann::json& value, LoadContext& ctx) {
            FieldCodec<M>::Read(Self(self)->*member, value, ctx);
        };
        if constexpr (FieldCodec<M>::MAY_REFERENCE) {
            field.remap = [member](void* self, const CloneMap& map) {
                FieldCodec<M>::Remap(Self(self)->*member, map);
            };
        }
        info_->fields.push_back(std::move(field));
        return *this;
    }

    TypeInfo* info_;
    bool verifying_;
    std::size_t checked_ = 0;  // fields compared so far, when verifying
};

template <class T, class Base>
TypeBuilder<T, Base> TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T>, "a type is registered under one of its bases");
    if (TypeInfo* existing = FindMutable(std::type_index(typeid(T)))) {
        detail::VerifyRegistration(*existing, name, typeid(Base));
        return TypeBuilder<T, Base>(existing, true);
    }
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.base = typeid(Base);
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] { return static_cast<void*>(static_cast<Base*>(new T())); };
    }
    info.destroy = [](void* object) { delete static_cast<T*>(static_cast<Base*>(object)); };
    if constexpr (std::is_copy_constructible_v<T>) {
        info.clone = [](const void* original) {
            const T& source = *static_cast<const T*>(static_cast<const Base*>(original));
            return static_cast<void*>(static_cast<Base*>(new T(source)));
        };
    }
    return TypeBuilder<T, Base>(Add(std::move(info)), false);
}

}  // namespace Halden
