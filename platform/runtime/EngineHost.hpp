#pragma once
#include "platform/scene/Fwd.hpp"

namespace Halden {

// What drives an engine, asked at fixed points of every frame. It is given
// to the engine at construction and serves it for its whole life; every
// backend is one (see Backend).
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The start of a frame, before the input service turns what arrived into
    // the frame's state: hand the device's events since the last call to
    // Input::Feed.
    virtual void PollInput() = 0;
    // After LateUpdate: draw `scene` (null while there is none).
    virtual void Render(Scene* scene) = 0;
};

}  // namespace Halden
