#include "game/tools/MeshSlicer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Shapes.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

// Positions closer than this are one point when the cut's outline is followed.
constexpr float kWeld = 1e-5f;

using Key = std::tuple<long long, long long, long long>;
Key KeyOf(const Vec3& p) { return {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)}; }

float Area(const Vec3& a, const Vec3& b, const Vec3& c) { return 0.5f * glm::length(glm::cross(b - a, c - a)); }

// Builds one part: its side triangles from the source mesh, then the cap over the cut.
struct PartBuilder {
  const engine::Mesh& src;
  const std::vector<float>& dist;
  Vec3 n, p;
  MeshSlicePart& out;
  std::vector<int> fromSource;  // source vertex -> part vertex, -1 when not yet used
  std::map<std::pair<int, int>, std::uint32_t> crossings;

  PartBuilder(const engine::Mesh& s, const std::vector<float>& d, Vec3 normal, Vec3 point, MeshSlicePart& o)
      : src(s), dist(d), n(normal), p(point), out(o), fromSource(s.vertices.size(), -1) {}

  std::uint32_t Add(const Vec3& v, const Vec3& normal, const Vec2& uv) {
    out.vertices.push_back(v);
    out.normals.push_back(normal);
    out.uv.push_back(uv);
    return static_cast<std::uint32_t>(out.vertices.size() - 1);
  }
  // A source vertex; one on the plane is put exactly on it.
  std::uint32_t Source(int i) {
    int& slot = fromSource[static_cast<size_t>(i)];
    if (slot < 0) {
      Vec3 v = src.vertices[i];
      if (dist[i] == 0) v -= n * glm::dot(v - p, n);
      slot = static_cast<int>(Add(v, src.normals[i], src.uv[i]));
    }
    return static_cast<std::uint32_t>(slot);
  }
  // Where the edge between a vertex above and one below the plane crosses it. Worked out from
  // the upper vertex whichever way round the edge is met, so neighbours agree to the bit.
  std::uint32_t Crossing(int a, int b) {
    if (dist[a] < 0) std::swap(a, b);
    auto [it, isNew] = crossings.try_emplace({a, b}, 0);
    if (isNew) {
      float t = dist[a] / (dist[a] - dist[b]);
      Vec3 v = src.vertices[a] + (src.vertices[b] - src.vertices[a]) * t;
      Vec3 nn = engine::Normalized(src.normals[a] + (src.normals[b] - src.normals[a]) * t);
      Vec2 uv = src.uv[a] + (src.uv[b] - src.uv[a]) * t;
      it->second = Add(v, nn, uv);
    }
    return it->second;
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    out.triangles.insert(out.triangles.end(), {a, b, c});
  }

  // Closes the part over the plane: its open edges that lie on the plane, turned round, make
  // the outline loops of the cap, whose outward normal is capNormal.
  void Cap(const Vec3& capNormal, float epsilon) {
    std::map<std::pair<Key, Key>, int> edges;
    std::map<Key, Vec3> where;
    for (size_t i = 0; i + 2 < out.triangles.size(); i += 3)
      for (int e = 0; e < 3; ++e) {
        Vec3 a = out.vertices[out.triangles[i + e]], b = out.vertices[out.triangles[i + (e + 1) % 3]];
        Key ka = KeyOf(a), kb = KeyOf(b);
        if (ka == kb) continue;
        where.try_emplace(ka, a);
        where.try_emplace(kb, b);
        ++edges[{ka, kb}];
      }
    auto onPlane = [&](const Key& k) { return std::fabs(glm::dot(where[k] - p, n)) <= 2 * epsilon; };
    std::multimap<Key, Key> next;  // cap edges, start to end
    size_t capEdges = 0;
    for (auto& [e, count] : edges) {
      auto back = edges.find({e.second, e.first});
      int open = count - (back == edges.end() ? 0 : back->second);
      if (open <= 0 || !onPlane(e.first) || !onPlane(e.second)) continue;
      for (int k = 0; k < open; ++k, ++capEdges) next.emplace(e.second, e.first);
    }
    Vec3 u = engine::Normalized(
        glm::cross(std::fabs(capNormal.x) < 0.9f ? engine::Vectors::Right : engine::Vectors::Up, capNormal));
    Vec3 v = glm::cross(capNormal, u);
    while (!next.empty()) {
      std::vector<Key> loop;
      auto it = next.begin();
      Key start = it->first;
      Key at = start;
      bool closed = false;
      for (size_t guard = 0; guard <= capEdges; ++guard) {
        auto step = next.find(at);
        if (step == next.end()) break;
        loop.push_back(at);
        at = step->second;
        next.erase(step);
        if (at == start) {
          closed = true;
          break;
        }
      }
      if (!closed || loop.size() < 3) continue;
      std::vector<Vec3> pts;
      std::vector<Vec2> flat;
      for (const Key& k : loop) {
        pts.push_back(where[k]);
        flat.emplace_back(glm::dot(where[k] - p, u), glm::dot(where[k] - p, v));
      }
      std::vector<std::uint32_t> ids;
      for (size_t i = 0; i < pts.size(); ++i) ids.push_back(Add(pts[i], capNormal, flat[i] + Vec2(0.5f)));
      // Turned as the outline runs, the cap meets the part's open edges once each way; turned by
      // their corners instead, thin triangles (corners up to the epsilon off the plane) could
      // face either way and leave a crack.
      std::vector<std::uint32_t> tri = TriangulateOutline(flat);
      for (size_t i = 0; i + 2 < tri.size(); i += 3) Triangle(ids[tri[i]], ids[tri[i + 1]], ids[tri[i + 2]]);
    }
  }

  void SumArea() {
    out.area = 0;
    for (size_t i = 0; i + 2 < out.triangles.size(); i += 3)
      out.area +=
          Area(out.vertices[out.triangles[i]], out.vertices[out.triangles[i + 1]], out.vertices[out.triangles[i + 2]]);
  }
};

}  // namespace

std::vector<std::uint32_t> TriangulateOutline(const std::vector<Vec2>& outline) {
  float area2 = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
    area2 += a.x * b.y - b.x * a.y;
  }
  // The ear clipping wants the outline counter-clockwise.
  std::vector<Vec2> ccw = outline;
  if (area2 < 0) std::reverse(ccw.begin(), ccw.end());
  std::vector<std::uint32_t> tri = engine::Shapes::Triangulate(ccw);
  if (area2 < 0)
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
      auto last = static_cast<std::uint32_t>(outline.size() - 1);
      std::uint32_t a = last - tri[i], b = last - tri[i + 1], c = last - tri[i + 2];
      tri[i] = a, tri[i + 1] = c, tri[i + 2] = b;
    }
  return tri;
}

void MeshSlicePart::WriteTo(engine::Mesh& mesh) const {
  mesh.Clear();
  mesh.vertices = vertices;
  mesh.SetTriangles(triangles);
  mesh.normals = normals;
  mesh.uv = uv;
  mesh.RecalculateTangents();
  mesh.RecalculateBounds();
}

MeshSlicer::MeshSlicer(size_t capacity) {
  distance_.reserve(capacity);
  side_.reserve(capacity);
}

MeshSlice SliceMesh(const engine::Mesh& mesh, const Vec3& planeNormal, const Vec3& planePoint, float epsilon) {
  return MeshSlicer().Slice(mesh, planeNormal, planePoint, epsilon);
}

MeshSlice MeshSlicer::Slice(const engine::Mesh& source, const Vec3& planeNormal, const Vec3& planePoint,
                            float epsilon) {
  MeshSlice result;
  Vec3 n = engine::Normalized(planeNormal);
  if (n == Vec3(0) || source.vertices.empty()) return result;

  size_t count = source.vertices.size();
  distance_.assign(count, 0);
  side_.assign(count, 0);
  bool above = false, below = false;
  for (size_t i = 0; i < count; ++i) {
    float d = glm::dot(source.vertices[i] - planePoint, n);
    if (std::fabs(d) <= epsilon) d = 0;
    distance_[i] = d;
    side_[i] = d > 0 ? 1 : d < 0 ? -1 : 0;
    above |= d > 0;
    below |= d < 0;
  }
  if (!above || !below) return result;
  result.crossed = true;

  // Meshes without normals or UVs get them, so every part has all three.
  const engine::Mesh* mesh = &source;
  engine::Mesh filled;
  if (source.normals.size() != count || source.uv.size() != count || source.normalsPending()) {
    filled = source;
    filled.SettleNormals();
    if (filled.normals.size() != count) filled.RecalculateNormals();
    filled.uv.resize(count, Vec2(0));
    mesh = &filled;
  }

  PartBuilder pos(*mesh, distance_, n, planePoint, result.positive);
  PartBuilder neg(*mesh, distance_, n, planePoint, result.negative);
  auto partOf = [&](int side) -> PartBuilder& { return side > 0 ? pos : neg; };
  std::vector<std::uint32_t> tris = mesh->triangles();
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    int v[3] = {static_cast<int>(tris[t]), static_cast<int>(tris[t + 1]), static_cast<int>(tris[t + 2])};
    if (v[0] >= static_cast<int>(count) || v[1] >= static_cast<int>(count) || v[2] >= static_cast<int>(count)) continue;
    int s[3] = {side_[v[0]], side_[v[1]], side_[v[2]]};
    int hi = std::max({s[0], s[1], s[2]}), lo = std::min({s[0], s[1], s[2]});
    if (hi == 0 && lo == 0) {
      // Lying in the plane: it closes the part it faces away from.
      Vec3 face = glm::cross(mesh->vertices[v[1]] - mesh->vertices[v[0]], mesh->vertices[v[2]] - mesh->vertices[v[0]]);
      PartBuilder& part = glm::dot(face, n) < 0 ? pos : neg;
      part.Triangle(part.Source(v[0]), part.Source(v[1]), part.Source(v[2]));
      continue;
    }
    if (lo >= 0 || hi <= 0) {
      PartBuilder& part = partOf(hi > 0 ? 1 : -1);
      part.Triangle(part.Source(v[0]), part.Source(v[1]), part.Source(v[2]));
      continue;
    }
    // Crossed. Turn the corners, keeping the winding, so that corner a is the one on the plane,
    // or else the one alone on its side.
    int r = 0;
    for (int k = 0; k < 3; ++k)
      if (s[k] == 0 || (s[k] != s[(k + 1) % 3] && s[k] != s[(k + 2) % 3] && s[(k + 1) % 3] != 0 && s[(k + 2) % 3] != 0))
        r = k;
    int a = v[r], b = v[(r + 1) % 3], c = v[(r + 2) % 3];
    int sa = s[r], sb = s[(r + 1) % 3], sc = s[(r + 2) % 3];
    if (sa == 0) {
      // b and c lie either side: two triangles, split where b-c crosses.
      PartBuilder& pb = partOf(sb);
      PartBuilder& pc = partOf(sc);
      pb.Triangle(pb.Source(a), pb.Source(b), pb.Crossing(b, c));
      pc.Triangle(pc.Source(a), pc.Crossing(b, c), pc.Source(c));
      continue;
    }
    // a alone on its side: a triangle there, and a quad of two on the other.
    PartBuilder& pa = partOf(sa);
    PartBuilder& po = partOf(sb);
    pa.Triangle(pa.Source(a), pa.Crossing(a, b), pa.Crossing(c, a));
    std::uint32_t ob = po.Crossing(a, b), oc = po.Crossing(c, a);
    po.Triangle(ob, po.Source(b), po.Source(c));
    po.Triangle(ob, po.Source(c), oc);
  }
  pos.Cap(-n, epsilon);
  neg.Cap(n, epsilon);
  result.positive.Tidy();
  result.negative.Tidy();
  pos.SumArea();
  neg.SumArea();
  return result;
}

}  // namespace game
