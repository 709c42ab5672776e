#pragma once
#include <string>

namespace Halden {

class Asset;
class AssetStore;

// A data asset being loaded in the background (AssetStore::LoadAsync). It is
// polled: isDone() turns true at the next frame, and taking the asset
// completes the load at once if it has not run yet.
class AssetRequest {
public:
    AssetRequest(const AssetRequest&) = delete;
    AssetRequest& operator=(const AssetRequest&) = delete;
    ~AssetRequest();

    const std::string& name() const { return name_; }
    bool isDone() const { return done_; }
    // The loaded asset; nullptr when there is none or it failed (see error()).
    Asset* asset();
    // Why the load gave no asset; empty when it gave one or has not run.
    const std::string& error() const { return error_; }

private:
    friend class AssetStore;
    AssetRequest(AssetStore& store, std::string name);
    void Complete();
    void Abandon(const std::string& reason);

    AssetStore* store_;
    std::string name_;
    Asset* asset_ = nullptr;
    std::string error_;
    bool done_ = false;
};

}  // namespace Halden
