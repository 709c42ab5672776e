/*
 * Fades an overlay by moving its canvas group's alpha towards a target, one step per frame. FadeIn
 * and FadeOut share the Fade coroutine and differ in the target and in whether the object is
 * deactivated at the end.
 */
#include "framework/services/fade/FadeLayer.hpp"

#include <algorithm>

#include "platform/base/Check.hpp"
#include "platform/base/Time.hpp"
#include "platform/scene/SceneCodecs.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Orvane {

void FadeLayer::ForceOverlay() {
    Halden::Check(canvasGroup != nullptr, "FadeLayer: no canvasGroup is set");
    sceneObject()->SetActive(true);
    canvasGroup->alpha = 1.0f;
}

Halden::Routine FadeLayer::FadeIn(float period) {
    return Fade(period, 0.0f, true);
}

Halden::Routine FadeLayer::FadeOut(float period) {
    return Fade(period, 1.0f, false);
}

Halden::Routine FadeLayer::Fade(float period, float target, bool hideAtEnd) {
    Halden::Check(canvasGroup != nullptr, "FadeLayer: no canvasGroup is set");
    sceneObject()->SetActive(true);
    float t = 0.0f;
    const float a0 = canvasGroup->alpha;
    while (!(t > period)) {
        t += Halden::Time::Current().deltaTime;
        // A zero period would divide 0 by 0 on a paused frame.
        const float progress = period > 0.0f ? std::clamp(t / period, 0.0f, 1.0f) : 1.0f;
        // Interpolates from the alpha at the start: going from 1 to 0 over 0.3 s, at t = 0.15
        // progress is 0.5 and alpha is 0.5.
        canvasGroup->alpha = a0 + (target - a0) * progress;
        co_await Halden::NextFrame{};
    }
    // Sets the exact target whatever the rounding, and also covers a negative period, for which
    // the loop never runs.
    canvasGroup->alpha = target;
    if (hideAtEnd) {
        sceneObject()->SetActive(false);
    }
}

void FadeLayer::RegisterType() {
    Halden::TypeRegistry::Instance()
        .Register<FadeLayer, Halden::Component>("FadeLayer")
        .Required("canvasGroup", &FadeLayer::canvasGroup);
}

}  // namespace Orvane
