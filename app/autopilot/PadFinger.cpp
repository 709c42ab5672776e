#include "app/autopilot/PadFinger.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "app/autopilot/AutopilotView.hpp"

namespace PlomaApp {

void PadFinger::Send(Halden::RawInputEvent::Kind kind, glm::vec2 at, const Sink& sink) {
    Halden::RawInputEvent event;
    event.kind = kind;
    event.pointerId = pointerId_;
    event.position = at;
    sink(event);
    at_ = at;
}

void PadFinger::Frame(const Sink& sink) {
    liftedThisFrame_ = false;
    if (tapFrames_ > 0 && --tapFrames_ == 0) {
        Send(Halden::RawInputEvent::Kind::PointerUp, at_, sink);
        down_ = false;
        liftedThisFrame_ = true;
    }
}

void PadFinger::Steer(glm::vec2 direction, float deflection, const AutopilotView& view, const Sink& sink) {
    if (tapping()) {
        return;
    }
    if (!down_) {
        if (liftedThisFrame_) {
            return;
        }
        // Where a thumb rests: the bottom centre, clear of the HUD and panels.
        anchor_ = {view.screen.x * 0.5f, view.screen.y * 0.2f};
        Send(Halden::RawInputEvent::Kind::PointerDown, anchor_, sink);
        down_ = true;
        return;
    }
    const float length = glm::length(direction);
    if (length < 1e-4f) {
        return;
    }
    // Past the rim for full speed, so rounding never leaves it just short.
    const float reach = deflection >= 1.0f ? 1.25f : std::clamp(deflection, 0.005f, 1.0f);
    const glm::vec2 target = anchor_ + direction / length * (reach * PAD_RADIUS * view.canvasScale);
    if (glm::distance(target, at_) > 0.01f) {
        Send(Halden::RawInputEvent::Kind::PointerMove, target, sink);
    }
}

void PadFinger::Release(const Sink& sink) {
    if (!down_ || tapping()) {
        return;
    }
    Send(Halden::RawInputEvent::Kind::PointerUp, at_, sink);
    down_ = false;
    liftedThisFrame_ = true;
}

void PadFinger::Tap(glm::vec2 point, const Sink& sink) {
    if (tapping()) {
        return;
    }
    if (down_) {
        Release(sink);
    }
    if (liftedThisFrame_) {
        return;  // the tap goes down on a later frame, after this lift is seen
    }
    Send(Halden::RawInputEvent::Kind::PointerDown, point, sink);
    down_ = true;
    tapFrames_ = TAP_FRAMES;
}

}  // namespace PlomaApp
