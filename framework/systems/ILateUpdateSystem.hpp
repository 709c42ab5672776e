#pragma once

namespace Orvane {

// Phase interface with no phase: the master system never calls it.
class ILateUpdateSystem {
public:
    virtual ~ILateUpdateSystem() = default;
    virtual void OnLateUpdate(float deltaTime) = 0;
};

}  // namespace Orvane
