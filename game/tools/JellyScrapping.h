// An early form of the scoop's swelling surface on a jelly: it notes where the touch ray meets
// the layer "Actors" but, with a touch radius of 0 and no offsets, never changes the mesh. Its
// touch points are cleared every frame so they cannot pile up.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshCollider;
class MeshFilter;
class Renderer;
}  // namespace engine

namespace game {

class JellyScrapping : public engine::Component {
 public:
  // The swelling settings it was meant to use; only the radius is read, and kept at 0.
  float touchRadius = 0;
  engine::Vec2 range_Swell{0};
  engine::Vec2 maximum_Swell{0};
  float speed_VertexAnimation = 0;

  float sqrRadius = 0;
  std::vector<int> indices_Sorted;
  std::vector<engine::Vec3> touchPoints;  // local, this frame's only

  engine::Ref<engine::Renderer> meshRender;
  engine::Ref<engine::MeshFilter> meshFilter;
  std::shared_ptr<engine::Mesh> OriginalMesh;
  std::shared_ptr<engine::Mesh> ClonedMesh;
  engine::Ref<engine::MeshCollider> meshCollider;
  std::vector<engine::Vec3> originalVertices;
  std::vector<engine::Vec3> displacedVertices;
  int VertexCount = 0;

  void AddTouchPoint(const engine::Vec3& worldPoint);

  void OnStart() override;
  void OnFrame() override;

 private:
  int layerMask_ = 0;
};

}  // namespace game
