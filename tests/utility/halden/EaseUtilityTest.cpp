/*
 * Checks the easing curves of EaseUtility, mostly by running the same test over the rows returned
 * by Kinds(). A row ties together the different ways to reach one curve and its expected progress,
 * so a curve added there is picked up by each table-driven test. Those tests cover shape, exact
 * ends, agreement between the entry points, reversal, zero-length spans and allocations. The
 * remaining ones pin details of single curves, caller-supplied functions, the default object and
 * invalid construction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.hpp"
#include "utility/halden/EaseUtility.hpp"

using Kitrell::HaldenUti::EaseUtility;
using Ease = EaseUtility::Ease;
using EaseType = EaseUtility::EaseType;
using EaseParameter = EaseUtility::EaseParameter;

namespace {

using Factory = Ease (*)(float, float, float, float);
using ParameterFunction = float (*)(EaseParameter);
using FloatsFunction = float (*)(float, float, float, float, float);

// One curve with its enum value, its factory and its two evaluation functions. Some evaluators are
// overloaded under one name, as LinearEvaluate is; the pointer type of the field decides which
// overload is stored, so onParameter and onFloats can be filled from the same expression.
struct Kind {
    const char* name;
    EaseType type;
    Factory factory;
    ParameterFunction onParameter;
    FloatsFunction onFloats;
    // Progress f(x) at x = 0.1, 0.25, 0.5, 0.75, 0.9, worked out independently in double precision.
    std::array<float, 5> progress;
};

// Runs parallel to Kind::progress: entry i of one belongs to entry i of the other, so a change of
// order or length must be made in both.
const std::array<float, 5> SAMPLE_X = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// The table is built on the first call and then handed out by reference.
// EvaluationAllocatesNothing relies on this, since it calls the function again while allocations
// are being counted.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"Linear",
         EaseType::Linear,
         &EaseUtility::Linear,
         &EaseUtility::LinearEvaluate,
         &EaseUtility::LinearEvaluate,
         {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
        {"Sine",
         EaseType::Sine,
         &EaseUtility::InOutSine,
         &EaseUtility::SineEvaluate,
         &EaseUtility::InOutSineEvaluate,
         {0.0244717f, 0.1464466f, 0.5f, 0.8535534f, 0.9755283f}},
        {"SineIn",
         EaseType::SineIn,
         &EaseUtility::InSine,
         &EaseUtility::SineInEvaluate,
         &EaseUtility::InSineEvaluate,
         {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
        {"SineOut",
         EaseType::SineOut,
         &EaseUtility::OutSine,
         &EaseUtility::SineOutEvaluate,
         &EaseUtility::OutSineEvaluate,
         {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
        {"Quad",
         EaseType::Quad,
         &EaseUtility::InOutQuad,
         &EaseUtility::QuadEvaluate,
         &EaseUtility::InOutQuadEvaluate,
         {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
        {"QuadIn",
         EaseType::QuadIn,
         &EaseUtility::InQuad,
         &EaseUtility::QuadInEvaluate,
         &EaseUtility::InQuadEvaluate,
         {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
        {"QuadOut",
         EaseType::QuadOut,
         &EaseUtility::OutQuad,
         &EaseUtility::QuadOutEvaluate,
         &EaseUtility::OutQuadEvaluate,
         {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
        {"Elastic",
         EaseType::Elastic,
         &EaseUtility::InOutElastic,
         &EaseUtility::ElasticEvaluate,
         &EaseUtility::InOutElasticEvaluate,
         {0.0003392f, 0.0119694f, 0.5f, 0.9880306f, 0.9996608f}},
        {"ElasticIn",
         EaseType::ElasticIn,
         &EaseUtility::InElastic,
         &EaseUtility::ElasticInEvaluate,
         &EaseUtility::InElasticEvaluate,
         {0.0019531f, -0.0055243f, -0.015625f, 0.0883883f, -0.25f}},
        {"ElasticOut",
         EaseType::ElasticOut,
         &EaseUtility::OutElastic,
         &EaseUtility::ElasticOutEvaluate,
         &EaseUtility::OutElasticEvaluate,
         {1.25f, 0.9116117f, 1.015625f, 1.0055243f, 0.9980469f}},
        {"Bounce",
         EaseType::Bounce,
         &EaseUtility::InOutBounce,
         &EaseUtility::BounceEvaluate,
         &EaseUtility::InOutBounceEvaluate,
         {0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f}},
        {"BounceIn",
         EaseType::BounceIn,
         &EaseUtility::InBounce,
         &EaseUtility::BounceInEvaluate,
         &EaseUtility::InBounceEvaluate,
         {0.011875f, 0.0273438f, 0.234375f, 0.5273438f, 0.924375f}},
        {"BounceOut",
         EaseType::BounceOut,
         &EaseUtility::OutBounce,
         &EaseUtility::BounceOutEvaluate,
         &EaseUtility::OutBounceEvaluate,
         {0.075625f, 0.4726562f, 0.765625f, 0.9726562f, 0.988125f}},
    };
    return kinds;
}

}  // namespace

TEST(Ease, EveryKindFollowsItsShapeInsideTheSpan) {
    // A span from 2 s to 6 s, value 10 to 30: f is read back as (v - 10) / 20.
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // Quad at x = 0.25 as an example: the time is 2 + 4 * 0.25 = 3, the expected value 10 + 20
        // * 0.125 = 12.5, and reading it back gives (12.5 - 10) / 20 = 0.125.
        const Ease ease = kind.factory(2.0f, 10.0f, 6.0f, 30.0f);
        for (std::size_t i = 0; i < SAMPLE_X.size(); ++i) {
            const float time = 2.0f + 4.0f * SAMPLE_X[i];
            // The tolerance leaves room for the seven decimals of the table and for float
            // rounding. Progress is not confined to 0..1: the elastic rows go below 0 and above 1.
            EXPECT_NEAR((ease.Evaluate(time) - 10.0f) / 20.0f, kind.progress[i], 2e-6f)
                << "x = " << SAMPLE_X[i];
        }
    }
}

TEST(Ease, EndpointsAreExactAndOutsideTheSpanIsFlat) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const Ease ease = kind.factory(1.5f, -0.8f, 3.5f, 0.0f);
        EXPECT_EQ(ease.TimeStart(), 1.5f);
        EXPECT_EQ(ease.ValueStart(), -0.8f);
        EXPECT_EQ(ease.TimeEnd(), 3.5f);
        EXPECT_EQ(ease.ValueEnd(), 0.0f);
        // 1.4999999f is the float just below 1.5, and 3.5000002f in the next loop the one just
        // above 3.5. They show that the curve is flat right up to the ends, with no rounding error
        // allowed.
        for (float before : {-100.0f, 0.0f, 1.4999999f, 1.5f}) {
            EXPECT_EQ(ease.Evaluate(before), -0.8f) << before;
        }
        for (float after : {3.5f, 3.5000002f, 10.0f, 1e9f}) {
            EXPECT_EQ(ease.Evaluate(after), 0.0f) << after;
        }
    }
}

TEST(Ease, KindConstructorFactoryAndBothFunctionFamiliesAgree) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const Ease fromFactory = kind.factory(0.25f, 3.0f, 1.75f, -2.0f);
        const Ease fromType(0.25f, 3.0f, 1.75f, -2.0f, kind.type);
        // Runs from 5 percent before the span to 5 percent after it, t = 0.175 to 1.825, so the
        // flat parts are compared as well.
        for (int i = -5; i <= 105; ++i) {
            const float t = 0.25f + 1.5f * static_cast<float>(i) / 100.0f;
            // The EaseParameter form serves as the reference for the other three routes.
            const float expected = kind.onParameter(EaseParameter{0.25f, 3.0f, 1.75f, -2.0f, t});
            // Bitwise equality: the families must not drift apart, not even by rounding.
            EXPECT_EQ(kind.onFloats(0.25f, 3.0f, 1.75f, -2.0f, t), expected) << t;
            EXPECT_EQ(fromFactory.Evaluate(t), expected) << t;
            EXPECT_EQ(fromType.Evaluate(t), expected) << t;
        }
    }
}

// With progress f, the rising curve is 10 * f and the falling one 10 - 10 * f, so each must mirror
// the other. This would fail if a curve were reversed in time instead of in value.
TEST(Ease, SwappedValuesRunTheSameShapeDownwards) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const Ease up = kind.factory(0.0f, 0.0f, 1.0f, 10.0f);
        const Ease down = kind.factory(0.0f, 10.0f, 1.0f, 0.0f);
        for (int i = 0; i <= 64; ++i) {
            const float t = static_cast<float>(i) / 64.0f;
            EXPECT_NEAR(down.Evaluate(t), 10.0f - up.Evaluate(t), 1e-5f) << t;
        }
    }
}

// With equal start and end times, dividing by the length would give infinity or NaN. The instant
// itself still belongs to the start value, so the start has to take precedence over the end; the
// next float above 2 already gives the end value.
TEST(Ease, ZeroLengthSpanJumpsWithoutDividing) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const Ease ease = kind.factory(2.0f, 5.0f, 2.0f, 7.0f);
        EXPECT_EQ(ease.Evaluate(1.0f), 5.0f);
        EXPECT_EQ(ease.Evaluate(2.0f), 5.0f);
        EXPECT_EQ(ease.Evaluate(2.0000002f), 7.0f);
    }
}

TEST(Ease, OutElasticRiseOfTheSowablePoints) {
    const Ease rise = EaseUtility::OutElastic(1.5f, -0.8f, 3.5f, 0.0f);
    EXPECT_EQ(rise.Evaluate(0.0f), -0.8f);
    EXPECT_EQ(rise.Evaluate(1.5f), -0.8f);
    // Crosses the target at 1.65 s ...
    EXPECT_LT(rise.Evaluate(1.64f), 0.0f);
    // 1.65 s is progress x = (1.65 - 1.5) / 2 = 0.075, well before the end of the span.
    EXPECT_NEAR(rise.Evaluate(1.65f), 0.0f, 1e-5f);
    EXPECT_GT(rise.Evaluate(1.66f), 0.0f);
    // ... overshoots to about +0.3 near 1.77 s, then swings back below 0.
    float peak = -1.0f;
    float peakTime = 0.0f;
    // Starts above the values expected in the window so that the first sample replaces it.
    float lowestAfterPeak = 1.0f;
    // Steps of one millisecond cover the whole span from 1.5 to 3.5 s, fine enough for the 5 ms
    // tolerance on peakTime.
    for (int i = 0; i <= 2000; ++i) {
        const float t = 1.5f + static_cast<float>(i) * 0.001f;
        const float v = rise.Evaluate(t);
        if (v > peak) {
            peak = v;
            peakTime = t;
        }
        // The window opens after the first overshoot, so a negative value here can only come from
        // the swing back and not from the initial rise.
        if (t > 1.85f && t < 2.2f) {
            lowestAfterPeak = std::min(lowestAfterPeak, v);
        }
    }
    EXPECT_NEAR(peak, 0.298f, 0.002f);
    EXPECT_NEAR(peakTime, 1.77f, 0.005f);
    EXPECT_LT(lowestAfterPeak, 0.0f);
    EXPECT_EQ(rise.Evaluate(3.5f), 0.0f);
    EXPECT_EQ(rise.Evaluate(4.0f), 0.0f);
}

TEST(Ease, InOutQuadMiddleIsExactlyTheMiddleValue) {
    // Half way through, progress is exactly 0.5: 10 + 10 * 0.5 = 15. The second case runs through
    // zero: -4 + 8 * 0.5 = 0.
    EXPECT_EQ(EaseUtility::InOutQuad(1.0f, 10.0f, 3.0f, 20.0f).Evaluate(2.0f), 15.0f);
    EXPECT_EQ(EaseUtility::InOutQuadEvaluate(0.0f, -4.0f, 8.0f, 4.0f, 4.0f), 0.0f);
}

TEST(Ease, BounceOutFirstTouchesTheEndAtOneOverTwoPointSevenFive) {
    const float first = 1.0f / 2.75f;
    // With times and values both running from 0 to 1, the result is the progress itself.
    const auto f = [](float x) { return EaseUtility::OutBounceEvaluate(0.0f, 0.0f, 1.0f, 1.0f, x); };
    EXPECT_NEAR(f(first), 1.0f, 1e-6f);
    // Everything before that is still on the way up.
    for (int i = 1; i < 100; ++i) {
        // The first arc is a parabola reaching 1 at first, so the last sample, at 99 percent of
        // the way, is about 0.99 * 0.99 = 0.9801 and stays below the limit.
        EXPECT_LT(f(first * static_cast<float>(i) / 100.0f), 0.999f);
    }
    // Then three dips, each shallower than the last, touching 1 between them.
    const float dips[] = {f(1.5f / 2.75f), f(2.25f / 2.75f), f(2.625f / 2.75f)};
    // The gaps to 1 are 1/4, 1/16 and 1/64, each a quarter of the one before. The samples lie
    // midway between touches, such as 1.5 between 1 and 2, all divided by 2.75.
    EXPECT_NEAR(dips[0], 0.75f, 1e-6f);
    EXPECT_NEAR(dips[1], 0.9375f, 1e-6f);
    EXPECT_NEAR(dips[2], 0.984375f, 1e-6f);
    EXPECT_NEAR(f(2.0f / 2.75f), 1.0f, 1e-6f);
    EXPECT_NEAR(f(2.5f / 2.75f), 1.0f, 1e-6f);
}

// Guards against a curve that uses absolute time where it needs time since the start; such a
// mistake stays hidden when the span begins at 0.
TEST(Ease, InBounceIsTheSameShapeWhereverTheSpanStarts) {
    const Ease atZero = EaseUtility::InBounce(0.0f, 1.0f, 1.5f, 3.0f);
    const Ease atTwo = EaseUtility::InBounce(2.0f, 1.0f, 3.5f, 3.0f);
    const Ease inOutAtZero = EaseUtility::InOutBounce(0.0f, 1.0f, 1.5f, 3.0f);
    const Ease inOutAtTwo = EaseUtility::InOutBounce(2.0f, 1.0f, 3.5f, 3.0f);
    // Sixteenths keep t + 2 exact, so the two spans see the same x.
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        EXPECT_EQ(atTwo.Evaluate(t + 2.0f), atZero.Evaluate(t)) << t;
        EXPECT_EQ(inOutAtTwo.Evaluate(t + 2.0f), inOutAtZero.Evaluate(t)) << t;
    }
    // 2.75 is the middle of the span, where progress is 0.234375: 1 + 2 * 0.234375 = 1.46875,
    // below the middle value 2.
    EXPECT_LT(atTwo.Evaluate(2.75f), 2.0f);  // an in curve is still low at the middle
}

TEST(Ease, CallerFunctionGetsTheSpanAndTheTime) {
    // The weights keep the fields apart, so swapping two of them would change the sum 4321.5.
    const Ease custom(1.0f, 2.0f, 3.0f, 4.0f, [](EaseParameter p) {
        return p.timeStart + 10.0f * p.valueStart + 100.0f * p.timeEnd + 1000.0f * p.valueEnd + p.timeNow;
    });
    // 0.5 lies before the start at 1, yet the function is still called with it: the flat ends are
    // not imposed on a caller's function.
    EXPECT_EQ(custom.Evaluate(0.5f), 1.0f + 20.0f + 300.0f + 4000.0f + 0.5f);
}

TEST(Ease, DefaultIsFlatAtZero) {
    const Ease ease;
    EXPECT_EQ(ease.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(ease.Evaluate(1.0f), 0.0f);
}

TEST(Ease, EvaluationAllocatesNothing) {
    std::vector<Ease> eases;
    // Filling the vector and building the Kinds() table both happen before the scope opens, so
    // their allocations are not counted.
    for (const Kind& kind : Kinds()) {
        eases.push_back(kind.factory(0.0f, 0.0f, 1.0f, 1.0f));
    }
    float sum = 0.0f;
    PlomaTest::AllocationScope scope;
    for (std::size_t k = 0; k < eases.size(); ++k) {
        for (int i = 0; i <= 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            // Adding up the results keeps the evaluations in use and lets one check at the end
            // show that none gave NaN or infinity.
            sum += eases[k].Evaluate(t);
            sum += Kinds()[k].onParameter(EaseParameter{0.0f, 0.0f, 1.0f, 1.0f, t});
            sum += Kinds()[k].onFloats(0.0f, 0.0f, 1.0f, 1.0f, t);
        }
    }
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_TRUE(std::isfinite(sum));
}

TEST(EaseDeathTest, UnknownKindFailsAtConstruction) {
    // The kind is rejected in the constructor, before any evaluation. The test runs the statement
    // in a child process and matches the text against its error output.
    EXPECT_DEATH(Ease(0.0f, 0.0f, 1.0f, 1.0f, static_cast<EaseType>(13)), "EaseType 13 is not a curve kind");
    // An empty function is likewise refused on construction and not at the first Evaluate.
    EXPECT_DEATH(Ease(0.0f, 0.0f, 1.0f, 1.0f, EaseUtility::EvaluateFunction{}),
                 "without an evaluation function");
}
