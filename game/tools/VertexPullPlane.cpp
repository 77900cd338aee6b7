/*
 * Deforms a mesh around a touch point using three copies of its vertices: rest shape, targets and
 * shown positions. A touch writes an offset per vertex; UpdateMesh rebuilds the targets from the
 * rest shape and those offsets, brings the shown vertices toward them and stores the result in the
 * mesh. VertexPullInput runs clear, add and update in that order.
 */
#include "game/tools/VertexPullPlane.h"

#include <algorithm>

#include "engine/physics/Physics.h"

namespace game {

using engine::Vec3;

void VertexPullPlane::OnCreated() {
  if (!targetFilter) targetFilter = GetComponent<engine::MeshFilter>();
  if (!targetFilter) {
    engine::Log::Error("VertexPullPlane on '" + gameObject()->name + "': no mesh filter");
    return;
  }
  _cachedFilterTransform = targetFilter->transform();
  planeMesh = targetFilter->mesh();
  planeMesh->MarkDynamic();
  vertices = modifiedVertices = targetVertices = planeMesh->vertices;
  // AddTouchPoint compares this with distances in the filter's local space, so the transform's
  // scale changes the radius seen in the world.
  sqrRadius = touchRadius * touchRadius;
  targetOffsets.assign(vertices.size(), 0);
}

void VertexPullPlane::ClearTouchPoints() {
  touchPoints.clear();
  std::fill(targetOffsets.begin(), targetOffsets.end(), 0.0f);
}

void VertexPullPlane::AddTouchPoint(const Vec3& worldPoint) {
  if (!ready() || !_cachedFilterTransform) return;
  Vec3 p = _cachedFilterTransform->InverseTransformPoint(worldPoint);
  touchPoints.push_back(p);
  // A radius of zero reaches nothing (instead of dividing by zero).
  if (!(sqrRadius > 0)) return;
  distances_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec3 d = vertices[i] - p;
    distances_[i] = glm::dot(d, d);
  }
  // Each vertex's offset hangs on its own distance only, so no order is needed: a sort by
  // distance ran every frame of a touch for nothing.
  const size_t n = std::min(vertices.size(), targetOffsets.size());
  for (size_t i = 0; i < n; ++i) {
    float dist2 = distances_[i];
    if (!(dist2 <= sqrRadius)) continue;
    // Nearness falls with the squared distance: at half the radius it is 0.75, not 0.5. The offset
    // is replaced, not added to, so where points overlap the later one wins.
    targetOffsets[i] = engine::Mathf::Clamp(curve_Pop.Evaluate(1 - dist2 / sqrRadius), -1.0f, 1.0f);
  }
}

void VertexPullPlane::UpdateMesh(bool inverse) {
  if (!ready()) return;
  targetVertices = vertices;
  for (size_t i = 0; i < targetVertices.size(); ++i) {
    float o = targetOffsets[i];
    if (o == 0) continue;
    Vec3& g = targetVertices[i];
    // With positive ranges both signs raise the vertex: an offset of -0.5 with x 0.4 adds 0.2.
    g.y += o < 0 ? -o * range_Swell.x : o * range_Swell.y;
    g.y = engine::Mathf::Clamp(g.y, maximum_Swell.x, maximum_Swell.y);
  }
  float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < modifiedVertices.size(); ++i) {
    Vec3& v = modifiedVertices[i];
    const Vec3& g = targetVertices[i];
    if (inverse) {
      // A negative reach would throw the vertex past its target; from zero up, the test below also
      // rules out dividing by a zero length.
      float reach = std::max(dt * speed_VertexAnimation_Inverse, 0.0f);
      Vec3 away = v - g;
      float len = glm::length(away);
      if (len > reach) v = g + away * (reach / len);
    } else {
      v = engine::MoveTowards(v, g, std::max(dt * speed_VertexAnimation, 0.0f));
    }
  }
  planeMesh->vertices = modifiedVertices;
  planeMesh->RecalculateNormals();
}

void VertexPullInput::HandleInputPoint(const Vec3& position) {
  VertexPullPlane* plane = vertexPullPlane.get();
  if (!plane) return;
  // Clearing first means a ray that hits nothing leaves zero offsets, so the targets return to the
  // rest shape.
  plane->ClearTouchPoints();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(position, engine::Vectors::Down, hit, 500, layer_Plane)) plane->AddTouchPoint(hit.point);
  plane->UpdateMesh(true);
}

}  // namespace game
