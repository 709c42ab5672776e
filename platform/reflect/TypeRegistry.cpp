/*
 * Keeps the process-wide table of authored types and uses it to read, validate, remap and describe
 * objects known only by a void pointer and a type. Begin adds a type or opens a checking pass over
 * one already present, AddField then runs once per field, and EndRegistration closes the pass.
 * ReadFields and ReadOverrides call the codec of each member found, which may come back through
 * ReadNested or CreatePolymorphic for inner records, so reading recurses with the data. Types must
 * be registered before values that use them are read.
 */
#include "platform/reflect/TypeRegistry.hpp"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/LoadContext.hpp"

namespace Halden {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

bool EnumInfo::Parse(std::string_view text, int& value) const {
    for (const auto& [n, v] : values) {
        if (n == text) {
            value = v;
            return true;
        }
    }
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on the first call, so registrations that run during static initialisation find it
    // whatever the order of the source files.
    static TypeRegistry registry;
    return registry;
}

TypeInfo* TypeRegistry::Add(TypeInfo info) {
    Check(byName_.find(info.name) == byName_.end(), "TypeRegistry: two types registered under one name");
    // Each TypeInfo has its own heap allocation, so the pointers in both maps, in Registrations
    // and in callers stay valid while types_ grows.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* added = types_.back().get();
    byName_[added->name] = added;
    byType_[added->type] = added;
    return added;
}

detail::Registration TypeRegistry::Begin(std::string_view name, const detail::TypeOps& ops) {
    // A type already present is not replaced. Its name and base are compared now, and the
    // verifying flag makes the later AddField calls compare fields instead of adding them.
    if (TypeInfo* existing = FindMutable(std::type_index(*ops.type))) {
        detail::VerifyRegistration(*existing, name, *ops.base);
        return {existing, true};
    }
    TypeInfo info;
    info.name = std::string(name);
    info.type = *ops.type;
    info.base = *ops.base;
    info.create = ops.create;
    info.clone = ops.clone;
    info.destroy = ops.destroy;
    info.owner = ops.owner;
    return {Add(std::move(info)), false};
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it != byName_.end() ? it->second : nullptr;
}

TypeInfo* TypeRegistry::FindMutable(std::type_index type) {
    auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it != enums_.end() ? &it->second : nullptr;
}

void TypeRegistry::RemapFields(const TypeInfo& info, void* self, const CloneMap& map) const {
    for (const FieldInfo& f : info.fields) {
        // Kinds that cannot hold a reference carry no remap function, so they must be skipped.
        if (f.MayReference()) {
            f.Remap(self, map);
        }
    }
}

void TypeRegistry::ReadFields(const TypeInfo& info, void* self, const nlohmann::json& object,
                              LoadContext& ctx, std::initializer_list<std::string_view> skip) const {
    // A whole object: every required reference must be in the JSON. Other absent fields keep the
    // value they have in self.
    ReadMembers(info, self, object, ctx, skip, true);
}

void TypeRegistry::ReadOverrides(const TypeInfo& info, void* self, const nlohmann::json& object,
                                 LoadContext& ctx, std::initializer_list<std::string_view> skip) const {
    // A partial object laid over existing values: an absent required reference is accepted,
    // because self may already have it.
    ReadMembers(info, self, object, ctx, skip, false);
}

void TypeRegistry::ReadMembers(const TypeInfo& info, void* self, const nlohmann::json& object,
                               LoadContext& ctx, std::initializer_list<std::string_view> skip,
                               bool requireAll) const {
    if (!object.is_object()) {
        ctx.FailType("an object of type " + info.name, object);
    }
    // Members are read in the order the JSON object iterates, not in the order of registration, so
    // a codec must not rely on another field having been read.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(skip.begin(), skip.end(), it.key()) != skip.end()) {
            continue;
        }
        PathScope scope(ctx, it.key());
        const FieldInfo* field = info.FindField(it.key());
        if (field == nullptr) {
            // The known names are listed so that a misspelt key can be corrected from the message
            // alone.
            std::string known;
            for (const FieldInfo& f : info.fields) {
                known += known.empty() ? "" : ", ";
                known += f.name;
            }
            ctx.Fail(
                "unknown field \"" + it.key() + "\" of " + info.name +
                (known.empty() ? std::string(" (it has no authored fields)") : " (known: " + known + ")"));
        }
        field->Read(self, it.value(), ctx);
    }
    for (const FieldInfo& f : info.fields) {
        const bool present = object.contains(f.name);
        // A required field given as null fails in both modes, while an absent one fails only when
        // requireAll is set. So the override {} passes, but {"target": null} fails if target is
        // required.
        if (f.required && (present ? object[f.name].is_null() : requireAll)) {
            ctx.Fail("missing required reference \"" + f.name + "\" of " + info.name);
        }
    }
    // Runs last, when all members given are in place, so it can compare fields with one another.
    // Deferred fix-ups may not have run yet.
    if (info.validate) {
        const std::string problem = info.validate(self);
        if (!problem.empty()) {
            const std::string& owner = ctx.objectName();
            ctx.Fail(info.name + (owner.empty() ? std::string() : " on \"" + owner + "\"") + ": " + problem);
        }
    }
}

namespace detail {

namespace {
[[noreturn]] void FailRegistration(const TypeInfo& info, const std::string& what) {
    Fail("TypeRegistry: " + info.name + " is registered a second time with other fields (" + what +
         "); one registration would be silently ignored");
}
}  // namespace

void VerifyRegistration(const TypeInfo& info, std::string_view name, std::type_index base) {
    if (name != info.name) {
        Fail("TypeRegistry: one type is registered as " + info.name + " and again as " + std::string(name));
    }
    if (base != info.base) {
        FailRegistration(info, "under another base");
    }
}

// Fields are compared by position, so the same fields registered in another order are a mismatch
// as well.
void VerifyField(const TypeInfo& info, std::size_t index, std::string_view name, bool required,
                 std::type_index type) {
    if (index >= info.fields.size()) {
        FailRegistration(info, "field \"" + std::string(name) + "\" is new");
    }
    const FieldInfo& field = info.fields[index];
    if (field.name != name) {
        FailRegistration(info, "field " + std::to_string(index) + " was \"" + field.name + "\", now \"" +
                                   std::string(name) + "\"");
    }
    if (field.required != required || field.type != type) {
        FailRegistration(info, "field \"" + field.name + "\" changed its type or whether it is required");
    }
}

void VerifyFieldCount(const TypeInfo& info, std::size_t count) {
    if (count != info.fields.size()) {
        // The count cannot be larger than the list, since VerifyField has already stopped on any
        // index past its end; it is therefore the index of the first field left out.
        FailRegistration(info, "field \"" + info.fields[count].name + "\" is missing");
    }
}

void AddField(Registration& registration, const char* name, std::size_t offset, const FieldKind& kind,
              bool required) {
    TypeInfo& info = *registration.info;
    if (registration.verifying) {
        // The counter gives the position of this field in the second list and is checked against
        // the total by EndRegistration.
        VerifyField(info, registration.checked++, name, required, *kind.type);
        return;
    }
    // Only the address of kind is kept, so it must outlive the registry entry, as the static
    // FieldKindOf tables do. The offset counts from the derived type while objects arrive as base
    // pointers, which is why the owner conversion is stored beside it.
    info.fields.push_back(FieldInfo{name, required, *kind.type, &kind, info.owner, offset});
}

void EndRegistration(const Registration& registration) {
    // A moved-from TypeBuilder holds an empty registration and its destructor still calls this, so
    // a null info is passed over.
    if (registration.info != nullptr && registration.verifying) {
        VerifyFieldCount(*registration.info, registration.checked);
    }
}

// Writes to out only on success. The two lengths are "#rrggbb" and "#rrggbbaa".
bool ParseColor(std::string_view text, glm::vec4& out) {
    if (text.size() != 7 && text.size() != 9) {
        return false;
    }
    if (text[0] != '#') {
        return false;
    }
    // Alpha stays at 1 when the text has only three pairs.
    float parts[4] = {1, 1, 1, 1};
    // i steps over pairs, with the digits at i + 1 and the result in parts[i / 2]. For "#ff8000"
    // it takes 0, 2 and 4 and reads 255, 128 and 0, giving about (1, 0.502, 0, 1).
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::string byte(text.substr(i + 1, 2));
        char* end = nullptr;
        const long v = std::strtol(byte.c_str(), &end, 16);
        // strtol stops at the first character that is not a hex digit, so a pair such as "1g" ends
        // early and is refused.
        if (end != byte.c_str() + 2) {
            return false;
        }
        parts[i / 2] = static_cast<float>(v) / 255.0f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

const TypeInfo& NestedType(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    // An unregistered record is a mistake in the program rather than in the authored file, so it
    // does not go through the LoadContext.
    Check(info != nullptr, "TypeRegistry: a nested record type used in an authored field is not registered");
    return *info;
}

void ReadNested(std::type_index type, void* self, const nlohmann::json& value, LoadContext& ctx) {
    TypeRegistry::Instance().ReadFields(NestedType(type), self, value, ctx);
}

void RemapNested(std::type_index type, void* self, const CloneMap& map) {
    TypeRegistry::Instance().RemapFields(NestedType(type), self, map);
}

nlohmann::json NestedSchema(std::type_index type) {
    // Refers to the record's schema by name instead of expanding it, so a record that contains a
    // list of its own type does not recurse without end.
    return {{"$ref", NestedType(type).name + ".schema.json"}};
}

nlohmann::json PolymorphicSchema(std::type_index base) {
    nlohmann::json kinds = nlohmann::json::array();
    for (const auto& info : TypeRegistry::Instance().Types()) {
        // Offers the same types that CreatePolymorphic accepts: registered under exactly this base
        // and able to be created.
        if (info->base == base && info->create) {
            kinds.push_back({{"$ref", info->name + ".schema.json"}});
        }
    }
    return {{"anyOf", {{{"type", "null"}}, {{"type", "object"}, {"required", {"type"}}, {"anyOf", kinds}}}}};
}

nlohmann::json EnumSchema(std::type_index type) {
    nlohmann::json names = nlohmann::json::array();
    // With no registered names the list stays empty and only the integer alternative can match.
    if (const EnumInfo* info = TypeRegistry::Instance().FindEnum(type)) {
        for (const auto& [name, value] : info->values) {
            names.push_back(name);
        }
    }
    return {{"anyOf", {{{"enum", names}}, {{"type", "integer"}}}}};
}

nlohmann::json ArraySchema(nlohmann::json items, int count) {
    nlohmann::json schema = {{"type", "array"}, {"items", std::move(items)}};
    // A negative count leaves the length open; a count of 3 demands exactly three items.
    if (count >= 0) {
        schema["minItems"] = count;
        schema["maxItems"] = count;
    }
    return schema;
}

nlohmann::json ReferenceSchema(std::string_view what) {
    return {{"type", nlohmann::json::array({"string", "null"})}, {"description", std::string(what)}};
}

bool ParseEnum(std::type_index type, std::string_view text, int& value) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    return info != nullptr && info->Parse(text, value);
}

void* CreatePolymorphic(std::type_index base, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object() || !value.contains("type") || !value["type"].is_string()) {
        ctx.Fail("expected an object with a \"type\" member naming a registered type");
    }
    const std::string typeName = value["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    // The base must match exactly, because the caller casts the void pointer to that base. A type
    // that is not default constructible has no create function and is refused too.
    if (info == nullptr || info->base != base || !info->create) {
        PathScope scope(ctx, "type");
        ctx.Fail("unknown type \"" + typeName + "\" here");
    }
    void* object = info->create();
    // The registry only knows the base; hand ownership to a guard until read.
    struct Guard {
        const TypeInfo* info;
        void* object;
        ~Guard() {
            if (object != nullptr) {
                info->destroy(object);
            }
        }
    } guard{info, object};
    // "type" only selects the record and is not one of its fields, so without the skip it would be
    // reported as unknown. Any failure in here throws, and the guard then destroys the half-read
    // object.
    TypeRegistry::Instance().ReadFields(*info, object, value, ctx, {"type"});
    // Reading succeeded, so ownership passes to the caller and the guard must let go.
    guard.object = nullptr;
    return object;
}

void RemapPolymorphic(std::type_index dynamicType, void* baseSelf, const CloneMap& map) {
    // A dynamic type that is not registered has no known fields and is left as it is.
    if (const TypeInfo* info = TypeRegistry::Instance().Find(dynamicType)) {
        TypeRegistry::Instance().RemapFields(*info, baseSelf, map);
    }
}

}  // namespace detail
}  // namespace Halden
