#pragma once

namespace Orvane {

// Phase interface: once per rendered frame.
class IUpdateSystem {
public:
    virtual ~IUpdateSystem() = default;
    virtual void OnUpdate(float deltaTime) = 0;
};

}  // namespace Orvane
