#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Check.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {

class LoadContext;

// One authored field of a registered type. `self` always points at the
// registered base sub-object (see TypeInfo::base).
struct FieldInfo {
    std::string name;
    bool required = false;  // a reference the file must set
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<void(void* self, const CloneMap& map)> remap;  // empty: the field holds no references
};

// What the loaders and the template copy know about a type: its authored
// name, how to make and copy one, and its authored fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // The polymorphic base objects of this type are handled through
    // (Component, a record interface, Asset), or the type itself.
    std::type_index base = typeid(void);
    std::function<void*()> create;            // a new default object, as a base pointer
    std::function<void*(const void*)> clone;  // a copy, base pointer in and out
    std::function<void(void*)> destroy;       // deletes an object made by create or clone
    std::vector<FieldInfo> fields;
    // Checks what the fields say once the whole file is built and its
    // references are resolved (a reference that names the wrong kind of
    // object, a path to no child): fails the load through the context.
    std::function<void(const void* self, LoadContext& ctx)> check;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    bool Parse(std::string_view text, int& value) const;
};

template <class T, class Base>
class TypeBuilder;

// The one registry of authored types: engine components, entity records,
// data assets and plain nested records. Registration is explicit (each
// module has a Register... function); it is idempotent.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T, class Base = T>
    TypeBuilder<T, Base> Register(std::string name);

    template <class E>
    void RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
        enums_.try_emplace(std::type_index(typeid(E)), EnumInfo{std::move(name), std::move(values)});
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    template <class T>
    const TypeInfo& Get() const {
        const TypeInfo* info = Find(std::type_index(typeid(T)));
        Check(info != nullptr, "TypeRegistry: type is not registered");
        return *info;
    }

    // A new object of the named type if it is registered with base `Base`.
    template <class Base>
    std::unique_ptr<Base> Create(std::string_view name) const {
        const TypeInfo* info = Find(name);
        if (info == nullptr || info->base != std::type_index(typeid(Base))) {
            return nullptr;
        }
        return std::unique_ptr<Base>(static_cast<Base*>(info->create()));
    }
    // A copy of a polymorphic object through its dynamic type; an
    // unregistered type is a programming error.
    template <class Base>
    std::unique_ptr<Base> Clone(const Base& original) const {
        const TypeInfo* info = Find(std::type_index(typeid(original)));
        Check(info != nullptr && info->base == std::type_index(typeid(Base)),
              "TypeRegistry::Clone: the object's type is not registered under this base");
        return std::unique_ptr<Base>(static_cast<Base*>(info->clone(&original)));
    }
    // Points the references of a copy that lie in the copied subtree at the
    // copies. Types that are not registered hold no authored references.
    template <class Base>
    void RemapReferences(Base& copy, const CloneMap& map) const {
        if (const TypeInfo* info = Find(std::type_index(typeid(copy)))) {
            RemapFields(*info, &copy, map);
        }
    }
    void RemapFields(const TypeInfo& info, void* self, const CloneMap& map) const;

    // Reads a JSON object's members into `self` by the type's fields: an
    // unknown member or a missing required reference fails the load.
    // Members named in `skip` are left to the caller.
    void ReadFields(const TypeInfo& info, void* self, const nlohmann::json& object, LoadContext& ctx,
                    std::initializer_list<std::string_view> skip = {}) const;
    // The same for an object that was read before (a template copy): only the
    // members present change, and a required reference may not be cleared.
    void ReadOverrides(const TypeInfo& info, void* self, const nlohmann::json& object, LoadContext& ctx,
                       std::initializer_list<std::string_view> skip = {}) const;

private:
    void ReadMembers(const TypeInfo& info, void* self, const nlohmann::json& object, LoadContext& ctx,
                     std::initializer_list<std::string_view> skip, bool requireAll) const;
    template <class T, class Base>
    friend class TypeBuilder;
    TypeInfo* Add(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace Halden

#include "platform/reflect/FieldCodec.hpp"

namespace Halden {

// Adds fields to a registration. When the type was registered before, every
// call does nothing, so registering twice is harmless.
template <class T, class Base>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo* info) : info_(info) {}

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
        if (info_ != nullptr) {
            info_->check = [check](const void* self, LoadContext& ctx) {
                check(*static_cast<const T*>(static_cast<const Base*>(self)), ctx);
            };
        }
        return *this;
    }

private:
    static T* Self(void* base) { return static_cast<T*>(static_cast<Base*>(base)); }

    template <class M>
    TypeBuilder& Add(std::string name, M T::*member, bool required) {
        if (info_ == nullptr) {
            return *this;
        }
        FieldInfo field;
        field.name = std::move(name);
        field.required = required;
        field.read = [member](void* self, const nlohmann::json& value, LoadContext& ctx) {
            FieldCodec<M>::Read(Self(self)->*member, value, ctx);
        };
        if constexpr (FieldCodec<M>::kMayReference) {
            field.remap = [member](void* self, const CloneMap& map) {
                FieldCodec<M>::Remap(Self(self)->*member, map);
            };
        }
        info_->fields.push_back(std::move(field));
        return *this;
    }

    TypeInfo* info_;
};

template <class T, class Base>
TypeBuilder<T, Base> TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T>, "a type is registered under one of its bases");
    if (Find(std::type_index(typeid(T))) != nullptr) {
        return TypeBuilder<T, Base>(nullptr);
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
    return TypeBuilder<T, Base>(Add(std::move(info)));
}

}  // namespace Halden
