#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Halden {

// JSON Schemas (draft 2020-12) of the authored files, made from the type
// registry's field descriptions, so that an editor checks a file as it is
// typed: one `<Type>.schema.json` per registered type (a data asset, an
// engine component, a record), which the files name in their `$schema`
// member, and `scene.schema.json` and `prefab.schema.json` for the scene
// and template files. They say what the loader reads; the loader stays the
// judge of what it cannot say (paths that must exist, asset names).
class SchemaWriter {
public:
    // File name and schema, for every registered type and the two file forms.
    static std::vector<std::pair<std::string, nlohmann::json>> Schemas();
    // Writes them into `folder` (made if missing); empty, or what failed.
    static std::string Write(const std::filesystem::path& folder);
};

}  // namespace Halden
