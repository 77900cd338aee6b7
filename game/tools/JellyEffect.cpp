/*
 * Moves a spring point in the world for each vertex and blends the vertex towards it. The result
 * goes to a clone, so the shared mesh keeps its shape. The local vertices carry their wobble into
 * the next frame, where the targets are computed from them.
 */
#include "game/tools/JellyEffect.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace game {

float JellyEffect::Follow(float intensity, float top, float height, float y) {
  // With top 2 and height 4, a vertex at y 1 gets 0.75 and one at the bottom, y -2, gets 0, before
  // intensity is applied.
  float h = height > 0 ? 1 - (top - y) / height : 1;
  return engine::Mathf::Clamp01(intensity * h);
}

void JellyEffect::OnStart() {
  _renderer = GetComponent<engine::Renderer>();
  _mFilter = GetComponent<engine::MeshFilter>();
  if (!_renderer || !_mFilter || !_mFilter->sharedMesh()) {
    engine::Log::Warning("JellyEffect '" + name() + "' needs a mesh filter and a renderer");
    return;
  }
  mass_ = Mass;
  // Written as a negation so that NaN is caught too; OnFrame divides by mass_.
  if (!(mass_ > 0)) {
    engine::Log::Error("JellyEffect '" + name() + "': Mass " + std::to_string(Mass) + " is not positive; using 1");
    mass_ = 1;
  }
  OriginalMesh = _mFilter->sharedMesh();
  CloneMesh = OriginalMesh->Clone();
  CloneMesh->MarkDynamic();
  // The wobbled copy is the one drawn.
  _mFilter->SetMesh(CloneMesh);
  vertices = OriginalMesh->vertices;
  verts.clear();
  for (size_t i = 0; i < vertices.size(); ++i)
    verts.push_back({static_cast<int>(i), {}, {}, transform()->TransformPoint(vertices[i])});
}

void JellyEffect::OnFrame() {
  if (!CloneMesh) return;
  engine::Bounds bounds = _renderer->bounds();
  float top = bounds.max().y, height = bounds.size().y;
  for (Vertex& v : verts) {
    engine::Vec3& local = vertices[static_cast<size_t>(v.Index)];
    engine::Vec3 target = transform()->TransformPoint(local);
    v.force = (target - v.position) * stiffness;
    // With stiffness and mass 1, damping 0.75 and a target held 1 away, the point moves 0.75, then
    // 0.75 again, and so overshoots; that is the wobble.
    v.velocity = (v.velocity + v.force / mass_) * damping;
    v.position += v.velocity;
    // Once force and velocity are tiny the point snaps to its target, which ends the creep.
    if (glm::length(v.force / mass_ + v.force + v.velocity) < 0.001f) v.position = target;
    float k = Follow(Intensity, top, height, target.y);
    local += (transform()->InverseTransformPoint(v.position) - local) * k;
  }
  CloneMesh->vertices = vertices;
  CloneMesh->RecalculateNormals();
}

}  // namespace game
