#pragma once

namespace Halden {

// Shapes of an animator tween: how the progress 0..1 of a tween maps to the
// fraction of the way from its start value to its end value.
enum class EaseCurve {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    ElasticOut,
    BounceIn,
    BounceOut,
};

// `t` is clamped to 0..1; every curve gives 0 at 0 and 1 at 1 (back and
// elastic overshoot in between).
float Ease(EaseCurve curve, float t);

}  // namespace Halden
