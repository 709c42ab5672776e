/*
 * Loads scenes, templates and data assets from JSON under one root folder and keeps them by name.
 * A template or asset not yet held is read inside a transaction, which enters it in its map, notes
 * it in journal_ and queues its file context in unresolved_. Once the outermost load is done, the
 * queued contexts run their deferred work, which may load more files; an exception that reaches
 * the outermost level removes what the transaction added. Scene JSON stays outside the
 * transactions and is parsed again when its file changes. Background requests wait in pending_ for
 * CompletePendingLoads.
 */
#include "platform/assets/AssetStore.hpp"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRequest.hpp"
#include "platform/assets/FileContext.hpp"
#include "platform/assets/JsonFile.hpp"
#include "platform/assets/ObjectReader.hpp"
#include "platform/base/AssetRoot.hpp"
#include "platform/base/Check.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/LoadError.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Halden {
namespace {

// Paths inside a template start at its root: "." is the root itself,
// "Body/Wheel" a descendant.
class TemplateFileContext : public FileContext {
public:
    using FileContext::FileContext;
    // Null until LoadTemplate has built the whole tree. ResolveLocal dereferences it, so local
    // paths may be looked up only from then on, in the deferred work.
    SceneObject* root = nullptr;

protected:
    SceneObject* ResolveLocal(std::string_view path) override {
        if (path == ".") {
            return root;
        }
        if (path.empty()) {
            return nullptr;
        }
        Transform* found = root->transform().Find(path);
        return found != nullptr ? found->sceneObject() : nullptr;
    }
};

// A data asset outlives every scene, so it can only name templates.
class AssetFileContext : public FileContext {
public:
    using FileContext::FileContext;

protected:
    SceneObject* ResolveLocal(std::string_view path) override {
        Fail(
            "a data asset can only refer to template objects (\"prefab:Name\" or \"prefab:Name/Child\"), "
            "found \"" +
            std::string(path) + "\"");
    }
};

// A static inside a function is built on first call, so the root can be configured even while
// other globals are still being initialised.
std::optional<std::filesystem::path>& ConfiguredRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

bool& InstanceMade() {
    static bool made = false;
    return made;
}

std::filesystem::path DefaultRoot() {
    if (ConfiguredRoot()) {
        return *ConfiguredRoot();
    }
    return AssetRootOr("assets");
}

// The error_code overload makes an unreadable or missing path count as no file instead of
// throwing, which lets the loaders answer nullptr for it.
bool IsFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

AssetStore& AssetStore::Instance() {
    // The comma expression raises the flag before the root is read, so from that moment Configure
    // fails its check rather than setting a root the store would ignore.
    static AssetStore store((InstanceMade() = true, DefaultRoot()));
    return store;
}

void AssetStore::Configure(std::filesystem::path root) {
    Check(!InstanceMade(),
          "AssetStore::Configure: the store is in use already; configure it before the first use");
    ConfiguredRoot() = std::move(root);
}

AssetStore::AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

AssetStore::~AssetStore() {
    for (AssetRequest* request : pending_) {
        request->Abandon("the asset store was closed before the load ran");
    }
    // Templates and assets point at each other; neither follows its
    // pointers when destroyed.
    templates_.clear();
    assets_.clear();
}

std::filesystem::path AssetStore::ScenePath(std::string_view name) const {
    return root_ / "scenes" / (std::string(name) + ".scene.json");
}

// The reference points into the cached entry and is good only until a later call for the same name
// finds the file changed and replaces the document.
const nlohmann::json& AssetStore::SceneJson(std::string_view name) {
    const std::filesystem::path path = ScenePath(name);
    std::error_code timeError;
    std::error_code sizeError;
    const auto time = std::filesystem::last_write_time(path, timeError);
    const auto size = std::filesystem::file_size(path, sizeError);
    ParsedScene& kept = scenes_[std::string(name)];
    // The cached document is reused only if both write time and size could be read and match. If
    // either query fails, the file is parsed anew on each call.
    if (kept.json == nullptr || timeError || sizeError || kept.time != time || kept.size != size) {
        kept.json.reset();
        // Parsed first: a file that fails keeps nothing.
        auto parsed = std::make_unique<nlohmann::json>(ReadJsonFile(path));
        kept = {time, size, std::move(parsed)};
    }
    return *kept.json;
}

std::filesystem::path AssetStore::TemplatePath(std::string_view name) const {
    return root_ / "prefabs" / (std::string(name) + ".prefab.json");
}

std::filesystem::path AssetStore::AssetPath(std::string_view name) const {
    return root_ / "data" / (std::string(name) + ".asset.json");
}

// Names are pasted into file paths, so whatever could leave the folder is refused: separators, a
// colon, a leading dot, and ".." even in the middle, as in "a..b". Control characters and names
// over 200 bytes are refused too.
bool AssetStore::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would pass
        // for control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f;
    });
}

void AssetStore::RefuseBadName(std::string_view name, const std::filesystem::path& folder) const {
    if (!IsPlainName(name)) {
        throw LoadError(folder.generic_string(), "",
                        "refused the name \"" + std::string(name) +
                            "\": names are plain file names (no folders, \"..\" or leading dot)");
    }
}

// Nested loads join the outermost one. If asset A makes B load while its fields are read, B runs
// at depth 2 and leaves its references queued; A resolves both at depth 1. If B throws, the depth
// falls to 1, then to 0 in A's handler, where both are dropped. ResolveAll runs before the depth
// is lowered, so files it loads count as nested and its own failures roll back as well.
template <class F>
auto AssetStore::InTransaction(F&& load) -> decltype(load()) {
    ++depth_;
    try {
        auto result = load();
        if (depth_ == 1) {
            ResolveAll();
            journal_.clear();
        }
        --depth_;
        return result;
    } catch (...) {
        if (--depth_ == 0) {
            Rollback();
        }
        throw;
    }
}

Asset* AssetStore::FindAsset(std::string_view name) {
    RefuseBadName(name, root_ / "data");
    if (auto it = assets_.find(std::string(name)); it != assets_.end()) {
        return it->second.get();
    }
    return InTransaction([&] { return LoadAsset(std::string(name)); });
}

SceneObject* AssetStore::FindTemplate(std::string_view name) {
    RefuseBadName(name, root_ / "prefabs");
    // A template enters templates_ only after it is fully read, so without this test one that
    // contains itself would be read again without end. IsTemplateLoading lets a caller tell this
    // nullptr from that of a missing file.
    if (IsTemplateLoading(name)) {
        return nullptr;
    }
    if (auto it = templates_.find(std::string(name)); it != templates_.end()) {
        return it->second.get();
    }
    return InTransaction([&] { return LoadTemplate(std::string(name)); });
}

// Within an outer load the template may be held while its deferred work is still queued, and a
// copy taken then would lack its results. That work is therefore run first; outside any load it
// has already been done and the step finds nothing.
const SceneObject* AssetStore::FindTemplateToCopy(std::string_view name) {
    SceneObject* found = FindTemplate(name);
    if (found != nullptr) {
        InTransaction([&] {
            ResolveTemplateNow(std::string(name));
            // InTransaction stores the result of the callable, so it cannot return void.
            return 0;
        });
    }
    return found;
}

bool AssetStore::IsTemplateLoading(std::string_view name) const {
    return reading_.contains(std::string(name));
}

Asset* AssetStore::LoadAsset(const std::string& name) {
    const std::filesystem::path path = AssetPath(name);
    if (!IsFile(path)) {
        return nullptr;
    }
    const nlohmann::json json = ReadJsonFile(path);
    auto ctx = std::make_unique<AssetFileContext>(path.generic_string(), *this);
    if (!json.is_object()) {
        ctx->FailType("a data asset {\"type\": name, ...fields}", json);
    }
    if (!json.contains("type")) {
        ctx->Fail("missing \"type\" of a data asset");
    }
    const TypeInfo* info = nullptr;
    {
        PathScope scope(*ctx, "type");
        std::string typeName;
        FieldCodec<std::string>::Read(typeName, json["type"], *ctx);
        info = TypeRegistry::Instance().Find(typeName);
        // Only types registered directly under Asset pass. This also makes the cast of the created
        // pointer to Asset below valid.
        if (info == nullptr || info->base != std::type_index(typeid(Asset))) {
            ctx->Fail("unknown data asset type \"" + typeName + "\"");
        }
        if (!info->create) {
            ctx->Fail("data asset type \"" + typeName +
                      "\" cannot be authored (it has no default constructor)");
        }
    }
    if (json.contains("name")) {
        PathScope scope(*ctx, "name");
        std::string authored;
        FieldCodec<std::string>::Read(authored, json["name"], *ctx);
        if (authored != name) {
            ctx->Fail("expected the name \"" + name + "\" (the file's name), found \"" + authored + "\"");
        }
    }
    std::unique_ptr<Asset> asset(static_cast<Asset*>(info->create()));
    asset->SetName(name);
    Asset* raw = asset.get();
    // In the store before its fields are read, so that a cycle finds it.
    assets_.emplace(name, std::move(asset));
    // Noted before the fields are read: if reading them throws, Rollback finds the half-filled
    // asset and drops it.
    journal_.push_back({false, name});
    TypeRegistry::Instance().ReadFields(*info, raw, json, *ctx, {"type", "name"});
    raw->OnLoaded(*ctx);
    // The empty name marks a data asset. ResolveTemplateNow never matches it, as template names
    // are checked to be non-empty.
    unresolved_.push_back({"", std::move(ctx)});
    return raw;
}

SceneObject* AssetStore::LoadTemplate(const std::string& name) {
    const std::filesystem::path path = TemplatePath(name);
    if (!IsFile(path)) {
        return nullptr;
    }
    const nlohmann::json json = ReadJsonFile(path);
    auto ctx = std::make_unique<TemplateFileContext>(path.generic_string(), *this);
    // Marks the name for as long as its tree is being read. If Read throws, the mark is cleared by
    // Rollback.
    reading_.insert(name);
    std::unique_ptr<SceneObject> root = ObjectReader(*ctx).Read(json, name);
    reading_.erase(name);
    SceneObject* raw = root.get();
    ctx->root = raw;
    templates_.emplace(name, std::move(root));
    journal_.push_back({true, name});
    unresolved_.push_back({name, std::move(ctx)});
    return raw;
}

void AssetStore::ResolveTemplateNow(const std::string& name) {
    auto it = std::find_if(unresolved_.begin(), unresolved_.end(),
                           [&](const Unresolved& u) { return u.templateName == name; });
    if (it == unresolved_.end()) {
        return;
    }
    // The context is taken out of the queue before it runs, because its work may load files that
    // append to unresolved_ and invalidate the iterator. It also keeps the work from running
    // twice.
    std::unique_ptr<FileContext> ctx = std::move(it->context);
    unresolved_.erase(it);
    ctx->RunDeferred();
}

void AssetStore::ResolveAll() {
    // Resolving may read more files, which queue their own references.
    while (!unresolved_.empty()) {
        std::unique_ptr<FileContext> ctx = std::move(unresolved_.front().context);
        unresolved_.erase(unresolved_.begin());
        ctx->RunDeferred();
    }
}

void AssetStore::Rollback() {
    // The waiting fix-ups point into what is dropped here.
    unresolved_.clear();
    reading_.clear();
    // The journal names just what this transaction added, so templates and assets from earlier
    // loads stay. Templates go first, then assets, as in the destructor.
    for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
        if (it->isTemplate) {
            templates_.erase(it->name);
        }
    }
    for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
        if (!it->isTemplate) {
            assets_.erase(it->name);
        }
    }
    journal_.clear();
}

std::unique_ptr<AssetRequest> AssetStore::LoadAsync(std::string name) {
    // The caller owns the request; pending_ holds a plain pointer, which Forget removes. The
    // constructor is private, so make_unique cannot be used here.
    std::unique_ptr<AssetRequest> request(new AssetRequest(*this, std::move(name)));
    pending_.push_back(request.get());
    return request;
}

void AssetStore::CompletePendingLoads() {
    // Requests made while completing wait for the next frame.
    std::vector<AssetRequest*> due;
    due.swap(pending_);
    for (AssetRequest* request : due) {
        request->Complete();
    }
}

void AssetStore::Forget(AssetRequest* request) {
    std::erase(pending_, request);
}

}  // namespace Halden
