#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Fwd.hpp"

namespace Halden {

class AssetStore;

// Builds scenes from scenes/<name>.scene.json under the asset root.
//
// Scene file: {"objects": [<object>, ...]}, the root objects in order.
// Template file (prefabs/<name>.prefab.json): one <object>, its root; the
//   root's "name" defaults to the template's name.
// Data asset file (data/<name>.asset.json):
//   {"type": "<registered asset type>", "name"?: "<file name>", ...fields};
//   the asset's name is the file's name ("name", if written, must match).
// <object>: see ObjectReader.hpp (name, active, position, rotation in Euler
//   degrees, scale, components, children; or a template instance
//   {"prefab": "<template>", ...overrides}).
// Field values: numbers, booleans, strings, enumeration names, [x, y, z]
//   vectors, colours "#rrggbb" or "#rrggbbaa", nested records as objects,
//   records of a registered subtype as {"type": ..., ...fields}, callback
//   lists as [{"target": path, "operation": name, "argument": text}].
// References:
//   a data asset      its name: "HarvestStat"
//   a scene object, its transform or one of its components, by path:
//     in a scene      from a root: "Game/Crop_Parent" (root "Game", child
//                     "Crop_Parent"); the first object of a name wins
//     in a template   from the template root: "." is the root,
//                     "Body/Wheel_L" a descendant
//     a template      "prefab:Crop", or an object in it "prefab:Crop/Body",
//                     from any file; data assets can only name these
//   null or absent    no reference, unless the field requires one.
// Names of scenes, templates and assets are plain file names.
//
// Any fault fails the whole load with one LoadError naming the file, the
// JSON path and what was expected; nothing is left half-built.
class SceneLoader {
public:
    explicit SceneLoader(AssetStore& store);

    // The scene's root objects, built and resolved but in no scene yet, so
    // no behaviour has woken. Throws LoadError.
    std::vector<std::unique_ptr<SceneObject>> BuildObjects(std::string_view name);

    // A new scene named `name` with those objects. It becomes the current
    // scene before its behaviours wake; the previous one is the caller's to
    // destroy. Throws LoadError, leaving the current scene as it was.
    std::unique_ptr<Scene> Load(std::string_view name);

private:
    AssetStore& store_;
};

}  // namespace Halden
