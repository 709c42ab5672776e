#pragma once
#include <optional>

namespace Halden {

// Frame times from the browser's animation-frame timestamps (milliseconds).
// The first frame, and the first after Restart (the page was hidden, the GL
// context was lost), takes no time, so a pause never arrives as one long
// frame. With a target frame rate, animation frames that come too early are
// skipped: a 120 Hz screen runs a 60 fps game every other frame. The display
// cannot be waited for as on desktop, so the rate is kept to within a frame
// of the display's (a 144 Hz screen runs it at 72 fps).
class WebFrameClock {
public:
    // Seconds the game advances in the animation frame at `nowMs`, or nothing
    // when the frame is to be skipped. `targetFrameRate` <= 0 takes every frame.
    std::optional<float> Advance(double nowMs, int targetFrameRate);
    void Restart() { started_ = false; }

private:
    bool started_ = false;
    double lastMs_ = 0.0;
    double deadlineMs_ = 0.0;  // when the last frame was due at the target rate
};

}  // namespace Halden
