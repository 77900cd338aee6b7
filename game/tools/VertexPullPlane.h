// A plane surface that swells up around touch points and settles back when they leave: each
// vertex inside the touch radius is given an offset by the pop curve, its target rises by the
// swell range, and the shown vertex heads for its target every frame.
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"

namespace game {

class VertexPullPlane : public engine::Component {
 public:
  engine::Ref<engine::MeshFilter> targetFilter;
  float touchRadius = 1;
  engine::Vec2 range_Swell{0, 1};     // x scales the rise from negative offsets, y from positive ones
  engine::AnimationCurve curve_Pop;   // offset over nearness 0..1 (1 at the touch point)
  engine::Vec2 maximum_Swell{-1, 1};  // lowest and highest local y of a swollen vertex
  float speed_VertexAnimation = 1;
  float speed_VertexAnimation_Inverse = 1;

  float sqrRadius = 0;
  std::shared_ptr<engine::Mesh> planeMesh;
  std::vector<engine::Vec3> vertices, modifiedVertices, targetVertices;  // rest, shown, heading for
  std::vector<float> targetOffsets;
  std::vector<engine::Vec3> touchPoints;  // local
  engine::Ref<engine::Transform> _cachedFilterTransform;

  void ClearTouchPoints();
  void AddTouchPoint(const engine::Vec3& worldPoint);
  // One frame of the shown vertices heading for their targets. With inverse, a vertex further
  // than dt x speed_VertexAnimation_Inverse from its target is pulled to that distance and a
  // nearer one stays; without, it moves by at most dt x speed_VertexAnimation.
  void UpdateMesh(bool inverse);
  bool ready() const { return planeMesh != nullptr; }

  void OnCreated() override;

 private:
  std::vector<float> distances_;  // squared, from the current touch point, by vertex
};

// Turns a world point into this frame's touch on the plane below it.
class VertexPullInput : public engine::Component {
 public:
  engine::Ref<VertexPullPlane> vertexPullPlane;
  int layer_Plane = 0;  // mask of the plane's collider

  // The plane swells under a point straight below the position (within 500 units), or settles.
  void HandleInputPoint(const engine::Vec3& position);
};

}  // namespace game
