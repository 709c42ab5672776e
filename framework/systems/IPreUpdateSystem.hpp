#pragma once

namespace Orvane {

// Phase interface: a long pre-update at the start of each rendered frame.
// After StartPreUpdate, OnPreUpdate runs with the frame time until
// IsFinishedPreUpdate answers true, all within the frame.
class IPreUpdateSystem {
public:
    virtual ~IPreUpdateSystem() = default;
    virtual void StartPreUpdate() = 0;
    virtual void OnPreUpdate(float deltaTime) = 0;
    virtual bool IsFinishedPreUpdate() = 0;
};

}  // namespace Orvane
