// The clean-up after a cut. Every cut splits the triangles it crosses and caps the part with a
// fan over its outline, so a line held over a mesh leaves thin triangles and runs of points on
// straight edges that the next cut splits again: the mesh, and the cost of each cut, would grow
// with every frame. Here coincident vertices are welded, triangles without area go, and each flat
// face (triangles in one plane whose normals and uvs blend evenly across it: a cap, or one flat
// quad of a smooth side) is laid again over its outline alone, without the points that only split
// a straight edge between two such faces. The surface and its look stay.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/tools/MeshSlicer.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPointWeld = 1e-5f;   // positions closer than this are one point
constexpr float kNormalWeld = 1e-4f;  // normals and uvs that differ less are one
constexpr float kUvWeld = 1e-5f;
constexpr float kStraight = 1e-5f;    // a point this close to the line of its neighbours only splits it
constexpr float kMinArea = 1e-10f;

struct Key3 {
  long long x, y, z;
  bool operator==(const Key3&) const = default;
};
struct Key3Hash {
  size_t operator()(const Key3& k) const {
    size_t h = static_cast<size_t>(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<size_t>(k.y) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.z) + 0x9E3779B9ull + (h << 6) + (h >> 2);
    return h;
  }
};
Key3 Quantize(const Vec3& v, float step) {
  return {std::llround(v.x / step), std::llround(v.y / step), std::llround(v.z / step)};
}

struct VertexKey {
  int point;
  Key3 normal;
  long long u, v;
  bool operator==(const VertexKey&) const = default;
};
struct VertexKeyHash {
  size_t operator()(const VertexKey& k) const {
    size_t h = Key3Hash()(k.normal) ^ (static_cast<size_t>(k.point) * 0x85EBCA6Bull);
    h ^= static_cast<size_t>(k.u) * 0xC2B2AE35ull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.v) * 0x27D4EB2Full + (h << 6) + (h >> 2);
    return h;
  }
};

using Edge = std::pair<int, int>;  // point to point
struct EdgeHash {
  size_t operator()(const Edge& e) const {
    return static_cast<size_t>(e.first) * 0x9E3779B1ull ^ static_cast<size_t>(e.second);
  }
};

float TwiceArea(const Vec3& a, const Vec3& b, const Vec3& c) { return glm::length(glm::cross(b - a, c - a)); }

// One flat face of the part.
struct Face {
  std::vector<size_t> triangles;  // first corner index into the triangle list
  Vec3 normal{0};
  float area = 0;                     // twice the area, summed
  bool simple = true;                 // may be laid again
  bool slivers = false;               // has triangles without area
  std::vector<int> loop;              // its outline, as points, in the winding of its triangles
  std::unordered_map<int, std::uint32_t> vertexAt;  // point -> a vertex of the face there
};

}  // namespace

void MeshSlicePart::Tidy() {
  const size_t count = vertices.size();
  if (count == 0 || normals.size() != count || uv.size() != count) return;

  // Points, and vertices welded where position, normal and uv agree.
  std::vector<int> pointOf(count);
  std::vector<Vec3> points;
  {
    std::unordered_map<Key3, int, Key3Hash> byPosition;
    for (size_t i = 0; i < count; ++i) {
      auto [it, isNew] = byPosition.try_emplace(Quantize(vertices[i], kPointWeld), static_cast<int>(points.size()));
      if (isNew) points.push_back(vertices[i]);
      pointOf[i] = it->second;
    }
  }
  std::vector<std::uint32_t> weldTo(count);
  std::vector<std::uint32_t> kept;  // welded vertex -> source vertex
  {
    std::unordered_map<VertexKey, std::uint32_t, VertexKeyHash> byVertex;
    for (size_t i = 0; i < count; ++i) {
      VertexKey k{pointOf[i], Quantize(normals[i], kNormalWeld), std::llround(uv[i].x / kUvWeld),
                  std::llround(uv[i].y / kUvWeld)};
      auto [it, isNew] = byVertex.try_emplace(k, static_cast<std::uint32_t>(kept.size()));
      if (isNew) kept.push_back(static_cast<std::uint32_t>(i));
      weldTo[i] = it->second;
    }
  }
  std::vector<Vec3> wv(kept.size()), wn(kept.size());
  std::vector<Vec2> wuv(kept.size());
  std::vector<int> wp(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    wv[i] = points[static_cast<size_t>(pointOf[kept[i]])];
    wn[i] = normals[kept[i]];
    wuv[i] = uv[kept[i]];
    wp[i] = pointOf[kept[i]];
  }

  // Triangles on welded vertices; one with two corners at one point has no area and no edge.
  std::vector<std::uint32_t> tris;
  tris.reserve(triangles.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    if (triangles[t] >= count || triangles[t + 1] >= count || triangles[t + 2] >= count) continue;
    std::uint32_t a = weldTo[triangles[t]], b = weldTo[triangles[t + 1]], c = weldTo[triangles[t + 2]];
    if (wp[a] == wp[b] || wp[b] == wp[c] || wp[c] == wp[a]) continue;
    tris.insert(tris.end(), {a, b, c});
  }
  const size_t triCount = tris.size() / 3;

  // Faces: connected triangles in one plane, facing one way, whose normals and uvs are affine
  // maps of the position across them (a cap, or one flat quad of a smooth side). Each grows from
  // its biggest triangle, whose corners fix the plane and the maps; a sliver joins by its
  // corners, whatever its own (unsure) direction.
  std::unordered_map<Edge, std::vector<size_t>, EdgeHash> onEdge;  // undirected
  for (size_t t = 0; t < triCount; ++t)
    for (int e = 0; e < 3; ++e) {
      int p = wp[tris[3 * t + e]], q = wp[tris[3 * t + (e + 1) % 3]];
      onEdge[{std::min(p, q), std::max(p, q)}].push_back(t);
    }
  std::vector<size_t> bySize(triCount);
  std::vector<float> twiceArea(triCount);
  for (size_t t = 0; t < triCount; ++t) {
    bySize[t] = t;
    twiceArea[t] = TwiceArea(wv[tris[3 * t]], wv[tris[3 * t + 1]], wv[tris[3 * t + 2]]);
  }
  std::stable_sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) { return twiceArea[a] > twiceArea[b]; });
  std::vector<Face> faces;
  std::vector<int> faceOf(triCount, -1);
  for (size_t seed : bySize) {
    if (faceOf[seed] >= 0) continue;
    const int fi = static_cast<int>(faces.size());
    faces.emplace_back();
    Face& f = faces.back();
    faceOf[seed] = fi;
    f.triangles.push_back(3 * seed);
    if (twiceArea[seed] <= kMinArea) {
      f.simple = false;
      continue;
    }
    const std::uint32_t ia = tris[3 * seed], ib = tris[3 * seed + 1], ic = tris[3 * seed + 2];
    const Vec3 a = wv[ia], e1 = wv[ib] - a, e2 = wv[ic] - a;
    f.normal = engine::Normalized(glm::cross(e1, e2));
    const float d11 = glm::dot(e1, e1), d12 = glm::dot(e1, e2), d22 = glm::dot(e2, e2);
    const float det = d11 * d22 - d12 * d12;
    auto fits = [&](std::uint32_t i) {
      Vec3 d = wv[i] - a;
      if (std::fabs(glm::dot(d, f.normal)) > kStraight) return false;
      float s = (d22 * glm::dot(d, e1) - d12 * glm::dot(d, e2)) / det;
      float r = (d11 * glm::dot(d, e2) - d12 * glm::dot(d, e1)) / det;
      Vec2 uvAt = wuv[ia] + (wuv[ib] - wuv[ia]) * s + (wuv[ic] - wuv[ia]) * r;
      Vec3 normalAt = wn[ia] + (wn[ib] - wn[ia]) * s + (wn[ic] - wn[ia]) * r;
      return glm::length(uvAt - wuv[i]) <= 1e-4f &&
             glm::dot(engine::Normalized(normalAt), engine::Normalized(wn[i])) >= 1 - 1e-4f;
    };
    for (size_t at = 0; at < f.triangles.size(); ++at) {
      size_t t = f.triangles[at] / 3;
      for (int e = 0; e < 3; ++e) {
        int p = wp[tris[3 * t + e]], q = wp[tris[3 * t + (e + 1) % 3]];
        for (size_t o : onEdge[{std::min(p, q), std::max(p, q)}]) {
          if (faceOf[o] >= 0) continue;
          Vec3 face = glm::cross(wv[tris[3 * o + 1]] - wv[tris[3 * o]], wv[tris[3 * o + 2]] - wv[tris[3 * o]]);
          if (twiceArea[o] > kMinArea && glm::dot(face, f.normal) <= 0) continue;
          if (!fits(tris[3 * o]) || !fits(tris[3 * o + 1]) || !fits(tris[3 * o + 2])) continue;
          faceOf[o] = fi;
          f.triangles.push_back(3 * o);
        }
      }
    }
  }

  // Which faces may be laid again: one outline that passes each point once.
  for (Face& f : faces) {
    for (size_t t : f.triangles) {
      f.area += twiceArea[t / 3];
      if (twiceArea[t / 3] <= kMinArea) f.slivers = true;
      for (int k = 0; k < 3; ++k) f.vertexAt.try_emplace(wp[tris[t + k]], tris[t + k]);
    }
    if (!f.simple) continue;
    std::unordered_map<Edge, int, EdgeHash> directed;
    for (size_t t : f.triangles)
      for (int e = 0; e < 3; ++e) ++directed[{wp[tris[t + e]], wp[tris[t + (e + 1) % 3]]}];
    std::unordered_map<int, int> next;
    size_t open = 0;
    for (auto& [e, n] : directed) {
      auto back = directed.find({e.second, e.first});
      int net = n - (back == directed.end() ? 0 : back->second);
      if (net <= 0) continue;
      if (net > 1 || !next.try_emplace(e.first, e.second).second) f.simple = false;
      ++open;
    }
    if (!f.simple || next.size() < 3) {
      f.simple = false;
      continue;
    }
    int at = next.begin()->first;
    for (size_t guard = 0; guard < open; ++guard) {
      f.loop.push_back(at);
      auto it = next.find(at);
      if (it == next.end()) break;
      at = it->second;
      if (at == f.loop.front()) break;
    }
    if (at != f.loop.front() || f.loop.size() != open) f.simple = false;
  }

  // A point goes when it only splits a straight edge between two faces that may be laid again;
  // a point that any other triangle uses stays. Both faces decide alike, so no crack opens.
  std::vector<int> firstFace(points.size(), -1), secondFace(points.size(), -1);
  std::vector<char> fixed(points.size(), 0);
  for (size_t t = 0; t < triCount; ++t)
    for (int k = 0; k < 3; ++k) {
      int p = wp[tris[3 * t + k]], f = faceOf[t];
      if (!faces[static_cast<size_t>(f)].simple) {
        fixed[static_cast<size_t>(p)] = 1;
      } else if (firstFace[p] < 0 || firstFace[p] == f) {
        firstFace[p] = f;
      } else if (secondFace[p] < 0 || secondFace[p] == f) {
        secondFace[p] = f;
      } else {
        fixed[static_cast<size_t>(p)] = 1;  // a corner of three faces
      }
    }
  std::vector<char> onLoops(points.size(), 0);
  for (const Face& f : faces)
    if (f.simple)
      for (int p : f.loop) ++onLoops[static_cast<size_t>(p)];
  for (size_t p = 0; p < points.size(); ++p)
    if (onLoops[p] != 0 && (onLoops[p] != 2 || secondFace[p] < 0)) fixed[p] = 1;

  // Each run of points that may go lies close to the segment between the points that stay
  // either side; where one strays, it stays too, and the runs are looked at again.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Face& f : faces) {
      if (!f.simple) continue;
      const size_t n = f.loop.size();
      size_t first = n;
      for (size_t i = 0; i < n && first == n; ++i)
        if (fixed[static_cast<size_t>(f.loop[i])]) first = i;
      if (first == n) {
        fixed[static_cast<size_t>(f.loop[0])] = 1;  // a loop needs a point to stand on
        changed = true;
        continue;
      }
      size_t from = first;
      for (size_t step = 1; step <= n; ++step) {
        size_t to = (first + step) % n;
        if (!fixed[static_cast<size_t>(f.loop[to])]) continue;
        Vec3 a = points[static_cast<size_t>(f.loop[from])], b = points[static_cast<size_t>(f.loop[to])];
        Vec3 ab = b - a;
        float len2 = glm::dot(ab, ab);
        size_t worst = n;
        float worstDist = kStraight;
        for (size_t j = (from + 1) % n; j != to; j = (j + 1) % n) {
          Vec3 p = points[static_cast<size_t>(f.loop[j])];
          float s = len2 > 0 ? glm::dot(p - a, ab) / len2 : -1;
          float d = s > 0 && s < 1 ? glm::length(p - (a + ab * s)) : 2 * kStraight;
          if (d > worstDist) worstDist = d, worst = j;
        }
        if (worst != n) {
          fixed[static_cast<size_t>(f.loop[worst])] = 1;
          changed = true;
        }
        from = to;
      }
    }
  }

  // The faces laid again over what stays of their outlines; a face that would not lay flat
  // with the same area keeps its triangles, and its points stay for its neighbours too.
  std::vector<std::vector<std::uint32_t>> laid(faces.size());
  for (bool retry = true; retry;) {
    retry = false;
    for (size_t fi = 0; fi < faces.size(); ++fi) {
      Face& f = faces[fi];
      laid[fi].clear();
      if (!f.simple) continue;
      std::vector<int> outline;
      for (int p : f.loop)
        if (fixed[static_cast<size_t>(p)]) outline.push_back(p);
      if (outline.size() >= f.triangles.size() + 2 && !f.slivers) continue;  // nothing to gain
      bool ok = outline.size() >= 3;
      if (ok) {
        Vec3 u = engine::Normalized(
            glm::cross(std::fabs(f.normal.x) < 0.9f ? engine::Vectors::Right : engine::Vectors::Up, f.normal));
        Vec3 v = glm::cross(f.normal, u);
        Vec3 o = points[static_cast<size_t>(outline[0])];
        std::vector<Vec2> flat2;
        for (int p : outline) {
          Vec3 d = points[static_cast<size_t>(p)] - o;
          flat2.emplace_back(glm::dot(d, u), glm::dot(d, v));
        }
        std::vector<std::uint32_t> tri = TriangulateOutline(flat2);
        float total = 0;
        for (size_t i = 0; i + 2 < tri.size() && ok; i += 3) {
          std::uint32_t ia = f.vertexAt.at(outline[tri[i]]), ib = f.vertexAt.at(outline[tri[i + 1]]),
                        ic = f.vertexAt.at(outline[tri[i + 2]]);
          Vec3 face = glm::cross(wv[ib] - wv[ia], wv[ic] - wv[ia]);
          float len = glm::length(face);
          // A sliver again, or the outline's winding not the triangles': keep what was there.
          if (len <= kMinArea || glm::dot(face, f.normal) < 0) ok = false;
          total += len;
          laid[fi].insert(laid[fi].end(), {ia, ib, ic});
        }
        if (std::fabs(total - f.area) > 1e-4f * f.area + kMinArea) ok = false;
      }
      if (!ok) {
        f.simple = false;
        laid[fi].clear();
        for (int p : f.loop) fixed[static_cast<size_t>(p)] = 1;
        retry = true;
      }
    }
  }

  // The part again, on the vertices still used.
  std::vector<std::uint32_t> out;
  out.reserve(tris.size());
  for (size_t t = 0; t < triCount; ++t) {
    if (!laid[static_cast<size_t>(faceOf[t])].empty()) continue;
    out.insert(out.end(), tris.begin() + static_cast<long>(3 * t), tris.begin() + static_cast<long>(3 * t + 3));
  }
  for (const auto& l : laid) out.insert(out.end(), l.begin(), l.end());
  std::vector<int> renumber(kept.size(), -1);
  std::vector<Vec3> nv, nn;
  std::vector<Vec2> nuv;
  for (std::uint32_t& i : out) {
    if (renumber[i] < 0) {
      renumber[i] = static_cast<int>(nv.size());
      nv.push_back(wv[i]);
      nn.push_back(wn[i]);
      nuv.push_back(wuv[i]);
    }
    i = static_cast<std::uint32_t>(renumber[i]);
  }
  vertices = std::move(nv);
  normals = std::move(nn);
  uv = std::move(nuv);
  triangles = std::move(out);
}

}  // namespace game
