/*
 * Keeps the JSON path as a stack of keys and indices, turns failures into LoadError with that
 * path, and queues work for after the build. RunDeferred empties the fix-up queue before it starts
 * on the checks, so checks see resolved references.
 */
#include "platform/reflect/LoadContext.hpp"

#include <nlohmann/json.hpp>

#include "platform/reflect/LoadError.hpp"

namespace Halden {

// Gives an empty string at the root; LoadError shows that as "/".
std::string LoadContext::jsonPath() const {
    std::string out;
    for (const auto& part : path_) {
        out += '/';
        out += part;
    }
    return out;
}

void LoadContext::PushKey(std::string_view key) {
    path_.emplace_back(key);
}
void LoadContext::PushIndex(std::size_t index) {
    path_.push_back(std::to_string(index));
}
void LoadContext::Pop() {
    path_.pop_back();
}

void LoadContext::Fail(std::string_view expected) const {
    throw LoadError(file_, jsonPath(), std::string(expected));
}

void LoadContext::FailType(std::string_view what, const nlohmann::json& found) const {
    Fail("expected " + std::string(what) + ", found " + std::string(found.type_name()));
}

void LoadContext::Defer(std::function<void(LoadContext&)> fixup) {
    deferred_.push_back(Fixup{path_, std::move(fixup)});
}

void LoadContext::DeferCheck(std::function<void(LoadContext&)> check) {
    checks_.push_back(Fixup{path_, std::move(check)});
}

void LoadContext::RunDeferred() {
    // Fix-ups may defer more; index loop keeps the list growable.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        std::vector<std::string> saved = std::move(path_);
        path_ = deferred_[i].path;
        // Moved out of the list before the call, since a fix-up that defers another may reallocate
        // deferred_ and would destroy the function while it runs.
        auto run = std::move(deferred_[i].run);
        run(*this);
        path_ = std::move(saved);
    }
    deferred_.clear();
    // Taken only now, so that checks deferred by the fix-ups above are included.
    std::vector<Fixup> checks = std::move(checks_);
    checks_.clear();
    for (Fixup& check : checks) {
        std::vector<std::string> saved = std::move(path_);
        path_ = check.path;
        check.run(*this);
        path_ = std::move(saved);
    }
}

}  // namespace Halden
