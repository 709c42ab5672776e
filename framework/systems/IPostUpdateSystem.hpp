#pragma once

namespace Orvane {

// Phase interface: a long post-update at the end of each rendered frame,
// run like the pre-update.
class IPostUpdateSystem {
public:
    virtual ~IPostUpdateSystem() = default;
    virtual void StarPostUpdate() = 0;
    virtual void OnPostUpdate(float deltaTime) = 0;
    virtual bool IsFinishedPostUpdate() = 0;
};

}  // namespace Orvane
