#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Halden {

class Asset;

// What reading an authored file needs beyond the JSON itself: where we are
// (for messages), how asset names resolve, and a list of fix-ups that run
// once every object of the file exists. Files that hold scene objects read
// through a SceneLoadContext (platform/scene), which also resolves paths.
class LoadContext {
public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}
    virtual ~LoadContext() = default;

    const std::string& file() const { return file_; }

    // The current JSON path, e.g. "/objects/2/components/0/speed".
    std::string jsonPath() const;
    void PushKey(std::string_view key);
    void PushIndex(std::size_t index);
    void Pop();

    // Throws LoadError naming the file, the JSON path and what was expected.
    [[noreturn]] void Fail(std::string_view expected) const;
    // "expected <what>, found <kind of value>".
    [[noreturn]] void FailType(std::string_view what, const nlohmann::json& found) const;

    // The name of the scene object being read, for messages about it; empty
    // outside objects (a data asset).
    const std::string& objectName() const { return objectName_; }
    void SetObjectName(std::string name) { objectName_ = std::move(name); }

    // Runs `fixup` after the whole file is built, with the JSON path it was
    // deferred at restored for messages.
    void Defer(std::function<void(LoadContext&)> fixup);
    // Runs `check` after every fix-up, the same way.
    void DeferCheck(std::function<void(LoadContext&)> check);
    void RunDeferred();

    // An asset of the given type by name; nullptr when there is none.
    virtual Asset* ResolveAsset(std::type_index type, std::string_view name) = 0;

private:
    struct Fixup {
        std::vector<std::string> path;
        std::function<void(LoadContext&)> run;
    };
    std::string file_;
    std::vector<std::string> path_;
    std::string objectName_;
    std::vector<Fixup> deferred_;
    std::vector<Fixup> checks_;
};

// Keeps the JSON path in step while reading one member or element.
class PathScope {
public:
    PathScope(LoadContext& ctx, std::string_view key) : ctx_(ctx) { ctx.PushKey(key); }
    PathScope(LoadContext& ctx, std::size_t index) : ctx_(ctx) { ctx.PushIndex(index); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
    ~PathScope() { ctx_.Pop(); }

private:
    LoadContext& ctx_;
};

}  // namespace Halden
