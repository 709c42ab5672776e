#pragma once
#include <string>

namespace Halden {

// Base of authored data assets (tuning tables, level data, ...). Assets are
// loaded once per process by name and shared by every scene.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace Halden
