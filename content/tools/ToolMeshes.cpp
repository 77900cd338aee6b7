/*
 * Builds the vertices, UVs and triangles of round mounds, their smashed forms and cutter walls.
 * Mounds and domes come from one polar grid builder and differ by a height function, so grids with
 * equal ring and segment counts match vertex for vertex. Triangles go through AddFacing, which
 * reads positions, so vertices must be stored before the triangles that use them. FlattenSteps and
 * SmashedHeap move the vertices of a finished mesh and then work out its normals and bounds again.
 */
#include "content/tools/ToolMeshes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace content::tools {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
namespace Mathf = engine::Mathf;

// The cross product of two edges gives the side the triangle faces; if it points against outward,
// swapping b and c turns it round. Only the sign counts, so outward need not be of unit length.
// The sub-mesh must already exist, as it is indexed and not created here.
void AddFacing(Mesh& m, int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
  Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  auto& tris = m.subMeshes[static_cast<size_t>(subMesh)];
  tris.insert(tris.end(), {a, b, c});
}

void FinishMesh(Mesh& m, const char* name) {
  m.name = name;
  m.RecalculateNormals();
  m.RecalculateBounds();
  m.RecalculateTangents();
}

namespace {

constexpr float kTau = 2 * Mathf::PI;

// A polar grid: the centre, then ring i (1..rings) of `segments` vertices at radius r x i / rings
// with height(i / rings); top-down UVs over the footprint.
std::shared_ptr<Mesh> PolarGrid(float r, int rings, int segments, float (*height)(float t, float h), float h,
                                const char* name) {
  auto m = std::make_shared<Mesh>();
  m->vertices.emplace_back(0, height(0, h), 0);
  m->uv.emplace_back(0.5f, 0.5f);
  for (int i = 1; i <= rings; ++i) {
    float t = static_cast<float>(i) / rings;
    for (int j = 0; j < segments; ++j) {
      float a = static_cast<float>(j) / segments * kTau;
      float c = std::cos(a), s = std::sin(a);
      m->vertices.emplace_back(r * t * c, height(t, h), r * t * s);
      // t * c and t * s lie in -1..1, so halving and adding 0.5 fits the footprint into 0..1
      // whatever r is.
      m->uv.emplace_back(0.5f + 0.5f * t * c, 0.5f + 0.5f * t * s);
    }
  }
  // Turns a ring and a place on it into a vertex index. The modulo joins the last segment to the
  // first: with 32 segments, at(2, 32) is 1 + 32 + 0 = 33, the first vertex of ring 2.
  auto at = [segments](int ring, int j) {
    return ring == 0 ? 0u : static_cast<std::uint32_t>(1 + (ring - 1) * segments + (j % segments));
  };
  const Vec3 up = engine::Vectors::Up;
  for (int j = 0; j < segments; ++j) AddFacing(*m, 0, 0, at(1, j + 1), at(1, j), up);
  for (int i = 1; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      std::uint32_t a = at(i, j), b = at(i, j + 1), c = at(i + 1, j), d = at(i + 1, j + 1);
      AddFacing(*m, 0, a, b, c, up);
      AddFacing(*m, 0, b, d, c, up);
    }
  FinishMesh(*m, name);
  return m;
}

float DomeHeight(float t, float h) { return h * std::cos(t * Mathf::PI / 2); }
// The fourth power keeps the top broad: at t = 0.5 the height is still about 0.98 h, where
// DomeHeight gives 0.71 h. The max keeps rounding from handing pow a negative base, which would
// give NaN.
float RoundHeight(float t, float h) { return h * std::pow(std::max(0.0f, 1 - t * t * t * t), 0.35f); }

}  // namespace

// The counts are clamped once, before either grid is built, so both shapes keep the same vertex
// order even for counts that are too small.
MoundPair FlatteningMound(float radius, float height, float flatRadius, float flatHeight, int rings, int segments) {
  rings = std::max(rings, 1);
  segments = std::max(segments, 3);
  return {PolarGrid(radius, rings, segments, DomeHeight, height, "Mound"),
          PolarGrid(flatRadius, rings, segments, DomeHeight, flatHeight, "Mound Flat")};
}

std::shared_ptr<Mesh> Dome(float radius, float height, int rings, int segments) {
  return PolarGrid(radius, std::max(rings, 1), std::max(segments, 3), RoundHeight, height, "Dome");
}

// Each step is worked out from the base, not from the step before. With 4 steps and the default
// amounts, step 2 has t = 0.5, so its height scales by 0.625 and its spread is 1.3. An empty base
// gives an empty list; steps below 1 give one fully flattened copy.
std::vector<std::shared_ptr<Mesh>> FlattenSteps(const Mesh& base, int steps, float flatten, float widen) {
  std::vector<std::shared_ptr<Mesh>> out;
  if (base.vertices.empty()) return out;
  Vec3 mn = base.vertices[0], mx = base.vertices[0];
  for (const Vec3& v : base.vertices) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  Vec3 centre = (mn + mx) * 0.5f;
  for (int k = 1; k <= std::max(steps, 1); ++k) {
    float t = static_cast<float>(k) / std::max(steps, 1);
    auto m = base.Clone();
    float squash = 1 - flatten * t, spread = 1 + widen * t;
    for (Vec3& v : m->vertices) {
      // Lower parts spread more, as a pressed jelly bulges at its foot.
      float low = mx.y > mn.y ? 1 - (v.y - mn.y) / (mx.y - mn.y) : 1;
      // The top takes 60% of the widening and the foot all of it: a spread of 1.6 gives 1.36 and
      // 1.6. A base without height counts as all foot, which avoids dividing by zero.
      float grow = 1 + (spread - 1) * (0.6f + 0.4f * low);
      v = {centre.x + (v.x - centre.x) * grow, mn.y + (v.y - mn.y) * squash, centre.z + (v.z - centre.z) * grow};
    }
    m->name = base.name + " Step " + std::to_string(k);
    m->RecalculateNormals();
    m->RecalculateBounds();
    out.push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<Mesh> SmashedHeap(float radius, float height, int seed) {
  auto m = FlatteningMound(radius, height, radius, height, 10, 36).mound;
  // Lumps: a few bumps of fixed places per seed, so every heap of a seed looks the same.
  const int lumps = 7;
  std::vector<Vec3> centres;
  for (int k = 0; k < lumps; ++k) {
    float a = (k + 0.37f * seed) * 2.399963f;  // golden angle
    float d = radius * (0.25f + 0.6f * std::fmod(0.618f * (k + seed), 1.0f));
    centres.emplace_back(d * std::cos(a), 0, d * std::sin(a));
  }
  for (Vec3& v : m->vertices) {
    float bump = 0;
    for (const Vec3& c : centres) {
      float dx = v.x - c.x, dz = v.z - c.z;
      bump += std::exp(-(dx * dx + dz * dz) / (radius * radius * 0.04f));
    }
    // Vertices at ground level stay down; otherwise a bump near the edge would lift the rim off
    // the ground.
    v.y += height * 0.5f * bump * (v.y > 0.01f * height ? 1.0f : 0.0f);
  }
  m->name = "Smashed Heap";
  m->RecalculateNormals();
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

std::vector<Vec2> PoopOutline(float size, int samples) {
  // Seen from the front: a curled tip and three stacked rolls, each wider than the one above,
  // with a notch between them; drawn as the right half, mirrored, and rounded by a spline.
  const Vec2 right[] = {{0.07f, 0.5f},   {0.15f, 0.38f},  {0.2f, 0.3f},  {0.13f, 0.22f}, {0.3f, 0.14f},  {0.34f, 0.03f},
                        {0.24f, -0.05f}, {0.45f, -0.14f}, {0.5f, -0.3f}, {0.4f, -0.44f}, {0.15f, -0.47f}};
  std::vector<Vec2> ring;
  for (const Vec2& p : right) ring.push_back(p * size);
  for (int i = static_cast<int>(std::size(right)) - 1; i >= 0; --i)
    ring.push_back(Vec2(-right[i].x, right[i].y) * size);
  // The tip leans to one side, as a swirl's end does.
  ring.front().x = 0.1f * size;
  ring.back().x = 0.02f * size;
  samples = std::max(samples, static_cast<int>(ring.size()));
  std::vector<Vec2> out;
  size_t n = ring.size();
  for (int k = 0; k < samples; ++k) {
    // u counts control points round the ring: with 72 samples and 22 points, k = 18 gives u = 5.5,
    // halfway from ring[5] to ring[6]. The neighbours' indices wrap, so the curve closes.
    float u = static_cast<float>(k) / samples * n;
    auto i = static_cast<size_t>(u);
    float t = u - i;
    const Vec2 &p0 = ring[(i + n - 1) % n], &p1 = ring[i % n], &p2 = ring[(i + 1) % n], &p3 = ring[(i + 2) % n];
    // Catmull-Rom through the points.
    float t2 = t * t, t3 = t2 * t;
    out.push_back(0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                          (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
  }
  return out;
}

std::vector<Vec2> SquareOutline(float size) {
  float h = size / 2;
  return {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
}

std::shared_ptr<Mesh> OutlineWall(const std::vector<Vec2>& outline, float thickness, float depth) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cutter Wall";
  size_t n = outline.size();
  if (n < 3) return m;
  Vec2 c(0);
  for (const Vec2& p : outline) c += p;
  c /= static_cast<float>(n);
  std::vector<Vec2> outer(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 d = outline[i] - c;
    float l = glm::length(d);
    // Points move out along the ray from the averaged centre: with thickness 0.1, the corner (0.5,
    // 0.5) of a centred square goes to about (0.57, 0.57). A point on the centre stays put, as it
    // has no direction.
    outer[i] = outline[i] + (l > 1e-6f ? d / l : Vec2(0)) * thickness;
  }
  // Four bands, each with its own vertices so the rim keeps hard edges: outside, inside, top,
  // bottom.
  auto band = [&](const std::vector<Vec2>& a, float ya, const std::vector<Vec2>& b, float yb, int facing) {
    auto base = static_cast<std::uint32_t>(m->vertices.size());
    for (size_t i = 0; i < n; ++i) {
      m->vertices.emplace_back(a[i].x, ya, a[i].y);
      m->vertices.emplace_back(b[i].x, yb, b[i].y);
      float u = static_cast<float>(i) / n;
      m->uv.emplace_back(u, 0);
      m->uv.emplace_back(u, 1);
    }
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      auto p0 = base + static_cast<std::uint32_t>(2 * i), p1 = p0 + 1;
      auto q0 = base + static_cast<std::uint32_t>(2 * j), q1 = q0 + 1;
      // The side's midpoint seen from the centre tells outside from inside: facing 0 looks away
      // from the centre, 1 towards it, 2 up and 3 down.
      Vec2 mid = (a[i] + a[j]) * 0.5f - c;
      Vec3 out = facing == 0   ? Vec3(mid.x, 0, mid.y)
                 : facing == 1 ? Vec3(-mid.x, 0, -mid.y)
                 : facing == 2 ? engine::Vectors::Up
                               : engine::Vectors::Down;
      AddFacing(*m, 0, p0, q0, p1, out);
      AddFacing(*m, 0, q0, q1, p1, out);
    }
  };
  band(outer, 0, outer, depth, 0);
  band(outline, 0, outline, depth, 1);
  band(outline, depth, outer, depth, 2);
  band(outline, 0, outer, 0, 3);
  FinishMesh(*m, "Cutter Wall");
  return m;
}

}  // namespace content::tools
