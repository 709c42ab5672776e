#pragma once

namespace Orvane {

// Phase interface: once per physics step.
class IFixedUpdateSystem {
public:
    virtual ~IFixedUpdateSystem() = default;
    virtual void OnFixedUpdate(float deltaTime) = 0;
};

}  // namespace Orvane
