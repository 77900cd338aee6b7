// Vertices that are thrown along by the object's motion and spring back to rest; a vertex facing
// the motion is pulled three times as hard as one facing away.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace game {

class JelloDeformer : public engine::Component {
 public:
  float pullForce = 1;
  float spring = 20;
  float damping = 5;

  std::vector<engine::Vec3> _originalVertices;
  std::vector<engine::Vec3> _displacedVertices;
  std::vector<engine::Vec3> _verticesVelocity;
  int _vertexCount = 0;
  std::shared_ptr<engine::Mesh> _mesh;
  engine::Vec3 _deltaPos{0};
  engine::Vec3 _lastPos{0};

  // (unit(motion) . normal + 1) x 0.5 + 0.5; 0 without motion.
  static float Pull(const engine::Vec3& motion, const engine::Vec3& normal);

  void OnStart() override;
  void OnFrame() override;

 private:
  std::vector<engine::Vec3> restNormals_;
};

}  // namespace game
