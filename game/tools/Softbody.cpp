/*
 * Makes a mesh wobble after collisions. Contacts add velocity to the vertices, and each physics
 * step moves them, pulls them towards their starting places, damps them and writes them to the
 * mesh, all in the object's own space.
 */
#include "game/tools/Softbody.h"

#include <algorithm>

#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"

namespace game {

void Softbody::OnStart() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->sharedMesh()) {
    engine::Log::Warning("Softbody '" + name() + "' has no mesh to deform");
    return;
  }
  _originalMesh = filter->mesh();
  _originalMesh->MarkDynamic();
  _originalVertices = _originalMesh->vertices;
  _deformedVertices = _originalVertices;
  _vCount = static_cast<int>(_originalVertices.size());
  _softVertices.clear();
  for (int i = 0; i < _vCount; ++i) _softVertices.push_back({i, _originalVertices[i], _originalVertices[i], {}});
}

void Softbody::OnPhysicsStep() {
  // Still null when OnStart found no mesh.
  if (!_originalMesh) return;
  float dt = engine::Time::deltaTime();
  // Without the floor at 0, a step of 0.02 and a stiffness of 60 would give -0.2 and reverse the
  // motion.
  float keep = std::max(1 - dt * stiffness, 0.0f);
  for (SoftVertex& v : _softVertices) {
    v._vertexPosition += v._velocity * dt;
    v._velocity -= (v._vertexPosition - v._initialVertexPosition) * bounciness * dt;
    v._velocity *= keep;
    _deformedVertices[v.id] = v._vertexPosition;
  }
  _originalMesh->vertices = _deformedVertices;
  _originalMesh->RecalculateBounds();
  _originalMesh->RecalculateNormals(60);
  _originalMesh->RecalculateTangents();
}

void Softbody::ApplyPressureToPoint(const engine::Vec3& point, float pressure) {
  engine::Vec3 p = transform()->InverseTransformPoint(point);
  float dt = engine::Time::deltaTime();
  for (SoftVertex& v : _softVertices) {
    engine::Vec3 d = v._vertexPosition - p;
    // The push points away from the contact and fades with distance: full pressure close by, half
    // at 0.5, a fifth at 1.
    v._velocity += engine::Normalized(d) * (pressure / (4 * glm::dot(d, d) + 1)) * dt;
  }
}

void Softbody::OnContactBegin(const engine::Collision& collision) {
  float strength = glm::length(collision.relativeVelocity) * onCollisionForce;
  // Each contact point applies the full strength, so a hit with more points pushes harder.
  for (const engine::ContactPoint& c : collision.contacts) {
    engine::Log::Info("Softbody '" + name() + "' hit at " + std::to_string(c.point.x) + ", " +
                      std::to_string(c.point.y) + ", " + std::to_string(c.point.z));
    ApplyPressureToPoint(c.point, strength);
  }
}

}  // namespace game
