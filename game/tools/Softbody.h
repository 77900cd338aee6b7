// A mesh whose every vertex springs back to its rest position, and can be pressed: pressure
// pushes vertices away from a point, falling off with the squared distance.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace game {

// One vertex of a Softbody, in the object's space.
struct SoftVertex {
  int id = 0;
  engine::Vec3 _initialVertexPosition{0};
  engine::Vec3 _vertexPosition{0};
  engine::Vec3 _velocity{0};
};

class Softbody : public engine::Component {
 public:
  float bounciness = 10;  // pull back towards rest, per second squared per unit
  float stiffness = 2;    // how fast the motion dies out, per second
  float onCollisionForce = 1;

  std::shared_ptr<engine::Mesh> _originalMesh;  // the object's own copy
  std::vector<engine::Vec3> _originalVertices;
  std::vector<engine::Vec3> _deformedVertices;
  std::vector<SoftVertex> _softVertices;
  int _vCount = 0;

  // Pushes every vertex away from the world point with strength / (4 d^2 + 1), d its distance;
  // a vertex right at the point has no direction to go and stays.
  void ApplyPressureToPoint(const engine::Vec3& point, float pressure);

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const engine::Collision& collision) override;
};

}  // namespace game
