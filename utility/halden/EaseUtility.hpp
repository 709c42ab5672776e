#pragma once
#include <cstdint>
#include <functional>

namespace Kitrell::HaldenUti {

// Easing curves bound to a time span and a value span. Outside the span the
// value is held flat; inside it follows the curve's shape.
class EaseUtility {
public:
    enum class EaseType : std::int32_t {
        Linear = 0,
        Sine = 1,  // in-out
        SineIn = 2,
        SineOut = 3,
        Quad = 4,  // in-out
        QuadIn = 5,
        QuadOut = 6,
        Elastic = 7,  // in-out
        ElasticIn = 8,
        ElasticOut = 9,
        Bounce = 10,  // in-out
        BounceIn = 11,
        BounceOut = 12,
    };

    // What every evaluation function receives; passed by copy.
    struct EaseParameter {
        float timeStart = 0.0f;
        float valueStart = 0.0f;
        float timeEnd = 0.0f;  // an absolute time on the same clock, not a duration
        float valueEnd = 0.0f;
        float timeNow = 0.0f;
    };

    using EvaluateFunction = std::function<float(EaseParameter)>;

    // A curve over one span; immutable once built. Owners replace the whole
    // object when a motion restarts.
    class Ease {
    public:
        // Flat at 0 (an empty span), so records can hold one before their motion starts.
        Ease();
        // Any evaluation function, including the caller's own; it must not be empty.
        Ease(float timeStart, float valueStart, float timeEnd, float valueEnd, EvaluateFunction onEvaluate);
        // The library's curve for the kind; a value outside EaseType fails loudly.
        Ease(float timeStart, float valueStart, float timeEnd, float valueEnd, EaseType easeType);

        float TimeStart() const { return timeStart_; }
        float ValueStart() const { return valueStart_; }
        float TimeEnd() const { return timeEnd_; }
        float ValueEnd() const { return valueEnd_; }

        float Evaluate(float time) const;

    private:
        float timeStart_;
        float valueStart_;
        float timeEnd_;
        float valueEnd_;
        EvaluateFunction onEvaluate_;
    };

    // Factories, one per kind.
    static Ease Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InSine(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease OutSine(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InOutSine(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InQuad(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease OutQuad(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InOutQuad(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InElastic(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease OutElastic(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InOutElastic(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InBounce(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease OutBounce(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ease InOutBounce(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Evaluation on a parameter record, named after the kind; these are what an Ease holds.
    static float LinearEvaluate(EaseParameter p);
    static float SineEvaluate(EaseParameter p);
    static float SineInEvaluate(EaseParameter p);
    static float SineOutEvaluate(EaseParameter p);
    static float QuadEvaluate(EaseParameter p);
    static float QuadInEvaluate(EaseParameter p);
    static float QuadOutEvaluate(EaseParameter p);
    static float ElasticEvaluate(EaseParameter p);
    static float ElasticInEvaluate(EaseParameter p);
    static float ElasticOutEvaluate(EaseParameter p);
    static float BounceEvaluate(EaseParameter p);
    static float BounceInEvaluate(EaseParameter p);
    static float BounceOutEvaluate(EaseParameter p);

    // The same curves on five floats, named after the factory; results are identical.
    static float LinearEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                float timeNow);
    static float InSineEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                float timeNow);
    static float OutSineEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                 float timeNow);
    static float InOutSineEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                   float timeNow);
    static float InQuadEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                float timeNow);
    static float OutQuadEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                 float timeNow);
    static float InOutQuadEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                   float timeNow);
    static float InElasticEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                   float timeNow);
    static float OutElasticEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                    float timeNow);
    static float InOutElasticEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                      float timeNow);
    static float InBounceEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                  float timeNow);
    static float OutBounceEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                   float timeNow);
    static float InOutBounceEvaluate(float timeStart, float valueStart, float timeEnd, float valueEnd,
                                     float timeNow);
};

}  // namespace Kitrell::HaldenUti
