#pragma once
#include <functional>

namespace Orvane {

class Singleton;

// A reader's hold on the player's progress (a stat asset pointing into
// Singleton::saveData): when the progress holder goes it calls `unbind`, so
// the reader lets go of the record before it is freed; when the reader goes
// first its binding leaves the holder with it.
class ProgressBinding {
public:
    ProgressBinding() = default;
    ProgressBinding(const ProgressBinding&) = delete;
    ProgressBinding& operator=(const ProgressBinding&) = delete;
    ~ProgressBinding();

    // Binds to `progress` in place of any earlier holder.
    void Bind(Singleton& progress, std::function<void()> unbind);
    // Leaves the holder without calling unbind.
    void Release();

private:
    friend class Singleton;
    Singleton* progress_ = nullptr;
    std::function<void()> unbind_;
};

}  // namespace Orvane
