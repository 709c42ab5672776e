#pragma once
#include <array>

namespace Halden {

// The device pixels per CSS pixel the 3D scene is drawn at: the screen's own
// ratio up to MAX, lowered a step at a time toward MIN while frames run long,
// and raised a step again once they have run on time for a while. A step up
// that makes frames long again is taken back, and the next try waits twice
// as long, so the picture does not pump between two sizes. The interface on
// top is always drawn at the screen's full ratio.
class WebScenePixelRatio {
public:
    // A 3x phone fills more than twice the pixels of a 2x one for a 3D
    // picture few can tell apart.
    static constexpr double MAX = 2.0;
    static constexpr double MIN = 1.0;
    static constexpr double STEP = 0.25;
    // Frames weighed together for a decision, and how long frames must have run
    // on time before the first step up (doubled after each step taken back).
    static constexpr int WINDOW = 20;
    static constexpr int FIRST_WAIT = 180;
    static constexpr int LONGEST_WAIT = 3600;

    // The screen's ratio; a new one starts again at its best.
    void SetDeviceRatio(double deviceRatio);
    // A game frame that came `intervalMs` after the one before, at a target
    // of `targetFrameRate` frames a second (<= 0: as fast as the display).
    // True when the ratio changed.
    bool OnFrame(double intervalMs, int targetFrameRate);

    double ratio() const { return ratio_; }

private:
    double highest() const;
    double lowest() const;

    double device_ = 0.0;
    double ratio_ = 1.0;
    std::array<double, WINDOW> window_{};  // the intervals of the window so far
    int windowFrames_ = 0;
    int onTimeFrames_ = 0;
    int waitFrames_ = FIRST_WAIT;
    bool trying_ = false;  // a step up not yet shown to hold
};

}  // namespace Halden
