/*
 * Treats each vertex as a damped point on a spring tied to its rest position. OnStart copies the
 * rest vertices and normals, and OnFrame moves the displaced copy and writes it to the mesh.
 */
#include "game/tools/JelloDeformer.h"

#include "engine/render/MeshFilter.h"

namespace game {

float JelloDeformer::Pull(const engine::Vec3& motion, const engine::Vec3& normal) {
  if (motion == engine::Vec3(0)) return 0;
  // Gives 1.5 for a normal along the motion, 1 across it and 0.5 against it. Zero motion returned
  // above, as it has no direction to normalize.
  return (glm::dot(engine::Normalized(motion), normal) + 1) * 0.5f + 0.5f;
}

void JelloDeformer::OnStart() {
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter || !filter->sharedMesh()) {
    engine::Log::Warning("JelloDeformer '" + name() + "' has no mesh to deform");
    return;
  }
  _mesh = filter->mesh();
  _mesh->MarkDynamic();
  // OnFrame reads a normal for each vertex by index, so the two counts must match.
  if (_mesh->normals.size() != _mesh->vertices.size()) _mesh->RecalculateNormals();
  _originalVertices = _mesh->vertices;
  _displacedVertices = _originalVertices;
  restNormals_ = _mesh->normals;
  _vertexCount = static_cast<int>(_originalVertices.size());
  _verticesVelocity.assign(_originalVertices.size(), engine::Vec3(0));
  _lastPos = transform()->position();
}

void JelloDeformer::OnFrame() {
  if (!_mesh) return;
  float dt = engine::Time::deltaTime();
  _deltaPos = transform()->position() - _lastPos;
  float keep = 1 - damping * dt;
  for (int i = 0; i < _vertexCount; ++i) {
    engine::Vec3& v = _verticesVelocity[i];
    // The rest normals are used because the mesh's own are recalculated from the deformed shape
    // each frame.
    float w = Pull(_deltaPos, restNormals_[i]);
    v = (v + _deltaPos * w * pullForce - (_displacedVertices[i] - _originalVertices[i]) * spring * dt) * keep;
    _displacedVertices[i] += v * dt;
  }
  _mesh->vertices = _displacedVertices;
  _mesh->RecalculateNormals();
  _lastPos = transform()->position();
}

}  // namespace game
