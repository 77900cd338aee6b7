// Easing curves by name: each maps the linear progress 0..1 of a tween to the eased progress.
// The standard equations (back overshoots by 1.70158, elastic has a period of 0.3, 0.45 in-out).
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

namespace Eases {
// Eased progress for t in 0..1: exactly 0 at t <= 0 and exactly 1 at t >= 1; back and elastic
// leave 0..1 in between.
float Evaluate(Ease ease, float t);
const char* Name(Ease ease);
}  // namespace Eases

}  // namespace engine
