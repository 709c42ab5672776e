/*
 * Turns the progress of a tween into the fraction of the way to its end value. Ease clamps the
 * progress and evaluates one closed formula per curve; both bounce curves share BounceOut, which
 * BounceIn uses mirrored in time and value. No state is kept between calls.
 */
#include "platform/animation/EaseCurve.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Halden {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;

// Four parabolas joined at height 1. The second covers 1/d to 2/d: shifted by 1.5/d, it is lowest
// at t = 0.545 with 0.75 and is back at 1 when t = 2/d, since 7.5625 * (0.5/2.75)^2 = 0.25.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Ease(EaseCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case EaseCurve::Linear:
            return t;
        case EaseCurve::SineIn:
            return 1.0f - std::cos(t * PI * 0.5f);
        case EaseCurve::SineOut:
            return std::sin(t * PI * 0.5f);
        case EaseCurve::SineInOut:
            return 0.5f - 0.5f * std::cos(PI * t);
        case EaseCurve::QuadIn:
            return t * t;
        case EaseCurve::QuadOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case EaseCurve::QuadInOut:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case EaseCurve::CubicIn:
            return t * t * t;
        case EaseCurve::CubicOut: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case EaseCurve::CubicInOut: {
            if (t < 0.5f) {
                return 4.0f * t * t * t;
            }
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        // The subtracted square wins early on, so the curve first runs backwards: t = 0.5 gives
        // about -0.088.
        case EaseCurve::BackIn:
            return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case EaseCurve::BackOut: {
            const float u = t - 1.0f;
            return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        }
        case EaseCurve::ElasticOut:
            // The formula misses the end slightly, giving about 1.0005 at t = 1, so both ends are
            // returned exactly.
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
        case EaseCurve::BounceIn:
            return 1.0f - BounceOut(1.0f - t);
        case EaseCurve::BounceOut:
            return BounceOut(t);
    }
    return t;
}

}  // namespace Halden
