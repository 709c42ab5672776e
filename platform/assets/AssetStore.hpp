#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/reflect/Asset.hpp"
#include "platform/scene/Fwd.hpp"

namespace Halden {

class AssetRequest;
class FileContext;

// The process-wide store of authored content under one root folder:
//   data/<name>.asset.json     data assets, loaded at first use by name
//   prefabs/<name>.prefab.json templates, loaded at first use by name and
//                              kept detached, outside any scene
//   scenes/<name>.scene.json   scenes (read by SceneLoader, not kept)
// File formats and the reference grammar: SceneLoader.hpp. Everything loaded
// stays for the life of the store and is shared by every scene. Names are
// plain file names; anything that could leave the folder is refused.
//
// A load that fails throws LoadError and leaves the store as it was: every
// file it pulled in is dropped again. Files may refer to each other in
// cycles (a crop template naming its crop kind, which names the template);
// references are only resolved once every file of one request is read.
class AssetStore {
public:
    // Root: the path given to Configure, else $PLOMA_ASSETS, else "assets".
    static AssetStore& Instance();
    // Only before the first Instance().
    static void Configure(std::filesystem::path root);

    explicit AssetStore(std::filesystem::path root);
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;
    ~AssetStore();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path ScenePath(std::string_view name) const;
    std::filesystem::path TemplatePath(std::string_view name) const;
    std::filesystem::path AssetPath(std::string_view name) const;
    // A scene's file, parsed: read once and kept while the file stays as it
    // was (its size and time), since reading it is half a level change.
    const nlohmann::json& SceneJson(std::string_view name);

    // Not empty, no path separators or ':', no "..", no leading '.', no
    // control characters.
    static bool IsPlainName(std::string_view name);

    // The data asset `name`; nullptr when it has no file. A bad name or a
    // faulty file throws LoadError.
    Asset* FindAsset(std::string_view name);
    // The same, nullptr also when the asset is of another type.
    template <class T>
    T* Find(std::string_view name) {
        return dynamic_cast<T*>(FindAsset(name));
    }

    // The root of template `name`; nullptr when it has no file. A bad name or
    // a faulty file throws LoadError. Copy it with Scene::Instantiate.
    SceneObject* FindTemplate(std::string_view name);
    // The same for a copy made while loading another file: the template's own
    // references are resolved first, so that the copy is complete.
    const SceneObject* FindTemplateToCopy(std::string_view name);
    // True while the template's own file is being read (only during a load);
    // it is then neither found nor copied.
    bool IsTemplateLoading(std::string_view name) const;

    // Loads a data asset on a later frame: the request completes at the next
    // CompletePendingLoads, or at once when its asset is taken.
    std::unique_ptr<AssetRequest> LoadAsync(std::string name);
    // Called once per frame by the frame loop.
    void CompletePendingLoads();

private:
    friend class AssetRequest;

    struct Unresolved {
        std::string templateName;  // empty for a data asset
        std::unique_ptr<FileContext> context;
    };
    struct JournalEntry {
        bool isTemplate;
        std::string name;
    };

    template <class F>
    auto InTransaction(F&& load) -> decltype(load());
    Asset* LoadAsset(const std::string& name);
    SceneObject* LoadTemplate(const std::string& name);
    void ResolveTemplateNow(const std::string& name);
    void ResolveAll();
    void Rollback();
    void RefuseBadName(std::string_view name, const std::filesystem::path& folder) const;
    void Forget(AssetRequest* request);

    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<SceneObject>> templates_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    struct ParsedScene {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        std::unique_ptr<nlohmann::json> json;
    };
    std::unordered_map<std::string, ParsedScene> scenes_;
    // Per request: templates being read, files whose references wait, and
    // what was added (dropped again if the request fails).
    std::unordered_set<std::string> reading_;
    std::vector<Unresolved> unresolved_;
    std::vector<JournalEntry> journal_;
    int depth_ = 0;
    std::vector<AssetRequest*> pending_;
};

}  // namespace Halden
