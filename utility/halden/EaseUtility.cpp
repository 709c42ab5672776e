/*
 * Evaluates easing curves over a time span and a value span. An Ease stores both spans with a
 * function, and Evaluate packs them with the current time into a record for that function. For a
 * built-in kind FunctionFor picks the evaluation function, which hands its shape to Apply; Apply
 * turns time into progress and scales the shape's answer into the value span. The five-float
 * overloads reach the same functions without building an Ease. Shapes and Apply keep no state, so
 * times may be asked in any order.
 */
#include "utility/halden/EaseUtility.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "platform/base/Check.hpp"

namespace Kitrell::HaldenUti {

using EaseParameter = EaseUtility::EaseParameter;
using EaseType = EaseUtility::EaseType;
using Ease = EaseUtility::Ease;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// One elastic swing lasts 0.3 of the span for the in and out curves, 0.45 for the in-out one.
constexpr float ELASTIC_PERIOD = (2.0f * PI) / 3.0f;
// The in-out shape multiplies x by 20, so one sine cycle takes 4.5 / 20 = 0.225 of the whole span,
// which is 0.45 of each half.
constexpr float ELASTIC_IN_OUT_PERIOD = (2.0f * PI) / 4.5f;
// This is 2.75 squared, so the first bounce arc, BOUNCE_N * x * x, reaches exactly 1 at x = 1 /
// BOUNCE_D. Changing one constant without the other breaks the joints between arcs.
constexpr float BOUNCE_N = 7.5625f;
constexpr float BOUNCE_D = 2.75f;

// Shapes map x in (0, 1) to the curve's progress; f(0) = 0 and f(1) = 1.
float LinearShape(float x) {
    return x;
}
// Starts slowly and ends at full speed: x = 0.5 gives about 0.293.
float SineInShape(float x) {
    return 1.0f - std::cos(x * PI / 2.0f);
}
float SineOutShape(float x) {
    return std::sin(x * PI / 2.0f);
}
// Half a cosine wave, slow at both ends: x = 0.25 gives about 0.146 and x = 0.5 gives 0.5.
float SineShape(float x) {
    return -(std::cos(x * PI) - 1.0f) / 2.0f;
}
float QuadInShape(float x) {
    return x * x;
}
// QuadInShape turned around, 1 - QuadIn(1 - x), so x = 0.5 gives 0.75.
float QuadOutShape(float x) {
    return 1.0f - (1.0f - x) * (1.0f - x);
}
// Two parabolas that meet at 0.5 when x = 0.5; there u is 1 and the second gives 1 - 1 / 2. At x =
// 0.75, u is 0.5 and the result 0.875.
float QuadShape(float x) {
    if (x < 0.5f) {
        return 2.0f * x * x;
    }
    const float u = 2.0f - 2.0f * x;
    return 1.0f - u * u / 2.0f;
}

// A sine wave whose height doubles with each tenth of the span. It swings below 0 on the way: x =
// 0.85 gives about -0.354. The offset 10.75 puts the sine at -1 when x = 1, so the curve ends on
// 1.
float ElasticInShape(float x) {
    return -std::exp2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * ELASTIC_PERIOD);
}
// ElasticInShape turned around, so it overshoots early and then settles: x = 0.15 gives about
// 1.354.
float ElasticOutShape(float x) {
    return std::exp2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * ELASTIC_PERIOD) + 1.0f;
}
float ElasticShape(float x) {
    // Both halves share this wave. At x = 0.5 it is sin(-1.125 * 2 * PI / 4.5) = -1, so each
    // branch gives 0.5 there and the curve has no jump.
    const float wave = std::sin((20.0f * x - 11.125f) * ELASTIC_IN_OUT_PERIOD);
    if (x < 0.5f) {
        return -(std::exp2(20.0f * x - 10.0f) * wave) / 2.0f;
    }
    return std::exp2(10.0f - 20.0f * x) * wave / 2.0f + 1.0f;
}

// Four parabola arcs that touch 1 at their joints. Measured in units of 1 / BOUNCE_D they are 1,
// 1, 0.5 and 0.25 wide, 2.75 together. The later arcs dip to 0.75, 0.9375 and 0.984375 at their
// middles; x = 0.5 falls in the second and gives 0.765625.
float BounceOutShape(float x) {
    if (x < 1.0f / BOUNCE_D) {
        return BOUNCE_N * x * x;
    }
    if (x < 2.0f / BOUNCE_D) {
        const float u = x - 1.5f / BOUNCE_D;
        return BOUNCE_N * u * u + 0.75f;
    }
    if (x < 2.5f / BOUNCE_D) {
        const float u = x - 2.25f / BOUNCE_D;
        return BOUNCE_N * u * u + 0.9375f;
    }
    // The last arc is centred on 2.625 / BOUNCE_D, so at x = 1 the square adds 0.015625 and the
    // sum is 1.
    const float u = x - 2.625f / BOUNCE_D;
    return BOUNCE_N * u * u + 0.984375f;
}
// Mirrored on x (time relative to the start), so the shape does not depend on where the span starts.
float BounceInShape(float x) {
    // At x = 0.5 this is 1 - 0.765625 = 0.234375.
    return 1.0f - BounceOutShape(1.0f - x);
}
// The first half runs the in curve at double speed and half height, the second the out curve
// raised by 0.5. x = 0.25 gives 0.1171875, and both branches meet at 0.5.
float BounceShape(float x) {
    if (x < 0.5f) {
        return (1.0f - BounceOutShape(1.0f - 2.0f * x)) / 2.0f;
    }
    return (1.0f + BounceOutShape(2.0f * x - 1.0f)) / 2.0f;
}

// Flat before and after the span; the shape is only asked inside it, so an
// empty span never divides by zero.
float Apply(const EaseParameter& p, float (*shape)(float)) {
    // The start is tested first: with an empty span, a time equal to both ends gives valueStart
    // and a later one gives valueEnd.
    if (p.timeNow <= p.timeStart) {
        return p.valueStart;
    }
    if (p.timeNow >= p.timeEnd) {
        return p.valueEnd;
    }
    // timeNow lies strictly between the two ends here, so the divisor is positive. From time 2 to
    // 6 and value 10 to 30, time 3 gives x = 0.25; QuadIn makes that 0.0625 and the result 11.25.
    const float x = (p.timeNow - p.timeStart) / (p.timeEnd - p.timeStart);
    // The shape's answer is not clamped, which lets the elastic curves leave the value range.
    // valueEnd may also be below valueStart.
    return p.valueStart + (p.valueEnd - p.valueStart) * shape(x);
}

// Returns a pointer to a function taking the record; that return type also selects the right
// overload of LinearEvaluate. A new EaseType needs a case here and a wider range in the failure
// message below.
float (*FunctionFor(EaseType type))(EaseParameter) {
    switch (type) {
        case EaseType::Linear:
            return &EaseUtility::LinearEvaluate;
        case EaseType::Sine:
            return &EaseUtility::SineEvaluate;
        case EaseType::SineIn:
            return &EaseUtility::SineInEvaluate;
        case EaseType::SineOut:
            return &EaseUtility::SineOutEvaluate;
        case EaseType::Quad:
            return &EaseUtility::QuadEvaluate;
        case EaseType::QuadIn:
            return &EaseUtility::QuadInEvaluate;
        case EaseType::QuadOut:
            return &EaseUtility::QuadOutEvaluate;
        case EaseType::Elastic:
            return &EaseUtility::ElasticEvaluate;
        case EaseType::ElasticIn:
            return &EaseUtility::ElasticInEvaluate;
        case EaseType::ElasticOut:
            return &EaseUtility::ElasticOutEvaluate;
        case EaseType::Bounce:
            return &EaseUtility::BounceEvaluate;
        case EaseType::BounceIn:
            return &EaseUtility::BounceInEvaluate;
        case EaseType::BounceOut:
            return &EaseUtility::BounceOutEvaluate;
    }
    // A curve without an evaluation function would only fail later, far from the cause.
    Halden::Fail("EaseUtility::Ease: EaseType " + std::to_string(static_cast<std::int32_t>(type)) +
                 " is not a curve kind (expected 0 to 12)");
}

}  // namespace

// Both times are 0, so Apply returns one of the two values without calling the shape, and both are
// 0.
Ease::Ease() : Ease(0.0f, 0.0f, 0.0f, 0.0f, EaseType::Linear) {}

Ease::Ease(float timeStart, float valueStart, float timeEnd, float valueEnd, EvaluateFunction onEvaluate)
    : timeStart_(timeStart),
      valueStart_(valueStart),
      timeEnd_(timeEnd),
      valueEnd_(valueEnd),
      onEvaluate_(std::move(onEvaluate)) {
    // Tests the member because the parameter has already been moved from.
    Halden::Check(static_cast<bool>(onEvaluate_), "EaseUtility::Ease: built without an evaluation function");
}

// FunctionFor runs before the other constructor is entered, so a bad kind is reported there and
// not by the empty-function check.
Ease::Ease(float timeStart, float valueStart, float timeEnd, float valueEnd, EaseType easeType)
    : Ease(timeStart, valueStart, timeEnd, valueEnd, EvaluateFunction(FunctionFor(easeType))) {}

// The function is called for times outside the span too. Holding the ends flat is Apply's work, so
// a caller's own function has to do it itself if it wants that.
float Ease::Evaluate(float time) const {
    return onEvaluate_(EaseParameter{timeStart_, valueStart_, timeEnd_, valueEnd_, time});
}

// Factories.
Ease EaseUtility::Linear(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::Linear);
}
Ease EaseUtility::InSine(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::SineIn);
}
Ease EaseUtility::OutSine(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::SineOut);
}
// Kinds without In or Out in their name are the in-out curves, so InOutSine maps to Sine; the
// other families follow the same pattern.
Ease EaseUtility::InOutSine(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::Sine);
}
Ease EaseUtility::InQuad(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::QuadIn);
}
Ease EaseUtility::OutQuad(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::QuadOut);
}
Ease EaseUtility::InOutQuad(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::Quad);
}
Ease EaseUtility::InElastic(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::ElasticIn);
}
Ease EaseUtility::OutElastic(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::ElasticOut);
}
Ease EaseUtility::InOutElastic(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::Elastic);
}
Ease EaseUtility::InBounce(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::BounceIn);
}
Ease EaseUtility::OutBounce(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::BounceOut);
}
Ease EaseUtility::InOutBounce(float ts, float vs, float te, float ve) {
    return Ease(ts, vs, te, ve, EaseType::Bounce);
}

// Evaluation on a parameter record.
float EaseUtility::LinearEvaluate(EaseParameter p) {
    return Apply(p, LinearShape);
}
float EaseUtility::SineEvaluate(EaseParameter p) {
    return Apply(p, SineShape);
}
float EaseUtility::SineInEvaluate(EaseParameter p) {
    return Apply(p, SineInShape);
}
float EaseUtility::SineOutEvaluate(EaseParameter p) {
    return Apply(p, SineOutShape);
}
float EaseUtility::QuadEvaluate(EaseParameter p) {
    return Apply(p, QuadShape);
}
float EaseUtility::QuadInEvaluate(EaseParameter p) {
    return Apply(p, QuadInShape);
}
float EaseUtility::QuadOutEvaluate(EaseParameter p) {
    return Apply(p, QuadOutShape);
}
float EaseUtility::ElasticEvaluate(EaseParameter p) {
    return Apply(p, ElasticShape);
}
// Values can pass valueStart before the end is reached, so a caller that needs a bounded result
// has to clamp it.
float EaseUtility::ElasticInEvaluate(EaseParameter p) {
    return Apply(p, ElasticInShape);
}
float EaseUtility::ElasticOutEvaluate(EaseParameter p) {
    return Apply(p, ElasticOutShape);
}
float EaseUtility::BounceEvaluate(EaseParameter p) {
    return Apply(p, BounceShape);
}
float EaseUtility::BounceInEvaluate(EaseParameter p) {
    return Apply(p, BounceInShape);
}
float EaseUtility::BounceOutEvaluate(EaseParameter p) {
    return Apply(p, BounceOutShape);
}

// The same on five floats.
float EaseUtility::LinearEvaluate(float ts, float vs, float te, float ve, float now) {
    // The record is filled by position, so the order time, value, time, value, now must match the
    // fields of EaseParameter.
    return LinearEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::InSineEvaluate(float ts, float vs, float te, float ve, float now) {
    return SineInEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::OutSineEvaluate(float ts, float vs, float te, float ve, float now) {
    return SineOutEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::InOutSineEvaluate(float ts, float vs, float te, float ve, float now) {
    return SineEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::InQuadEvaluate(float ts, float vs, float te, float ve, float now) {
    return QuadInEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::OutQuadEvaluate(float ts, float vs, float te, float ve, float now) {
    return QuadOutEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::InOutQuadEvaluate(float ts, float vs, float te, float ve, float now) {
    return QuadEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::InElasticEvaluate(float ts, float vs, float te, float ve, float now) {
    return ElasticInEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::OutElasticEvaluate(float ts, float vs, float te, float ve, float now) {
    return ElasticOutEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::InOutElasticEvaluate(float ts, float vs, float te, float ve, float now) {
    return ElasticEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::InBounceEvaluate(float ts, float vs, float te, float ve, float now) {
    return BounceInEvaluate(EaseParameter{ts, vs, te, ve, now});
}
float EaseUtility::OutBounceEvaluate(float ts, float vs, float te, float ve, float now) {
    return BounceOutEvaluate(EaseParameter{ts, vs, te, ve, now});
}
// As with the factories, InOut in the name leads to the function without a suffix.
float EaseUtility::InOutBounceEvaluate(float ts, float vs, float te, float ve, float now) {
    return BounceEvaluate(EaseParameter{ts, vs, te, ve, now});
}

}  // namespace Kitrell::HaldenUti
