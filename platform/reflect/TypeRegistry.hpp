#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Check.hpp"

namespace Halden {

class LoadContext;
class CloneMap;

// How one kind of field (one member type) is read, rewired after a template
// copy and described: one table per member type, shared by every field of
// that type, so a field is data and not code of its own.
struct FieldKind {
    const std::type_info* type;  // the member's type
    void (*read)(void* field, const nlohmann::json& value, LoadContext& ctx);
    void (*remap)(void* field, const CloneMap& map);  // null: the kind holds no references
    // Writes the JSON Schema of what the field accepts (its codec's; an
    // empty schema where the codec has a form of its own).
    void (*schema)(nlohmann::json& out);
};

// One authored field of a registered type. `self` always points at the
// registered base sub-object (see TypeInfo::base).
struct FieldInfo {
    std::string name;
    bool required = false;                // a reference the file must set
    std::type_index type = typeid(void);  // the member's type
    const FieldKind* kind = nullptr;
    void* (*owner)(void* self) = nullptr;  // the registered type's object from its base
    std::size_t offset = 0;                // of the member in that object

    void* Member(void* self) const { return static_cast<char*>(owner(self)) + offset; }
    void Read(void* self, const nlohmann::json& value, LoadContext& ctx) const {
        kind->read(Member(self), value, ctx);
    }
    bool MayReference() const { return kind->remap != nullptr; }
    void Remap(void* self, const CloneMap& map) const { kind->remap(Member(self), map); }
    void Schema(nlohmann::json& out) const { kind->schema(out); }
};

// What the loaders and the template copy know about a type: its authored
// name, how to make and copy one, and its authored fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // The polymorphic base objects of this type are handled through
    // (Component, a record interface, Asset), or the type itself.
    std::type_index base = typeid(void);
    void* (*create)() = nullptr;                     // a new default object, as a base pointer
    void* (*clone)(const void* original) = nullptr;  // a copy, base pointer in and out
    void (*destroy)(void* object) = nullptr;         // deletes an object made by create or clone
    void* (*owner)(void* base) = nullptr;            // the object itself from its base sub-object
    std::vector<FieldInfo> fields;
    // Checks what the fields say once the whole file is built and its
    // references are resolved (a reference that names the wrong kind of
    // object, a path to no child): fails the load through the context.
    std::function<void(const void* self, LoadContext& ctx)> check;
    // Checks the object's own values as soon as its fields are read (no
    // references needed): a non-empty answer is the authoring fault, reported
    // as a load error naming the object.
    std::function<std::string(const void* self)> validate;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    bool Parse(std::string_view text, int& value) const;
};

template <class T, class Base>
class TypeBuilder;

namespace detail {
// A second registration of `info`'s type must repeat the first one exactly.
void VerifyRegistration(const TypeInfo& info, std::string_view name, std::type_index base);
void VerifyField(const TypeInfo& info, std::size_t index, std::string_view name, bool required,
                 std::type_index type);
void VerifyFieldCount(const TypeInfo& info, std::size_t count);

// How a registered type's objects are made, copied and deleted, as base
// pointers, and how its own object is found from its base sub-object.
struct TypeOps {
    const std::type_info* type;
    const std::type_info* base;
    void* (*create)();                     // null: not default-constructible
    void* (*clone)(const void* original);  // null: not copyable
    void (*destroy)(void* object);
    void* (*owner)(void* base);
};

// A registration in progress: the type's record and, when the type was
// registered before, how many of its fields were compared so far.
struct Registration {
    TypeInfo* info = nullptr;
    bool verifying = false;
    std::size_t checked = 0;
};
// Adds a field to the registration, or compares it with the field it had.
void AddField(Registration& registration, const char* name, std::size_t offset, const FieldKind& kind,
              bool required);
// A registration that compared fields must have compared all of them.
void EndRegistration(const Registration& registration);
}  // namespace detail

// The one registry of authored types: engine components, entity records,
// data assets and plain nested records. Registration is explicit (each
// module has a Register... function) and goes through TypeBuilder.hpp, which
// brings the codecs and the JSON library; this header stays light for the
// headers that only look types up. Registering a type again with the same
// fields is harmless; with other fields it is a programming error.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Defined in TypeBuilder.hpp.
    template <class T, class Base = T>
    TypeBuilder<T, Base> Register(std::string_view name);

    template <class E>
    void RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
        enums_.try_emplace(std::type_index(typeid(E)), EnumInfo{std::move(name), std::move(values)});
    }

    const TypeInfo* Find(std::string_view name) const;
    // Every registered type, in registration order.
    const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return types_; }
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
    detail::Registration Begin(std::string_view name, const detail::TypeOps& ops);
    TypeInfo* Add(TypeInfo info);
    TypeInfo* FindMutable(std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace Halden
