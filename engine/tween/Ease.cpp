/*
 * Turns linear progress into eased progress with stateless formulas chosen by enum value. Where a
 * curve has both forms, Out is the In curve mirrored, 1 - f(1 - t), and InOut joins two half-size
 * pieces that meet at 0.5. The Back and Elastic curves leave the range 0 to 1 on the way, so
 * callers must accept values outside it.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

#include "engine/core/TypeBuilder.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: with this value InBack dips to about -0.1.
constexpr float kBack = 1.70158f;
// InOutBack halves its output, so it needs a larger constant to keep a dip of about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas, each shifted to its own low point. For t = 0.5 the second applies: t becomes
// -1/22, and 7.5625 / 484 + 0.75 gives 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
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

// The negated test also sends NaN to 0, so the switch sees only values strictly between 0 and 1.
float EaseValue(Ease ease, float t) {
    // The ends are exact for every curve, so a tween lands on its target value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return 0.5f * (1 - std::cos(kPi * t));
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            // Both halves give 0.5 at the middle, where each exponent is 0.
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (u < 1) return 0.5f * u * u * ((kBackInOut + 1) * u - kBackInOut);
            // Moves the second half to -1..0, so it ends at rest on the target.
            u -= 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs the full bounce at double speed: t = 0.25 gives 0.5 * (1 - 0.765625),
            // about 0.117.
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * (1 + OutBounce(2 * t - 1));
        case Ease::OutElastic: {
            constexpr float period = 0.3f;
            // The quarter-period shift makes the sine -1 at t = 0, which cancels the + 1; the
            // first peak, at t = 0.15, reaches about 1.35.
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
        }
    }
    // A value with no case above falls back to linear.
    return t;
}

ENGINE_ENUM_NAMES(Ease, {"Linear", Ease::Linear}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
                  {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
                  {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
                  {"InOutSine", Ease::InOutSine}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
                  {"InOutExpo", Ease::InOutExpo}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
                  {"InOutBack", Ease::InOutBack}, {"InBounce", Ease::InBounce},
                  {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
                  {"OutElastic", Ease::OutElastic});

}  // namespace engine
