/*
 * Turns a mesh into a web of rigid bodies joined by springs, one body for each distinct vertex
 * position. OnStart groups the vertices, creates a child object for each group and joins them;
 * OnPhysicsStep copies the children's positions back into the mesh. An index g means the same
 * group in _jellyVertices and _jellyVertexToMeshVertex, so the two must stay in the same order.
 */
#include "game/tools/Jellybody.h"

#include <map>
#include <tuple>

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"

namespace game {

// Vertices that share a place must move as one, or the surface would tear there. Positions have to
// be exactly equal to share a group, and groups come in order of first appearance.
std::vector<std::vector<Jellybody::Vector3WithID>> Jellybody::GroupByPosition(
    const std::vector<engine::Vec3>& vertices) {
  std::vector<std::vector<Vector3WithID>> groups;
  std::map<std::tuple<float, float, float>, size_t> byPosition;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const engine::Vec3& v = vertices[i];
    // groups.size() is the index the new group will get; for a known position the entry keeps its
    // old index. Positions P, Q, P give the groups {0, 2} and {1}.
    auto [it, isNew] = byPosition.try_emplace({v.x, v.y, v.z}, groups.size());
    if (isNew) groups.emplace_back();
    groups[it->second].push_back({static_cast<int>(i), v});
  }
  return groups;
}

void Jellybody::OnStart() {
  auto* filter = GetComponent<engine::MeshFilter>();
  auto* own = GetComponent<engine::Rigidbody>();
  if (!filter || !filter->sharedMesh() || !_jellyVertex || !own) {
    engine::Log::Warning("Jellybody '" + name() + "' needs a mesh, a vertex template and a rigid body");
    return;
  }
  _originalMesh = filter->mesh();
  _originalMesh->MarkDynamic();
  _deformedVertices = _originalMesh->vertices;
  _vCount = static_cast<int>(_deformedVertices.size());
  std::vector<std::uint32_t> tris = _originalMesh->triangles();
  _tCount = static_cast<int>(tris.size());

  auto groups = GroupByPosition(_deformedVertices);
  _distinctVCount = static_cast<int>(groups.size());
  // The way back from a mesh vertex to its group, needed because triangles name mesh vertices.
  std::vector<int> groupOf(static_cast<size_t>(_vCount));
  for (size_t g = 0; g < groups.size(); ++g) {
    std::vector<int> members;
    for (const Vector3WithID& v : groups[g]) {
      members.push_back(v.id);
      groupOf[static_cast<size_t>(v.id)] = static_cast<int>(g);
    }
    _jellyVertexToMeshVertex.push_back(std::move(members));
    engine::Vec3 at = transform()->TransformPoint(groups[g].front().vertex);
    engine::GameObject* vertex = engine::Instantiate(_jellyVertex, at, transform()->rotation(), transform());
    vertex->name = "JellyVertex " + std::to_string(g);
    _jellyVertices.emplace_back(vertex);
  }

  bool onTriangles = _springsOnTriangles;
  // Joints grow with the square of the positions: 100 positions joined in every pair would need
  // 9900.
  if (!onTriangles && _distinctVCount > kMaxAllPairsPositions) {
    engine::Log::Error("Jellybody '" + name() + "': " + std::to_string(_distinctVCount) +
                       " positions are too many to join every pair; springs go on the triangles");
    onTriangles = true;
  }
  if (onTriangles) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        // The modulo closes the triangle: corners 0-1, 1-2, 2-0.
        std::uint32_t a = tris[i + e], b = tris[i + (e + 1) % 3];
        if (a < groupOf.size() && b < groupOf.size()) Join(groupOf[a], groupOf[b]);
      }
  } else {
    // Both orders of a pair come up, so it gets two joints, one on each end: 4 positions give 12.
    for (int a = 0; a < _distinctVCount; ++a)
      for (int b = 0; b < _distinctVCount; ++b) Join(a, b);
  }
  // Each vertex is also held to the body's core.
  for (auto& vertex : _jellyVertices) {
    auto* core = vertex->AddComponent<engine::SpringJoint>();
    // This hold has its own fixed strength, independent of _spring and _damper, and is not listed
    // in _springs.
    core->spring = 1;
    core->damper = 1;
    core->SetConnectedBody(own);
  }
  engine::Log::Info("Jellybody '" + name() + "': " + std::to_string(_springs.size()) + " springs between " +
                    std::to_string(_distinctVCount) + " positions");
}

void Jellybody::Join(int a, int b) {
  // Pairs are ordered, so {a, b} does not block {b, a}. An edge met again in the same direction is
  // skipped, and so is one whose ends fall in one group.
  if (a == b || joined_.count({a, b})) return;
  auto* other = _jellyVertices[static_cast<size_t>(b)]->GetComponent<engine::Rigidbody>();
  if (!other) return;
  auto* joint = _jellyVertices[static_cast<size_t>(a)]->AddComponent<engine::SpringJoint>();
  joint->spring = _spring;
  joint->damper = _damper;
  joint->SetConnectedBody(other);
  _springs.emplace_back(a, b);
  joined_.insert({a, b});
}

void Jellybody::OnPhysicsStep() {
  // Still null when OnStart gave up for want of a part.
  if (!_originalMesh) return;
  for (size_t g = 0; g < _jellyVertices.size(); ++g) {
    if (!_jellyVertices[g]) continue;
    engine::Vec3 local = transform()->InverseTransformPoint(_jellyVertices[g]->transform()->position());
    // Every mesh vertex of the group takes the same point, which keeps seams closed. A group whose
    // object is gone keeps its last position.
    for (int v : _jellyVertexToMeshVertex[g]) _deformedVertices[static_cast<size_t>(v)] = local;
  }
  _originalMesh->vertices = _deformedVertices;
  // Normals and bounds are computed from the vertices, so they follow the assignment above.
  _originalMesh->RecalculateNormals();
  _originalMesh->RecalculateBounds();
}

}  // namespace game
