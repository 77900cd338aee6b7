/*
 * Each frame moves the local scale part of the way towards a target that Wave swings in x and z.
 */
#include "game/tools/SoftBodyTest.h"

#include <cmath>

namespace game {

float SoftBodyTest::Wave(double time, float length) {
  if (!(length > 0)) return 0;
  // With length 1, time 2.5 wraps to 0.5 and gives 0.5.
  double t = std::fmod(time, 2.0 * length);
  if (t < 0) t += 2.0 * length;
  return static_cast<float>(length - std::fabs(t - length));
}

engine::Vec3 SoftBodyTest::TargetScale(double time) const {
  engine::Vec3 scale = transform()->localScale();
  return {maxScaleX + Wave(time, LengthZ), scale.y, maxScaleZ + Wave(time, LengthX)};
}

void SoftBodyTest::OnFrame() {
  // Clamped so a long frame cannot overshoot the target.
  float k = engine::Mathf::Clamp01(engine::Time::deltaTime() * UpdateScaleTime);
  engine::Vec3 scale = transform()->localScale();
  transform()->SetLocalScale(scale + (TargetScale(engine::Time::time()) - scale) * k);
}

}  // namespace game
