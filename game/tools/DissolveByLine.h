// Feeds a line's two end points and the cut settings to the materials of the "DissolveLine"
// shader each frame, which cuts away what lies near the origin along the line (or near the line).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Material;
}

namespace game {

class DissolveByLine : public engine::Component {
 public:
  engine::Ref<engine::Transform> origin;
  engine::Ref<engine::Transform> target;
  float distance = 1;
  bool reverse = false;
  bool fromLine = false;
  float interpolate = 1;
  std::vector<std::shared_ptr<engine::Material>> materials;

  std::string originName = "_Origin";
  std::string targetName = "_Target";
  std::string distanceName = "_Distance";
  std::string reverseName = "_Reverse";
  std::string fromLineName = "_FromLine";
  std::string interpolateName = "_Interpolation";

  // Whether the shader cuts a fragment at point: its distance from origin towards target (or,
  // with fromLine, from their line) is below distance x interpolation, or above it with reverse.
  static bool IsCut(const engine::Vec3& point, const engine::Vec3& origin, const engine::Vec3& target, float distance,
                    float interpolation, bool reverse, bool fromLine);

  void OnFrame() override;
};

}  // namespace game
