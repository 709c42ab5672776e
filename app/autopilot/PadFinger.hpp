#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "platform/runtime/Backend.hpp"

namespace PlomaApp {

struct AutopilotView;

// The autopilot's one finger. It steers with the floating pad as a player's
// thumb would (down at the bottom centre, then held off the pad's centre in
// the direction to drive), and taps buttons. Everything it does is a screen
// event in pixels; the pad itself measures in canvas units, so offsets are
// scaled by the canvas.
class PadFinger {
public:
    using Sink = std::function<void(const Halden::RawInputEvent&)>;

    static constexpr float PAD_RADIUS = 100.0f;  // canvas units, as the pad measures
    static constexpr int TAP_FRAMES = 2;         // frames a tap stays down

    explicit PadFinger(int pointerId) : pointerId_(pointerId) {}

    // Holds the stick toward the ground direction `direction` (x, z), with
    // `deflection` 0..1 of the pad's radius. Puts the finger down first if needed.
    void Steer(glm::vec2 direction, float deflection, const AutopilotView& view, const Sink& sink);
    // Lifts the finger: the tractor halts.
    void Release(const Sink& sink);
    // Puts the finger down on `point` (screen pixels) and lifts it TAP_FRAMES later.
    void Tap(glm::vec2 point, const Sink& sink);
    // Once per frame before anything else: finishes a tap.
    void Frame(const Sink& sink);

    bool down() const { return down_; }
    bool tapping() const { return tapFrames_ > 0; }

private:
    void Send(Halden::RawInputEvent::Kind kind, glm::vec2 at, const Sink& sink);

    int pointerId_;
    bool down_ = false;
    glm::vec2 anchor_{0.0f};
    glm::vec2 at_{0.0f};
    int tapFrames_ = 0;
    // A finger lifted this frame goes down again on the next one at the
    // earliest: the touch layer would see a lift and a press in one frame.
    bool liftedThisFrame_ = false;
};

}  // namespace PlomaApp
