/*
 * Orders the mesh's vertices by their distance from the first touch. OnStart takes the mesh and
 * the layer mask, OnFrame casts the ray through the touch, and AddTouchPoint brings the hit into
 * local space and sorts the indices.
 */
#include "game/tools/JellyScrapping.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace game {

void JellyScrapping::OnStart() {
  meshRender = GetComponent<engine::Renderer>();
  meshFilter = GetComponent<engine::MeshFilter>();
  meshCollider = GetComponent<engine::MeshCollider>();
  if (!meshFilter || !meshFilter->sharedMesh()) {
    engine::Log::Warning("JellyScrapping '" + name() + "' has no mesh");
    return;
  }
  OriginalMesh = meshFilter->sharedMesh();
  ClonedMesh = meshFilter->mesh();
  // The collider gets a copy of its own, separate from the mesh that is drawn.
  if (meshCollider) meshCollider->SetSharedMesh(ClonedMesh->Clone());
  originalVertices = ClonedMesh->vertices;
  displacedVertices = originalVertices;
  VertexCount = static_cast<int>(originalVertices.size());
  indices_Sorted.resize(originalVertices.size());
  for (int i = 0; i < VertexCount; ++i) indices_Sorted[static_cast<size_t>(i)] = i;
  // Without the layer, layerMask_ stays 0 and OnFrame returns before casting a ray.
  if (engine::LayerMask::NameToLayer("Actors") < 0)
    engine::Log::Warning("JellyScrapping '" + name() + "': no layer named Actors; it never sees a touch");
  else
    layerMask_ = engine::LayerMask::GetMask("Actors");
}

void JellyScrapping::OnFrame() {
  // Cleared ahead of the early returns, so a frame without a touch or a hit keeps no old point.
  touchPoints.clear();
  engine::Camera* camera = engine::Camera::main();
  if (!ClonedMesh || !layerMask_ || !camera || engine::Input::touchCount() == 0) return;
  engine::Vec2 at = engine::Input::GetTouch(0).position;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(camera->ScreenPointToRay({at.x, at.y, 0}), hit, engine::Physics::Infinity, layerMask_))
    AddTouchPoint(hit.point);
}

void JellyScrapping::AddTouchPoint(const engine::Vec3& worldPoint) {
  // The vertices are in local space, so the point must be too before distances are compared.
  engine::Vec3 p = transform()->InverseTransformPoint(worldPoint);
  touchPoints.push_back(p);
  // Squared distances sort the same as distances and need no root: 3 and 4 away compare as 9 and
  // 16.
  auto d2 = [&](int i) {
    engine::Vec3 d = originalVertices[static_cast<size_t>(i)] - p;
    return glm::dot(d, d);
  };
  // The order left by the last touch is simply sorted again; vertices equally far away may come in
  // either order.
  std::sort(indices_Sorted.begin(), indices_Sorted.end(), [&](int a, int b) { return d2(a) < d2(b); });
  // The vertices within sqrRadius, nearest first, would take swell offsets here; it has no offsets
  // to set, so the mesh stays as it is.
}

}  // namespace game
