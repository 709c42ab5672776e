#pragma once
#include <string>

namespace Halden {

class LoadContext;

// Base of authored data assets (tuning tables, level data, ...). Assets are
// loaded once per process by name and shared by every scene.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Runs once its authored fields are read, to check them as a whole or to
    // build what they describe; a fault reported through `ctx` fails the load.
    virtual void OnLoaded(LoadContext& ctx) { (void)ctx; }

private:
    std::string name_;
};

}  // namespace Halden
