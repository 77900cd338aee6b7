/*
 * Works out what a mesh derives from its vertices and triangles (normals, tangents, bounds,
 * blended shapes), with the box arithmetic this needs. Edits end in MarkChanged, which takes a new
 * version number so that holders of derived data can tell theirs is old. RecalculateNormalsLater
 * only sets a flag; SettleNormals does the sum once the normals are needed, as RecalculateTangents
 * and Clone do. The passes over triangles skip those whose indices run past the vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/ResourceHooks.h"

namespace engine {

Mesh::~Mesh() { detail::NotifyReleased(this); }

void Mesh::MarkChanged() { version_ = detail::NextResourceVersion(); }

bool Bounds::Contains(const Vec3& p) const {
  Vec3 a = min(), b = max();
  return p.x >= a.x && p.y >= a.y && p.z >= a.z && p.x <= b.x && p.y <= b.y && p.z <= b.z;
}

// A default box already holds the origin: adding (4, 0, 0) to it gives x from 0 to 4, not a point
// at 4. To bound points elsewhere, start from the first of them.
void Bounds::Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }

Bounds Bounds::FromMinMax(const Vec3& mn, const Vec3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }

bool Bounds::Intersects(const Bounds& o) const {
  Vec3 a = min(), b = max(), c = o.min(), d = o.max();
  return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y && a.z <= d.z && c.z <= b.z;
}

// Clamping p to the box gives the box's nearest point, which is p itself when inside. With x from
// 0 to 2 and p.x = 5, the nearest x is 2 and the result 9.
float Bounds::SqrDistance(const Vec3& p) const {
  Vec3 q = glm::clamp(p, min(), max());
  Vec3 d = p - q;
  return glm::dot(d, d);
}

Bounds TransformBounds(const Mat4& m, const Bounds& local) {
  // The world extents of a box are the absolute matrix times its extents.
  Vec3 c = Vec3(m * Vec4(local.center, 1));
  // Each world axis sums how far the three local half sizes reach along it; the absolute value
  // picks the furthest corner. A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3).
  Vec3 e{0};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(m[col][row]) * local.extents[col];
  return {c, e};
}

void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices = std::move(v);
  MarkChanged();
}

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
  // Lets an index out of range return a reference to an empty list.
  static const std::vector<std::uint32_t> none;
  return subMesh >= 0 && static_cast<size_t>(subMesh) < subMeshes.size() ? subMeshes[static_cast<size_t>(subMesh)]
                                                                          : none;
}

// The version rises now while the normals are still the old ones, so whoever reacts to it must
// call SettleNormals before reading them.
void Mesh::RecalculateNormalsLater() {
  normalsPending_ = true;
  MarkChanged();
}

// The version went up when the normals were put off: working them out now changes nothing else.
void Mesh::SettleNormals() {
  if (normalsPending_) SumNormals();
}

void Mesh::RecalculateNormals() {
  SumNormals();
  MarkChanged();
}

void Mesh::SumNormals() {
  normalsPending_ = false;
  // Summed in place: deforming meshes run this every frame, and a fresh buffer each time cost
  // an allocation of the whole array.
  std::vector<Vec3>& n = normals;
  n.assign(vertices.size(), Vec3(0));
  for (auto& s : subMeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      // Clockwise winding faces the viewer in a left-handed frame: cross(b - a, c - a).
      Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      // The cross product is twice the triangle's area long, so adding it unscaled gives larger
      // faces more weight.
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  // Normalized(), inline: this runs every frame on deforming meshes.
  for (auto& v : n) {
    float l2 = glm::dot(v, v);
    // A vertex that no face uses, or whose faces cancel out, gets a zero normal instead of a
    // division by zero.
    v = l2 > 1e-10f ? v / std::sqrt(l2) : Vec3(0);
  }
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
  } else {
    // Starting from a vertex instead of zero keeps the origin out of the box when the mesh lies
    // away from it.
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
  SettleNormals();
  size_t n = vertices.size();
  std::vector<Vec3> tan(n, Vec3(0)), bit(n, Vec3(0));
  // Without a uv and a normal for each vertex the sums stay zero, and every tangent ends as the
  // default (1, 0, 0, 1).
  if (uv.size() == n && normals.size() == n) {
    for (auto& s : subMeshes)
      for (size_t i = 0; i + 2 < s.size(); i += 3) {
        std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
        if (a >= n || b >= n || c >= n) continue;
        Vec3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
        Vec2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
        float det = d1.x * d2.y - d2.x * d1.y;
        // det is twice the triangle's signed uv area. Near zero the uvs give no direction and 1 /
        // det would blow up, so the triangle adds nothing.
        if (std::fabs(det) < 1e-12f) continue;
        float r = 1.0f / det;
        // Solves e1 = t * d1.x + bt * d1.y and e2 = t * d2.x + bt * d2.y. With d1 = (1, 0) and d2
        // = (0, 1), t is e1 and bt is e2.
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
    // Takes out the part along the normal, so that the tangent lies in the surface even after
    // summing over several faces.
    Vec3 t = Normalized(tan[i] - nn * glm::dot(nn, tan[i]));
    if (t == Vec3(0)) continue;
    // w is -1 where the uvs are mirrored, so that cross(normal, tangent) * w points the way the
    // summed bitangent does.
    float w = glm::dot(glm::cross(nn, t), bit[i]) < 0 ? -1.0f : 1.0f;
    tangents[i] = Vec4(t, w);
  }
  MarkChanged();
}

void Mesh::Clear() {
  normalsPending_ = false;
  vertices.clear();
  normals.clear();
  tangents.clear();
  uv.clear();
  uv2.clear();
  colors.clear();
  // One empty sub-mesh stays, as in a new mesh; name and dynamic are not reset.
  subMeshes.assign(1, {});
  blendShapes.clear();
  boneWeights.clear();
  bindposes.clear();
  bounds = {};
  MarkChanged();
}

// Collects the faces, groups vertices by position, then sums for each vertex the faces of its
// group that pass the angle test. Where three faces of a cube meet in separate vertices, a limit
// of 60 degrees keeps three flat normals, while 90 blends all three. Any pending sum is dropped,
// as its result would be replaced.
void Mesh::RecalculateNormals(float smoothingAngleDegrees) {
  normalsPending_ = false;
  size_t n = vertices.size();
  // Face normals (area weighted) and, per vertex, the faces that use it.
  std::vector<Vec3> faceN;
  std::vector<std::vector<std::uint32_t>> facesOf(n);
  for (auto& s : subMeshes)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
      if (a >= n || b >= n || c >= n) continue;
      auto f = static_cast<std::uint32_t>(faceN.size());
      faceN.push_back(glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]));
      facesOf[a].push_back(f);
      facesOf[b].push_back(f);
      facesOf[c].push_back(f);
    }
  // Vertices at exactly the same position form a group that may share faces.
  struct Key {
    float x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  // 0.0 and -0.0 compare equal and std::hash gives equal floats the same hash, so both fall in one
  // group.
  struct Hash {
    size_t operator()(const Key& k) const {
      auto h = std::hash<float>();
      return h(k.x) * 73856093u ^ h(k.y) * 19349663u ^ h(k.z) * 83492791u;
    }
  };
  std::unordered_map<Key, std::vector<std::uint32_t>, Hash> groups;
  for (std::uint32_t v = 0; v < n; ++v) groups[{vertices[v].x, vertices[v].y, vertices[v].z}].push_back(v);
  // Cosine falls steadily from 0 to 180 degrees, so within that range a dot product can stand in
  // for the angle. The 1e-6 slack below admits faces exactly at the limit despite rounding.
  float cosLimit = std::cos(Mathf::Clamp(smoothingAngleDegrees, 0.0f, 180.0f) * Mathf::Deg2Rad);
  std::vector<Vec3> out(n, Vec3(0));
  for (auto& [key, members] : groups) {
    // Faces around this position, each once (a degenerate face may use two members).
    std::vector<std::uint32_t> around;
    for (std::uint32_t m : members)
      for (std::uint32_t f : facesOf[m])
        if (std::find(around.begin(), around.end(), f) == around.end()) around.push_back(f);
    for (std::uint32_t v : members) {
      Vec3 sum{0};
      // A face counts when it is within the angle of one of the vertex's own faces; a vertex
      // no face uses (a pole's spare copy) takes all faces around its position.
      for (std::uint32_t f : around) {
        bool close = facesOf[v].empty();
        for (std::uint32_t own : facesOf[v])
          if (own == f || glm::dot(Normalized(faceN[f]), Normalized(faceN[own])) >= cosLimit - 1e-6f) {
            close = true;
            break;
          }
        if (close) sum += faceN[f];
      }
      out[v] = Normalized(sum);
    }
  }
  normals = std::move(out);
  MarkChanged();
}

// Deltas are checked against the vertices present now, so set those first. If the vertex count
// changes later, ApplyBlendShapes skips the shape.
bool Mesh::AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices, std::vector<Vec3> deltaNormals) {
  if (deltaVertices.size() != vertices.size() || (!deltaNormals.empty() && deltaNormals.size() != vertices.size())) {
    Log::Error("blend shape '" + shapeName + "' of mesh '" + name + "' has " + std::to_string(deltaVertices.size()) +
               " deltas for " + std::to_string(vertices.size()) + " vertices; not added");
    return false;
  }
  blendShapes.push_back({std::move(shapeName), std::move(deltaVertices), std::move(deltaNormals)});
  MarkChanged();
  return true;
}

void ApplyBlendShapes(const Mesh& mesh, const std::vector<float>& weights, std::vector<Vec3>& outVertices,
                      std::vector<Vec3>* outNormals) {
  outVertices = mesh.vertices;
  // Pending normals are copied as they stand, since the mesh is const here; settle them before the
  // call.
  if (outNormals) *outNormals = mesh.normals;
  size_t n = mesh.vertices.size();
  for (size_t s = 0; s < mesh.blendShapes.size() && s < weights.size(); ++s) {
    const BlendShape& shape = mesh.blendShapes[s];
    // At weight 50 a delta of 2 moves the vertex by 1. Weights are not clamped, so 150 moves it by
    // 3.
    float w = weights[s] / 100.0f;
    if (w == 0.0f || shape.deltaVertices.size() != n) continue;
    for (size_t i = 0; i < n; ++i) outVertices[i] += shape.deltaVertices[i] * w;
    // A shape without normal deltas still moves the vertices but leaves the normals as they were.
    if (outNormals && outNormals->size() == n && shape.deltaNormals.size() == n)
      for (size_t i = 0; i < n; ++i) (*outNormals)[i] += shape.deltaNormals[i] * w;
  }
  if (outNormals)
    for (auto& v : *outNormals) v = Normalized(v);
}

// Names may repeat, as AddBlendShape does not compare them; the first match wins, and -1 means
// none.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<Mesh> Mesh::Clone() const {
  auto m = std::make_shared<Mesh>(*this);
  // Settled in the copy, so the source keeps its own pending flag. The copy also carried over the
  // source's version, which MarkChanged then replaces.
  m->SettleNormals();
  m->MarkChanged();
  return m;
}

}  // namespace engine
