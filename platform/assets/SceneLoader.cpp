/*
 * Builds a scene's root objects from the JSON the store keeps, then hands them to a new Scene.
 * BuildObjects does all the reading and resolving on detached objects, so a faulty file throws
 * before Load has created a scene or changed the current one. Object paths are resolved against
 * the list of roots that BuildObjects fills, which the file context sees by reference.
 */
#include "platform/assets/SceneLoader.hpp"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetStore.hpp"
#include "platform/assets/FileContext.hpp"
#include "platform/assets/ObjectReader.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {

// Paths in a scene start at a root object's name.
class SceneFileContext : public FileContext {
public:
    SceneFileContext(std::string file, AssetStore& store,
                     const std::vector<std::unique_ptr<SceneObject>>& roots)
        : FileContext(std::move(file), store), roots_(roots) {}

protected:
    SceneObject* ResolveLocal(std::string_view path) override {
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        // Root names may repeat: if the first "Cart" has no "Wheel", "Cart/Wheel" is still looked
        // for under the next "Cart". A bare "Cart" gives the first one.
        for (const auto& root : roots_) {
            if (root->name() != rootName) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root.get();
            }
            if (Transform* found = root->transform().Find(path.substr(slash + 1))) {
                return found->sceneObject();
            }
        }
        return nullptr;
    }

private:
    // Refers to the caller's list, which is still empty when the context is made; the list must
    // outlive the context.
    const std::vector<std::unique_ptr<SceneObject>>& roots_;
};

}  // namespace

SceneLoader::SceneLoader(AssetStore& store) : store_(store) {}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::BuildObjects(std::string_view name) {
    // Tested before the name becomes part of a path. No scene file is known yet, so the error
    // names the scenes folder.
    if (!AssetStore::IsPlainName(name)) {
        throw LoadError((store_.root() / "scenes").generic_string(), "",
                        "refused the scene name \"" + std::string(name) +
                            "\": names are plain file names (no folders, \"..\" or leading dot)");
    }
    const std::filesystem::path path = store_.ScenePath(name);
    const nlohmann::json& json = store_.SceneJson(name);
    std::vector<std::unique_ptr<SceneObject>> roots;
    SceneFileContext ctx(path.generic_string(), store_, roots);
    if (!json.is_object()) {
        ctx.FailType("a scene {\"objects\": [...]}", json);
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "objects") {
            PathScope scope(ctx, it.key());
            ctx.Fail("unknown member \"" + it.key() + "\" of a scene (known: objects)");
        }
    }
    if (!json.contains("objects")) {
        ctx.Fail("missing \"objects\" of a scene");
    }
    {
        PathScope scope(ctx, "objects");
        const nlohmann::json& objects = json["objects"];
        if (!objects.is_array()) {
            ctx.FailType("an array of scene objects", objects);
        }
        ObjectReader reader(ctx);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            PathScope element(ctx, i);
            roots.push_back(reader.Read(objects[i]));
        }
    }
    // Runs only when every root is in the list, because the first object may refer to the last.
    // Earlier, ResolveLocal would miss roots not yet read.
    ctx.RunDeferred();
    return roots;
}

std::unique_ptr<Scene> SceneLoader::Load(std::string_view name) {
    std::vector<std::unique_ptr<SceneObject>> roots = BuildObjects(name);
    auto scene = std::make_unique<Scene>(std::string(name));
    // The scene is made current before it adopts the roots. SetCurrent gets a plain pointer, while
    // ownership goes to the caller with the returned unique_ptr.
    Scene::SetCurrent(scene.get());
    scene->AdoptRoots(std::move(roots));
    return scene;
}

}  // namespace Halden
