/*
 * Links a reader and a progress holder by pointers on both sides; Bind ends any earlier link
 * before it adds one, so a binding is listed once at most.
 */
#include "framework/services/save/ProgressBinding.hpp"

#include <algorithm>

#include "framework/services/save/Singleton.hpp"

namespace Orvane {

ProgressBinding::~ProgressBinding() {
    Release();
}

void ProgressBinding::Bind(Singleton& progress, std::function<void()> unbind) {
    Release();
    progress_ = &progress;
    unbind_ = std::move(unbind);
    progress.bindings_.push_back(this);
}

void ProgressBinding::Release() {
    if (progress_ != nullptr) {
        std::erase(progress_->bindings_, this);
        progress_ = nullptr;
        unbind_ = nullptr;
    }
}

}  // namespace Orvane
