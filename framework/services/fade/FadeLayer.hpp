#pragma once
#include "platform/base/Routine.hpp"
#include "platform/scene/Behaviour.hpp"

namespace Halden {
class CanvasGroup;
}  // namespace Halden

namespace Orvane {

// The full-screen overlay that hides the scene while it is built. FadeIn
// makes the scene visible (the overlay goes to 0 and hides), FadeOut covers
// it (the overlay goes to 1 and stays). Both start from the current opacity,
// so a fade that interrupts another carries on smoothly.
//
// Run a fade from a routine of the caller (co_await fadeLayer->FadeIn(0.3f)):
// the overlay may be hidden, and a hidden object cannot start routines.
class FadeLayer : public Halden::ComponentBase<FadeLayer, Halden::Behaviour> {
public:
    Halden::CanvasGroup* canvasGroup = nullptr;

    // Shows the overlay fully opaque at once.
    void ForceOverlay();
    Halden::Routine FadeIn(float period);
    Halden::Routine FadeOut(float period);

    static void RegisterType();

private:
    Halden::Routine Fade(float period, float target, bool hideAtEnd);
};

}  // namespace Orvane
