// A jelly of physics bodies: a rigid body for each distinct vertex position, held to the body's
// own rigid body and to each other by springs; the mesh follows them every physics step.
#pragma once
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace game {

class Jellybody : public engine::Component {
 public:
  struct Vector3WithID {
    int id = 0;  // vertex index
    engine::Vec3 vertex{0};
  };

  // All-pairs springs grow as n (n - 1); past this many positions the body uses triangle springs.
  static constexpr int kMaxAllPairsPositions = 64;

  float _spring = 50;
  float _damper = 0.5f;
  const engine::Prefab* _jellyVertex = nullptr;  // template object with a rigid body
  bool _springsOnTriangles = true;

  std::shared_ptr<engine::Mesh> _originalMesh;
  std::vector<engine::Ref<engine::GameObject>> _jellyVertices;  // one per distinct position
  std::vector<std::vector<int>> _jellyVertexToMeshVertex;       // position group to its mesh vertices
  std::vector<std::pair<int, int>> _springs;                    // ordered group pairs already joined
  std::vector<engine::Vec3> _deformedVertices;
  int _distinctVCount = 0;
  int _vCount = 0;
  int _tCount = 0;

  // Groups of vertices at exactly the same position, numbered in order of first appearance.
  static std::vector<std::vector<Vector3WithID>> GroupByPosition(const std::vector<engine::Vec3>& vertices);

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void Join(int a, int b);
  std::set<std::pair<int, int>> joined_;
};

}  // namespace game
