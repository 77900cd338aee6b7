#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

bool Bounds::Contains(const Vec3& p) const {
  Vec3 a = min(), b = max();
  return p.x >= a.x && p.y >= a.y && p.z >= a.z && p.x <= b.x && p.y <= b.y && p.z <= b.z;
}

void Bounds::Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }

Bounds Bounds::FromMinMax(const Vec3& mn, const Vec3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }

std::vector<std::uint32_t> Mesh::triangles() const {
  std::vector<std::uint32_t> all;
  for (auto& s : subMeshes) all.insert(all.end(), s.begin(), s.end());
  return all;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> tris, int subMesh) {
  if (subMesh < 0) return;
  if (static_cast<size_t>(subMesh) >= subMeshes.size()) subMeshes.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes[static_cast<size_t>(subMesh)] = std::move(tris);
  MarkChanged();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
  static const std::vector<std::uint32_t> none;
  return subMesh >= 0 && static_cast<size_t>(subMesh) < subMeshes.size() ? subMeshes[static_cast<size_t>(subMesh)]
                                                                          : none;
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> n(vertices.size(), Vec3(0));
  for (auto& s : subMeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      // Clockwise winding faces the viewer in a left-handed frame: cross(b - a, c - a).
      Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  for (auto& v : n) v = Normalized(v);
  normals = std::move(n);
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
  } else {
    Vec3 mn = vertices[0], mx = vertices[0];
    for (auto& v : vertices) {
      mn = glm::min(mn, v);
      mx = glm::max(mx, v);
    }
    bounds = Bounds::FromMinMax(mn, mx);
  }
  MarkChanged();
}

void Mesh::RecalculateTangents() {
  size_t n = vertices.size();
  std::vector<Vec3> tan(n, Vec3(0)), bit(n, Vec3(0));
  if (uv.size() == n && normals.size() == n) {
    for (auto& s : subMeshes)
      for (size_t i = 0; i + 2 < s.size(); i += 3) {
        std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
        Vec2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
        float det = d1.x * d2.y - d2.x * d1.y;
        if (std::fabs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        Vec3 t = (e1 * d2.y - e2 * d1.y) * r;
        Vec3 bt = (e2 * d1.x - e1 * d2.x) * r;
        for (auto k : {a, b, c}) {
          tan[k] += t;
          bit[k] += bt;
        }
      }
  }
  tangents.assign(n, Vec4(1, 0, 0, 1));
  for (size_t i = 0; i < n && normals.size() == n; ++i) {
    Vec3 nn = normals[i];
    Vec3 t = Normalized(tan[i] - nn * glm::dot(nn, tan[i]));
    if (t == Vec3(0)) continue;
    float w = glm::dot(glm::cross(nn, t), bit[i]) < 0 ? -1.0f : 1.0f;
    tangents[i] = Vec4(t, w);
  }
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  tangents.clear();
  uv.clear();
  uv2.clear();
  colors.clear();
  subMeshes.assign(1, {});
  blendShapes.clear();
  bounds = {};
  MarkChanged();
}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto m = std::make_shared<Mesh>(*this);
  m->MarkChanged();
  return m;
}

}  // namespace engine
