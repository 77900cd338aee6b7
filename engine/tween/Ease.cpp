/*
 * Turns the linear progress of a tween into eased progress. Evaluate answers both ends itself and
 * passes only values strictly between 0 and 1 to Raw, which picks the formula, so a formula need
 * not be exact at 0 or 1. The in-out curves run the in shape over the first half and the out shape
 * over the second, meeting at 0.5. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// Makes InBack dip to about -0.1 near t = 0.42, and OutBack peak at about 1.1 near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

// Four parabolas of equal curvature: 7.5625 is 2.75 squared, so the first reaches 1 at t = 1/2.75.
// Each later one is shifted to its own centre and raised to be 1 at both edges: the second bottoms
// out at 0.75, and at t = 2/2.75 gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
// The out curve with time and value both run from the other end.
float InBounce(float t) { return 1 - OutBounce(1 - t); }

// Needs t inside 0..1: beyond it the circle curves would take the root of a negative number.
float Raw(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad:
      // Doubling gives each half its own 0..1 run. For t = 0.75, t becomes 1.5, then 0.5, and the
      // result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
      t *= 2;
      if (t < 1) return 0.5f * t * t;
      t -= 1;
      return -0.5f * (t * (t - 2) - 1);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1; return t * t * t + 1;
    case Ease::InOutCubic:
      t *= 2;
      if (t < 1) return 0.5f * t * t * t;
      // Shifts the second half to -1..0, so the cube climbs from -1 to 0 and the result from 0.5
      // to 1.
      t -= 2;
      return 0.5f * (t * t * t + 2);
    case Ease::InQuart: return t * t * t * t;
    // An even power loses the sign of t, so it is subtracted here, where the cubic and quintic
    // curves add theirs.
    case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
    case Ease::InOutQuart:
      t *= 2;
      if (t < 1) return 0.5f * t * t * t * t;
      t -= 2;
      return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      t *= 2;
      if (t < 1) return 0.5f * t * t * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t * t * t + 2);
    // Starts from 2^-10, about 0.001, rather than 0; the exact ends in Evaluate cover that gap,
    // and the matching one at the end of OutExpo.
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      t *= 2;
      if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
      return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
      t *= 2;
      if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InBack: {
      const float s = kBackOvershoot;
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
      const float s = kBackOvershoot;
      t -= 1;
      return t * t * ((s + 1) * t + s) + 1;
    }
    case Ease::InOutBack: {
      // The larger s deepens the full-size dip to about 0.2, which the factor 0.5 brings back to
      // about 0.1, as in InBack.
      const float s = kBackOvershoot * 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::InElastic: {
      // s is a quarter period of the sine: at the end the shifted t is 0, the sine is -1 and the
      // result is 1.
      const float p = kElasticPeriod, s = p / 4;
      t -= 1;
      return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
    }
    case Ease::OutElastic: {
      const float p = kElasticPeriod, s = p / 4;
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
    }
    case Ease::InOutElastic: {
      const float p = kElasticPeriodInOut, s = p / 4;
      // Spans -1..1 with the halves meeting at 0, where the sine is -1 and both formulas give 0.5.
      t = t * 2 - 1;
      if (t < 0) return -0.5f * (std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5f + 1;
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2) * 0.5f;
      return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t;
}
}  // namespace

// The negated comparison also catches NaN, which t <= 0 would let through to the curve.
float Eases::Evaluate(Ease ease, float t) {
  // The ends are exact so a finished tween lands on its end value, whatever the curve.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Raw(ease, t);
}

// Returns string literals, so the pointer stays valid and must not be freed; a value outside the
// enum gives "?".
const char* Eases::Name(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
