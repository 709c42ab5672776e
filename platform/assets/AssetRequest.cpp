/*
 * Runs one named load at most once, either when the store's frame step calls Complete or when
 * asset() is asked first. A LoadError becomes text in error_ instead of reaching the caller. The
 * store keeps a plain pointer to each waiting request, so an unfinished one takes itself off that
 * list when destroyed.
 */
#include "platform/assets/AssetRequest.hpp"

#include "platform/assets/AssetStore.hpp"
#include "platform/reflect/LoadError.hpp"

namespace Halden {

AssetRequest::AssetRequest(AssetStore& store, std::string name) : store_(&store), name_(std::move(name)) {}

AssetRequest::~AssetRequest() {
    if (!done_ && store_ != nullptr) {
        store_->Forget(this);
    }
}

Asset* AssetRequest::asset() {
    if (!done_) {
        store_->Forget(this);
        Complete();
    }
    return asset_;
}

void AssetRequest::Complete() {
    if (done_) {
        return;
    }
    // Set before the load, so a call that comes back here during it returns at once instead of
    // loading again.
    done_ = true;
    try {
        asset_ = store_->FindAsset(name_);
        if (asset_ == nullptr) {
            error_ = "loading the data asset \"" + name_ + "\" failed: there is no file " +
                     store_->AssetPath(name_).generic_string();
        }
    } catch (const LoadError& e) {
        error_ = std::string("loading the data asset \"") + name_ + "\" failed: " + e.what();
    }
}

void AssetRequest::Abandon(const std::string& reason) {
    done_ = true;
    // With done_ set and no store, neither asset() nor the destructor reaches for the closed
    // store.
    store_ = nullptr;
    error_ = "loading the data asset \"" + name_ + "\" failed: " + reason;
}

}  // namespace Halden
