/*
 * Generates meshes and a speckled texture from numbers alone, and hands each caller a new object
 * of its own. Slab and OpenCup rework an existing mesh, while Tube and RollStrip lay down rows of
 * vertices and join neighbouring rows with quads. Those quads go through tools::AddFacing with an
 * outward direction, which settles the winding, so corners can be listed in the same order on
 * opposite sides. Normals, bounds and tangents come last because they depend on the finished
 * triangles.
 */
#include "content/levels/regular/RegularMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "content/tools/ToolMeshes.h"
#include "engine/render/Shapes.h"

namespace content::regular {

using engine::Color;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
namespace Mathf = engine::Mathf;

namespace {

constexpr float kTau = 2 * Mathf::PI;

// Positions and UVs are parallel arrays, so both grow together here and the returned index fits
// either one.
std::uint32_t Vertex(Mesh& m, const Vec3& p, const Vec2& uv) {
  m.vertices.push_back(p);
  m.uv.push_back(uv);
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

}  // namespace

// The centre comes first, then samples + 1 arc points with both ends included. From 0 to 90
// degrees with 10 samples the step is 9 degrees and the outline has 12 points. `samples` is a
// divisor, so it must be at least 1.
std::vector<Vec2> SectorOutline(float radius, float a0, float a1, int samples) {
  std::vector<Vec2> out{Vec2(0)};
  for (int i = 0; i <= samples; ++i) {
    float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(samples)) * Mathf::Deg2Rad;
    out.emplace_back(radius * std::cos(a), radius * std::sin(a));
  }
  return out;
}

std::shared_ptr<Mesh> Slab(const std::vector<Vec2>& outline, float depth, float uvSize,
                           const std::function<bool(const Vec3&)>& rind) {
  auto m = engine::Shapes::Extrude(outline, depth)->Clone();
  // The origin lands on 0.5: with uvSize 2, x = -1 gives u = 0 and x = 1 gives u = 1. Height plays
  // no part, so a wall repeats the colours of the edge above it.
  for (size_t i = 0; i < m->vertices.size(); ++i)
    m->uv[i] = Vec2(m->vertices[i].x / uvSize + 0.5f, m->vertices[i].z / uvSize + 0.5f);
  if (rind) {
    std::vector<std::uint32_t> first, other;
    const std::vector<std::uint32_t> tris = m->triangles();
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      bool side = true;
      for (size_t k = 0; k < 3; ++k) {
        std::uint32_t v = tris[t + k];
        // The normal test keeps the top and bottom faces out of the rind even where their corners
        // satisfy the predicate.
        side = side && std::fabs(m->normals[v].y) < 0.5f && rind(m->vertices[v]);
      }
      auto& into = side ? other : first;
      into.insert(into.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    // `other` holds the rind and goes first, so material 0 draws it; the order here decides which
    // material each part gets.
    m->subMeshes = {other, first};
  }
  m->name = "Slab";
  m->MarkChanged();
  return m;
}

// Needs at least two points, neighbours apart from each other, and a radius for each point.
std::shared_ptr<Mesh> Tube(const std::vector<Vec2>& path, const std::vector<float>& radii, int sides) {
  auto m = std::make_shared<Mesh>();
  const size_t n = path.size();
  std::vector<Vec3> centres;
  float rMax = 0;
  for (float r : radii) rMax = std::max(rMax, r);
  // The axis lies level at the largest radius, so only the widest rings reach down to y = 0. With
  // radii 0.1 and 0.3 it runs at 0.3, and the thin ring stops at about 0.2.
  for (const Vec2& p : path) centres.emplace_back(p.x, rMax, p.y);
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, which tilts the ring
    // halfway into a bend; at the ends the point itself stands in for the absent neighbour.
    Vec3 along = glm::normalize(centres[std::min(i + 1, n - 1)] - centres[i > 0 ? i - 1 : 0]);
    Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), along));
    for (int s = 0; s < sides; ++s) {
      float a = kTau * static_cast<float>(s) / static_cast<float>(sides);
      Vec3 offset = (std::cos(a) * side + std::sin(a) * Vec3(0, 1, 0)) * radii[i];
      Vertex(
          *m, centres[i] + offset,
          Vec2(static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(i) / static_cast<float>(n - 1)));
    }
  }
  for (size_t i = 0; i + 1 < n; ++i)
    for (int s = 0; s < sides; ++s) {
      auto at = [&](size_t ring, int k) {
        // A ring has no repeated seam vertex, so column `sides` wraps back to column 0.
        return static_cast<std::uint32_t>(ring * static_cast<size_t>(sides) + static_cast<size_t>((k + sides) % sides));
      };
      std::uint32_t a = at(i, s), b = at(i, s + 1), c = at(i + 1, s), d = at(i + 1, s + 1);
      // a and d are opposite corners, so their midpoint is the quad's middle, and its offset from
      // the axis points outward.
      Vec3 mid = (m->vertices[a] + m->vertices[d]) * 0.5f;
      Vec3 out = mid - (centres[i] + centres[i + 1]) * 0.5f;
      tools::AddFacing(*m, 0, a, b, c, out);
      tools::AddFacing(*m, 0, b, d, c, out);
    }
  for (size_t end : {size_t(0), n - 1}) {
    std::uint32_t tip = Vertex(*m, centres[end], Vec2(0.5f, end == 0 ? 0.0f : 1.0f));
    // Each cap faces away from the neighbouring centre, along the path's end.
    Vec3 out = end == 0 ? centres[0] - centres[1] : centres[n - 1] - centres[n - 2];
    for (int s = 0; s < sides; ++s) {
      auto a = static_cast<std::uint32_t>(end * static_cast<size_t>(sides) + static_cast<size_t>(s));
      auto b = static_cast<std::uint32_t>(end * static_cast<size_t>(sides) + static_cast<size_t>((s + 1) % sides));
      tools::AddFacing(*m, 0, tip, a, b, out);
    }
  }
  tools::FinishMesh(*m, "Tube");
  return m;
}

std::shared_ptr<Mesh> OpenCup(const Mesh& cup) {
  auto m = std::make_shared<Mesh>();
  m->name = "Open Cup";
  float top = -1e9f;
  for (const Vec3& v : cup.vertices) top = std::max(top, v.y);
  const std::vector<std::uint32_t> tris = cup.triangles();
  m->vertices = cup.vertices;
  // Missing or mismatched UVs become zeros, so that copying uv[v] below stays within the array.
  m->uv = cup.uv.size() == cup.vertices.size() ? cup.uv : std::vector<Vec2>(cup.vertices.size(), Vec2(0));
  const size_t n = cup.vertices.size();
  // The wall and the floor stay; the lid goes. The wall is drawn again, facing in.
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    std::uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
    Vec3 na = cup.normals.empty() ? Vec3(0) : cup.normals[a];
    // Height alone would also catch wall triangles lying wholly within the rim, so the normal must
    // point up as well. Without normals nothing counts as lid, and all triangles are doubled.
    bool lid = na.y > 0.9f && std::fabs(cup.vertices[a].y - top) < 1e-4f &&
               std::fabs(cup.vertices[b].y - top) < 1e-4f && std::fabs(cup.vertices[c].y - top) < 1e-4f;
    if (lid) continue;
    m->subMeshes[0].insert(m->subMeshes[0].end(), {a, b, c});
    if (std::fabs(na.y) < 0.9f) {
      // The inner wall gets its own vertices, because sharing them with the outer wall would mix
      // opposite directions when normals are recalculated. The swapped b and c below turn the copy
      // inward.
      auto copy = [&](std::uint32_t v) {
        m->vertices.push_back(cup.vertices[v]);
        m->uv.push_back(m->uv[v]);
        return static_cast<std::uint32_t>(m->vertices.size() - 1);
      };
      std::uint32_t a2 = copy(a), c2 = copy(c), b2 = copy(b);
      m->subMeshes[0].insert(m->subMeshes[0].end(), {a2, c2, b2});
    }
  }
  (void)n;
  m->RecalculateNormals();
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

std::shared_ptr<Mesh> RollStrip(float length, float width, float thickness, int bones) {
  auto m = std::make_shared<Mesh>();
  m->subMeshes = {{}, {}};
  const float seg = length / static_cast<float>(bones);
  const int rows = bones * 2;  // two rows of vertices per bone
  const float hw = width / 2;
  // With length 1 and 4 bones a segment is 0.25: x = 0.625 belongs to bone 2 alone, and x = 0.5 is
  // split evenly between bones 1 and 2. At x = 1 the index is clamped to bone 3, since there is no
  // bone 4.
  auto weight = [&](float x) {
    engine::BoneWeight w;
    float f = x / seg;
    int b = std::min(static_cast<int>(std::floor(f)), bones - 1);
    float frac = f - static_cast<float>(b);
    // A vertex on a joint is shared by the bones either side.
    if (frac < 1e-4f && b > 0) {
      w.boneIndex[0] = b - 1;
      w.boneIndex[1] = b;
      w.weight[0] = 0.5f;
      w.weight[1] = 0.5f;
    } else {
      w.boneIndex[0] = b;
    }
    return w;
  };
  // Bone weights must stay in step with the vertices, so the strip adds its vertices through here
  // and not through Vertex directly.
  auto add = [&](const Vec3& p, const Vec2& uv) {
    std::uint32_t v = Vertex(*m, p, uv);
    m->boneWeights.push_back(weight(p.x));
    return v;
  };
  // Four faces along the strip: top, bottom, and the two long edges; rows of two vertices each.
  struct Side {
    int subMesh;
    Vec3 a, b;  // the row's two corners at x = 0
    Vec3 out;
  };
  const Side faces[] = {
      {0, {0, thickness, -hw}, {0, thickness, hw}, {0, 1, 0}},
      {1, {0, 0, -hw}, {0, 0, hw}, {0, -1, 0}},
      {1, {0, 0, -hw}, {0, thickness, -hw}, {0, 0, -1}},
      {1, {0, 0, hw}, {0, thickness, hw}, {0, 0, 1}},
  };
  for (const Side& f : faces) {
    // Each face starts its own run of vertices, so its UVs can span the full width; row r begins
    // at first + 2r.
    std::uint32_t first = static_cast<std::uint32_t>(m->vertices.size());
    for (int r = 0; r <= rows; ++r) {
      float x = length * static_cast<float>(r) / static_cast<float>(rows);
      float u = x / length;
      add(f.a + Vec3(x, 0, 0), Vec2(u, 0));
      add(f.b + Vec3(x, 0, 0), Vec2(u, 1));
    }
    for (int r = 0; r < rows; ++r) {
      std::uint32_t a = first + static_cast<std::uint32_t>(r * 2), b = a + 1, c = a + 2, d = a + 3;
      tools::AddFacing(*m, f.subMesh, a, b, c, f.out);
      tools::AddFacing(*m, f.subMesh, b, d, c, f.out);
    }
  }
  // The two ends.
  for (float x : {0.0f, length}) {
    Vec3 out(x == 0 ? -1.0f : 1.0f, 0, 0);
    std::uint32_t a = add({x, 0, -hw}, {0, 0}), b = add({x, thickness, -hw}, {0, 1}), c = add({x, 0, hw}, {1, 0}),
                  d = add({x, thickness, hw}, {1, 1});
    tools::AddFacing(*m, 1, a, b, c, out);
    tools::AddFacing(*m, 1, b, d, c, out);
  }
  // The bind pose undoes a bone's resting offset of b * seg. BuildStrip spaces its bones by the
  // same segment, so the unrolled strip keeps its modelled shape.
  for (int b = 0; b < bones; ++b)
    m->bindposes.push_back(glm::inverse(glm::translate(engine::Mat4(1), Vec3(static_cast<float>(b) * seg, 0, 0))));
  m->name = "Roll Strip";
  m->RecalculateNormals();
  m->RecalculateTangents();
  // Rolled up it rises off the board: room for the roll in the bounds, so it is never culled.
  m->bounds = engine::Bounds::FromMinMax({-0.5f, -0.1f, -hw - 0.1f}, {length + 0.5f, 0.6f, hw + 0.1f});
  m->MarkChanged();
  return m;
}

std::shared_ptr<engine::Texture2D> Flecks(const Color& base, const Color& fleck, int count, float radius, int seed) {
  constexpr int kSize = 128;
  std::vector<Vec2> spots;
  // The + 1 makes seed 0 start from 1; a state of 0 would stay 0 through the shifts below.
  std::uint32_t s = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
  auto next = [&] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s % 10000) / 10000.0f;
  };
  for (int i = 0; i < count; ++i) spots.emplace_back(next(), next());
  auto tex = engine::Texture2D::Create(kSize, kSize, [&](int x, int y) {
    Vec2 p((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
    for (const Vec2& c : spots) {
      Vec2 d = glm::abs(p - c);
      // Distance is measured the short way round the edge: a gap of 0.95 becomes 0.05. `radius` is
      // a fraction of the texture's width, so 0.05 covers 6.4 texels.
      d = glm::min(d, Vec2(1) - d);  // tiles seamlessly
      if (glm::length(d) < radius) return fleck;
    }
    return base;
  });
  tex->name = "Flecks";
  return tex;
}

}  // namespace content::regular
