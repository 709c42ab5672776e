/*
 * Builds JSON Schema documents from the type registry and writes them to a folder. Each registered
 * type yields one schema from its field descriptions, and the scene and template forms follow,
 * each with its own copy of the shared object and component definitions. The component definition
 * refers to the per-type schemas by file name, so the files belong side by side in one folder. The
 * registry is read at the time of the call, so a type registered later is absent from the result.
 */
#include "platform/assets/SchemaWriter.hpp"

#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/base/FileBytes.hpp"
#include "platform/reflect/Asset.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/Component.hpp"

namespace Halden {
namespace {

constexpr const char* DRAFT = "https://json-schema.org/draft/2020-12/schema";

// Unlisted members are refused by additionalProperties, so whatever a file of this type may
// contain has to be entered in properties here.
nlohmann::json TypeSchema(const TypeInfo& info) {
    nlohmann::json properties = nlohmann::json::object();
    nlohmann::json required = nlohmann::json::array();
    const bool asset = info.base == std::type_index(typeid(Asset));
    // Components, assets and polymorphic records name their type.
    if (info.base != info.type) {
        properties["type"] = {{"const", info.name}};
        required.push_back("type");
    }
    // Without these two entries an asset file that states its name or its schema would be marked
    // as faulty. They stay optional, as neither goes into required.
    if (asset) {
        properties["name"] = {{"type", "string"}};
        properties["$schema"] = {{"type", "string"}};
    }
    // The field fills in its own schema. It is entered after the fixed members, so a field
    // registered under one of their names would replace that entry.
    for (const FieldInfo& field : info.fields) {
        nlohmann::json schema = nlohmann::json::object();
        field.Schema(schema);
        properties[field.name] = std::move(schema);
        if (field.required) {
            required.push_back(field.name);
        }
    }
    nlohmann::json schema = {
        {"$schema", DRAFT}, {"$id", info.name + ".schema.json"},   {"title", info.name},
        {"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
    if (!required.empty()) {
        schema["required"] = std::move(required);
    }
    return schema;
}

// A component entry: its "type" picks the component's own schema.
nlohmann::json ComponentSchema() {
    nlohmann::json names = nlohmann::json::array();
    nlohmann::json cases = nlohmann::json::array();
    for (const auto& info : TypeRegistry::Instance().Types()) {
        if (info->base == std::type_index(typeid(Component))) {
            names.push_back(info->name);
            // A case whose "if" does not match imposes nothing, so an entry is held to the one
            // schema its type names. The reference is relative and resolves against the $id of the
            // enclosing file to a sibling schema.
            cases.push_back({{"if", {{"properties", {{"type", {{"const", info->name}}}}}}},
                             {"then", {{"$ref", info->name + ".schema.json"}}}});
        }
    }
    return {{"type", "object"},
            {"required", {"type"}},
            {"properties", {{"type", {{"enum", std::move(names)}}}}},
            {"allOf", std::move(cases)}};
}

// A scene object or template instance, as the object reader takes it.
nlohmann::json ObjectSchema() {
    const nlohmann::json vec3 = {
        {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
    // An override changes some fields of a component in the copy.
    const nlohmann::json override = {
        {"type", "object"},
        {"required", {"type"}},
        {"properties", {{"path", {{"type", "string"}}}, {"type", {{"type", "string"}}}}}};
    // No member is required, because one shape serves both plain objects and template instances.
    // The children refer back to the object definition, so nesting has no set depth. Both
    // references resolve only in a document that has these definitions under $defs, as FileSchema
    // provides.
    return {{"type", "object"},
            {"properties",
             {{"name", {{"type", "string"}}},
              {"active", {{"type", "boolean"}}},
              {"position", vec3},
              {"rotation", vec3},
              {"scale", vec3},
              {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/component"}}}}},
              {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}},
              {"prefab", {{"type", "string"}}},
              {"overrides", {{"type", "array"}, {"items", override}}}}},
            {"additionalProperties", false}};
}

nlohmann::json FileSchema(const std::string& id, bool scene) {
    nlohmann::json schema = {{"$schema", DRAFT},
                             {"$id", id},
                             {"title", scene ? "scene" : "template"},
                             {"$defs", {{"object", ObjectSchema()}, {"component", ComponentSchema()}}}};
    if (scene) {
        schema["type"] = "object";
        schema["properties"] = {{"$schema", {{"type", "string"}}},
                                {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}};
        schema["required"] = {"objects"};
        schema["additionalProperties"] = false;
    } else {
        // The template root is one object, which may name its schema.
        schema["allOf"] = {{{"$ref", "#/$defs/object"}}};
        // The entry goes into the definition itself, since additionalProperties there sees only
        // its own properties and would refuse a $schema declared beside allOf. Child objects share
        // the definition and so accept the member too.
        schema["$defs"]["object"]["properties"]["$schema"] = {{"type", "string"}};
    }
    return schema;
}

}  // namespace

std::vector<std::pair<std::string, nlohmann::json>> SchemaWriter::Schemas() {
    std::vector<std::pair<std::string, nlohmann::json>> schemas;
    for (const auto& info : TypeRegistry::Instance().Types()) {
        schemas.emplace_back(info->name + ".schema.json", TypeSchema(*info));
    }
    schemas.emplace_back("scene.schema.json", FileSchema("scene.schema.json", true));
    schemas.emplace_back("prefab.schema.json", FileSchema("prefab.schema.json", false));
    return schemas;
}

// Stops at the first failure and returns its message; files written before it stay in the folder.
std::string SchemaWriter::Write(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error here, so a repeated run simply goes on to the
    // files.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot make the folder " + folder.string() + ": " + error.message();
    }
    for (const auto& [file, schema] : Schemas()) {
        const std::filesystem::path path = folder / file;
        if (!FileBytes::Write(path, schema.dump(2) + '\n')) {
            return "cannot write " + path.string();
        }
    }
    return "";
}

}  // namespace Halden
