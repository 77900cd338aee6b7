// The plane slicer; its class keeps the name SpatulaController.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"
#include "game/tools/MeshSlicer.h"

namespace game {

// The mesh slicer, not a spatula: slices every object tagged "Sliceable" with the plane through
// a line drawn between two transforms; the object keeps the bigger part and a copy under
// ObjectContainer takes the smaller. With Scrape set it draws the line from StartTrans to
// EndTrans every frame.
class SpatulaController : public engine::Component {
 public:
  struct Plane {
    engine::Vec3 normal{0, 1, 0};  // world space, unit length
    engine::Vec3 point{0};
  };

  engine::Ref<engine::GameObject> plane;  // shows the cut plane when drawPlane is set
  engine::Ref<engine::Transform> ObjectContainer;
  float separation = 0.05f;
  Plane slicePlane;
  bool drawPlane = false;
  engine::Ref<engine::Transform> StartTrans;
  engine::Ref<engine::Transform> EndTrans;
  engine::Ref<engine::Transform> CutTrans;
  std::unique_ptr<MeshSlicer> slicer;
  std::shared_ptr<engine::Mesh> biggerMesh;
  std::shared_ptr<engine::Mesh> smallerMesh;
  bool Scrape = false;

  // One object the last line cut, as SeparateMeshes takes it: the part on the normal's side, the
  // other part, and the cut's normal in the first one's space.
  struct Cut {
    engine::Ref<engine::Transform> positive;
    engine::Ref<engine::Transform> negative;
    engine::Vec3 localNormal{0};
  };
  std::vector<Cut> lastCuts;

  // Cuts along the plane through start and end that holds the depth direction; a line of no
  // length runs along x. Returns how many objects were cut. A depth of zero or along the line
  // gives no plane and cuts nothing.
  int DrawLine(const engine::Vec3& start, const engine::Vec3& end, const engine::Vec3& depth);
  // Cuts one object by a world plane; the copy it makes, or nullptr when the plane misses it. The
  // cut is added to lastCuts.
  engine::GameObject* SliceObject(engine::GameObject* target, const Plane& worldPlane);
  // Moves the two parts apart along the cut's normal (given in the positive part's space).
  void SeparateMeshes(engine::Transform* positive, engine::Transform* negative, const engine::Vec3& localNormal);
  // Removes the triangle that the ray from CutTrans along its forward direction hits.
  void SpawnCubes();

  void OnStart() override;
  void OnFrame() override;

 private:
  engine::GameObject* CopyOf(engine::GameObject* target);
  bool degenerate_ = false;  // the last line gave no plane (reported once until one does)
};

}  // namespace game
