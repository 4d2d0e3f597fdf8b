#pragma once

namespace engine {

// Easing curves: each maps linear progress in [0, 1] to eased progress, 0 to 0 and 1 to 1
// exactly. The Back and Elastic curves overshoot between the ends; the others stay in [0, 1].
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    OutElastic,
};

// Eased progress for linear progress `t`; values outside [0, 1] are clamped first.
float EaseValue(Ease ease, float t);

}  // namespace engine
