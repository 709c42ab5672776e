#pragma once
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/scene/SceneLoadContext.hpp"

namespace Halden {

class AssetStore;

// Reading one authored file of the asset store. Data assets are named by
// their plain name and come from the store; a path starting "prefab:" names
// a template of the store ("prefab:Crop" or "prefab:Crop/Body"); any other
// path is resolved by the kind of file (see ResolveLocal).
class FileContext : public SceneLoadContext {
public:
    static constexpr std::string_view TEMPLATE_PREFIX = "prefab:";

    FileContext(std::string file, AssetStore& store) : SceneLoadContext(std::move(file)), store_(store) {}

    AssetStore& store() const { return store_; }

    SceneObject* ResolveObject(std::string_view path) final;
    Asset* ResolveAsset(std::type_index type, std::string_view name) final;

    // Fails the load unless `name` is a plain file name (no folders, no "..").
    void CheckPlainName(std::string_view name, std::string_view what) const;

protected:
    // An object of this file by its path; nullptr when there is none. May
    // fail the load itself when such paths make no sense in this file.
    virtual SceneObject* ResolveLocal(std::string_view path) = 0;

private:
    AssetStore& store_;
};

}  // namespace Halden
