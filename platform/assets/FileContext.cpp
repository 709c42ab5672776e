/*
 * Turns the references written in an authored file into live objects and assets. Template paths
 * and asset names go to the shared store, whose lookups may read further files; other paths go to
 * the subclass through ResolveLocal. A bad or unknown name fails the load, while a template
 * without an object at the given subpath yields nullptr.
 */
#include "platform/assets/FileContext.hpp"

#include "platform/assets/AssetStore.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {

SceneObject* FileContext::ResolveObject(std::string_view path) {
    if (!path.starts_with(TEMPLATE_PREFIX)) {
        return ResolveLocal(path);
    }
    path.remove_prefix(TEMPLATE_PREFIX.size());
    // For "prefab:Crop/Body" the name is "Crop" and "Body" is searched below its root. Without a
    // slash the position is npos, so substr takes the whole rest.
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    CheckPlainName(name, "template name");
    // Asked before FindTemplate, which does not find such a template, so the message would wrongly
    // blame a missing file.
    if (store_.IsTemplateLoading(name)) {
        // Only happens while a copy is being made inside that template.
        Fail("template \"" + std::string(name) +
             "\" is referred to while it is still being read: it contains an instance of a template that "
             "refers "
             "back to it");
    }
    SceneObject* root = store_.FindTemplate(name);
    if (root == nullptr) {
        Fail("unknown template \"" + std::string(name) + "\" (no file " +
             store_.TemplatePath(name).generic_string() + ")");
    }
    if (slash == std::string_view::npos) {
        return root;
    }
    Transform* found = root->transform().Find(path.substr(slash + 1));
    return found != nullptr ? found->sceneObject() : nullptr;
}

Asset* FileContext::ResolveAsset(std::type_index type, std::string_view name) {
    (void)type;  // the field's codec checks the type of what it gets
    CheckPlainName(name, "asset name");
    Asset* asset = store_.FindAsset(name);
    if (asset == nullptr) {
        Fail("no data asset named \"" + std::string(name) + "\" (no file " +
             store_.AssetPath(name).generic_string() + ")");
    }
    return asset;
}

void FileContext::CheckPlainName(std::string_view name, std::string_view what) const {
    if (!AssetStore::IsPlainName(name)) {
        Fail("expected a plain " + std::string(what) + " (no folders, \"..\" or leading dot), found \"" +
             std::string(name) + "\"");
    }
}

}  // namespace Halden
