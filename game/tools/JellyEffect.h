// Upper vertices wobble after the object's motion: each vertex has a spring point in the world
// that chases it, and the vertex leans towards that point the more the higher it sits.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshFilter;
class Renderer;
}  // namespace engine

namespace game {

class JellyEffect : public engine::Component {
 public:
  // The spring point of one mesh vertex, in world space.
  struct Vertex {
    int Index = 0;
    engine::Vec3 velocity{0};
    engine::Vec3 force{0};
    engine::Vec3 position{0};
  };

  float Intensity = 1;  // how far the top follows its spring point (clamped to at most 1)
  float damping = 0.75f;
  float stiffness = 1;
  float Mass = 1;

  engine::Ref<engine::MeshFilter> _mFilter;
  engine::Ref<engine::Renderer> _renderer;
  std::shared_ptr<engine::Mesh> CloneMesh;  // what the object shows
  std::shared_ptr<engine::Mesh> OriginalMesh;
  std::vector<engine::Vec3> vertices;  // local, being wobbled
  std::vector<Vertex> verts;

  // How much a vertex at height y follows its point: Intensity x (1 - (top - y) / height),
  // clamped to 0..1; a flat mesh (height 0) follows fully.
  static float Follow(float intensity, float top, float height, float y);

  void OnStart() override;
  void OnFrame() override;

 private:
  float mass_ = 1;
};

}  // namespace game
