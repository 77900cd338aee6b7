/*
 * Copies the line's end points and the cut settings to each material once a frame; IsCut works out
 * the cut for a single point from its arguments alone.
 */
#include "game/tools/DissolveByLine.h"

#include "engine/render/Material.h"

namespace game {

bool DissolveByLine::IsCut(const engine::Vec3& point, const engine::Vec3& origin, const engine::Vec3& target,
                           float distance, float interpolation, bool reverse, bool fromLine) {
  engine::Vec3 dir = engine::Normalized(target - origin), rel = point - origin;
  float along = glm::dot(rel, dir);
  // From origin (0,0,0) to target (2,0,0), the point (3,4,0) has 3 along the line and 4 off it.
  // With a limit of 3.5 it is cut by the first measure and kept by the second.
  float d = fromLine ? glm::length(rel - dir * along) : along;
  float limit = distance * interpolation;
  return reverse ? d > limit : d < limit;
}

void DissolveByLine::OnFrame() {
  if (!origin || !target) return;
  engine::Vec3 o = origin->position(), t = target->position();
  for (auto& m : materials) {
    if (!m) continue;
    m->SetVector(originName, engine::Vec4(o, 0));
    m->SetVector(targetName, engine::Vec4(t, 0));
    m->SetFloat(distanceName, distance);
    m->SetFloat(reverseName, reverse ? 1.0f : 0.0f);
    m->SetFloat(fromLineName, fromLine ? 1.0f : 0.0f);
    m->SetFloat(interpolateName, interpolate);
  }
}

}  // namespace game
