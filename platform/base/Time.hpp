#pragma once
#include <cstdint>

namespace Halden {

// The frame loop's clock as behaviours read it. Times are in seconds.
struct Time {
    float deltaTime = 0.0f;          // this frame's duration, scaled; inside a fixed step, the step's length
    float unscaledDeltaTime = 0.0f;  // this frame's duration before scaling (after the long-frame cap)
    float fixedDeltaTime = 0.02f;    // length of one physics step
    float time = 0.0f;               // scaled time up to the end of this frame's delta
    float fixedTime = 0.0f;          // scaled time of the physics steps run so far
    double unscaledTime = 0.0;       // time up to the end of this frame's delta, before scaling
    std::int64_t frameCount = 0;     // frames begun so far, the current one included
    bool inFixedStep = false;        // true while FixedUpdate and physics run
    float timeScale = 1.0f;          // 0 pauses scaled time and the physics steps

    // The clock of the running engine; a resting clock when there is none.
    static const Time& Current();
    // Called by the engine that owns `time`.
    static void SetCurrent(const Time* time);
};

}  // namespace Halden
