/*
 * Projects the tool and the target through the main camera and moves the finger by part of the
 * pixel gap, scaled and capped by the frame's length, keeping nothing between calls.
 */
#include "app/autoplay/Steer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace autoplay {

using engine::Vec2;
using engine::Vec3;

float FrameShare() {
  const float dt = engine::Time::unscaledDeltaTime();
  return dt > 0 ? dt / (1.0f / 60.0f) : 1.0f;
}

std::optional<Vec2> OnScreenAt(const Vec3& world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  Vec3 s = camera->WorldToScreenPoint(world);
  // Negated so that a NaN depth is rejected too.
  if (!(s.z > camera->nearClipPlane)) return std::nullopt;
  return Vec2(s.x, s.y);
}

std::optional<Vec2> Steer(Vec2 finger, const std::optional<Vec3>& tool, const std::optional<Vec3>& target) {
  if (!tool || !target) return std::nullopt;
  std::optional<Vec2> from = OnScreenAt(*tool), to = OnScreenAt(*target);
  if (!from || !to) return std::nullopt;
  // The same closing of the gap per second at any frame rate.
  const float share = FrameShare();
  // Steps compound: at 30 frames a second share is 2, giving 1 - 0.65 * 0.65 = 0.5775, what two
  // 0.35 steps close.
  const float gain = share == 1.0f ? kSteerGain : 1.0f - std::pow(1.0f - kSteerGain, share);
  Vec2 step = (*to - *from) * gain;
  float length = glm::length(step);
  if (length > kSteerStep * share) step *= kSteerStep * share / length;
  return finger + step;
}

}  // namespace autoplay
