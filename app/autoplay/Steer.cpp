#include "app/autoplay/Steer.h"

#include "engine/render/Camera.h"

namespace autoplay {

using engine::Vec2;
using engine::Vec3;

std::optional<Vec2> OnScreenAt(const Vec3& world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  Vec3 s = camera->WorldToScreenPoint(world);
  if (!(s.z > camera->nearClipPlane)) return std::nullopt;
  return Vec2(s.x, s.y);
}

std::optional<Vec2> Steer(Vec2 finger, const std::optional<Vec3>& tool, const std::optional<Vec3>& target) {
  if (!tool || !target) return std::nullopt;
  std::optional<Vec2> from = OnScreenAt(*tool), to = OnScreenAt(*target);
  if (!from || !to) return std::nullopt;
  Vec2 step = (*to - *from) * kSteerGain;
  float length = glm::length(step);
  if (length > kSteerStep) step *= kSteerStep / length;
  return finger + step;
}

}  // namespace autoplay
