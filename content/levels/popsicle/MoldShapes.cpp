/*
 * Turns a mold type into a closed outline and raises outlines into meshes for the popsicle and the
 * mold around it. Parts describes the shape as overlapping blobs, Trace searches inward along rays
 * for its edge, and MoldOutline scales the result. Solid and Shell then join caps, walls and a rim
 * into one mesh, each piece appending its own vertices and indexing from where it began. Outline
 * points run from +x towards +z, and Offset and Wall rely on that direction to tell outside from
 * inside.
 */
#include "content/levels/popsicle/MoldShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Shapes.h"

namespace content::popsicle {

using engine::Vec2;
using engine::Vec3;
using game::PopsicleMoldType;

namespace {

// A round part: an ellipse, or with `box` a rounded rectangle of those half sizes and corner radius.
struct Blob {
  Vec2 centre;
  Vec2 half;
  float corner = 0;  // rounded rectangle when above 0
  float turn = 0;    // degrees
};

Blob Circle(float x, float z, float r) { return {{x, z}, {r, r}}; }
Blob Ellipse(float x, float z, float rx, float rz, float turn = 0) { return {{x, z}, {rx, rz}, 0, turn}; }
Blob Box(float x, float z, float hx, float hz, float corner, float turn = 0) {
  return {{x, z}, {hx, hz}, corner, turn};
}

bool Inside(const Blob& b, Vec2 p) {
  Vec2 d = p - b.centre;
  if (b.turn != 0) {
    float a = -b.turn * engine::Mathf::Deg2Rad;
    d = {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
  }
  if (b.corner <= 0) return (d.x * d.x) / (b.half.x * b.half.x) + (d.y * d.y) / (b.half.y * b.half.y) <= 1;
  // Measures the distance to a core rectangle shrunk by the corner radius. The bar's core is 0.42
  // - 0.38 = 0.04 by 0.68 - 0.38 = 0.30, so a point 0.42 to the side gives q = (0.38, -0.30) and
  // distance 0.38, right on the edge. Keep the corner within the smaller half size, or the core
  // turns negative.
  Vec2 q = glm::abs(d) - (b.half - Vec2(b.corner));
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= b.corner;
}

// The far edge of the union along each ray from the centre (gaps between parts are filled).
std::vector<Vec2> Trace(const std::vector<Blob>& blobs, Vec2 centre = Vec2(0)) {
  auto inside = [&](Vec2 p) {
    for (const Blob& b : blobs)
      if (Inside(b, p)) return true;
    return false;
  };
  std::vector<Vec2> out;
  // Blobs must end within 2 of the centre, before scaling, and a sliver thinner than 0.01 along a
  // ray can be stepped over.
  constexpr float kFar = 2, kStep = 0.01f;
  for (int i = 0; i < kOutlinePoints; ++i) {
    float a = i * 2 * engine::Mathf::PI / kOutlinePoints;
    Vec2 dir{std::cos(a), std::sin(a)};
    float t = kFar;
    while (t > 0 && !inside(centre + dir * t)) t -= kStep;
    // The edge lies between the first inside sample and the outside one before it. Twelve halvings
    // keep lo inside and hi outside, narrowing 0.01 to about 0.0000024.
    float lo = t, hi = t + kStep;
    for (int k = 0; k < 12; ++k) {
      float mid = (lo + hi) / 2;
      (inside(centre + dir * mid) ? lo : hi) = mid;
    }
    // A ray that meets no blob still gives a point, 0.05 out, so the count stays kOutlinePoints
    // and no point falls on the centre.
    out.push_back(centre + dir * std::max(lo, 0.05f));
  }
  return out;
}

// Every shape covers the origin, where MoldOutline has Trace centre its rays, so keep a blob there
// when editing one. None and unknown values get the same box as Bar.
std::vector<Blob> Parts(PopsicleMoldType type) {
  switch (type) {
    case PopsicleMoldType::Bar: return {Box(0, 0.05f, 0.42f, 0.68f, 0.38f)};
    case PopsicleMoldType::Twirl: {
      // A column of swirls: round lobes stepping along, alternately left and right.
      std::vector<Blob> b{Box(0, 0.05f, 0.3f, 0.66f, 0.28f)};
      // Lobes sit at z -0.48, -0.23, 0.02, 0.27 and 0.52. That spacing of 0.25 is less than twice
      // the 0.16 half height, so neighbours overlap into one column.
      for (int i = 0; i < 5; ++i)
        b.push_back(Ellipse(i % 2 ? 0.1f : -0.1f, -0.48f + i * 0.25f, 0.34f, 0.16f, i % 2 ? 18.0f : -18.0f));
      return b;
    }
    case PopsicleMoldType::Foot:
      return {Ellipse(0, -0.08f, 0.36f, 0.56f), Ellipse(0.02f, 0.32f, 0.42f, 0.3f), Circle(-0.3f, 0.66f, 0.13f),
              Circle(-0.06f, 0.74f, 0.1f),      Circle(0.14f, 0.71f, 0.09f),        Circle(0.3f, 0.63f, 0.08f),
              Circle(0.42f, 0.51f, 0.07f)};
    case PopsicleMoldType::Pineapple: {
      std::vector<Blob> b{Ellipse(0, -0.12f, 0.42f, 0.54f)};
      // The crown: a fan of pointed leaves.
      for (int i = 0; i < 5; ++i) b.push_back(Ellipse((i - 2) * 0.1f, 0.56f, 0.07f, 0.22f, (i - 2) * -22.0f));
      return b;
    }
    case PopsicleMoldType::Mickey:
      return {Circle(0, -0.08f, 0.46f), Circle(-0.4f, 0.46f, 0.26f), Circle(0.4f, 0.46f, 0.26f)};
    case PopsicleMoldType::ChocoBar: return {Box(0, 0.05f, 0.44f, 0.66f, 0.08f)};
    case PopsicleMoldType::PawHand:
      return {Ellipse(0, -0.18f, 0.42f, 0.4f), Circle(-0.34f, 0.32f, 0.14f), Circle(-0.12f, 0.48f, 0.15f),
              Circle(0.12f, 0.48f, 0.15f), Circle(0.34f, 0.32f, 0.14f)};
    case PopsicleMoldType::Cactus:
      return {Box(0, 0, 0.17f, 0.7f, 0.17f), Box(-0.28f, -0.08f, 0.16f, 0.08f, 0.08f),
              Box(-0.38f, 0.1f, 0.08f, 0.24f, 0.08f), Box(0.26f, 0.08f, 0.14f, 0.08f, 0.08f),
              Box(0.36f, 0.24f, 0.08f, 0.2f, 0.08f)};
    case PopsicleMoldType::Butterfly:
      return {Ellipse(-0.3f, 0.26f, 0.28f, 0.34f, 25), Ellipse(0.3f, 0.26f, 0.28f, 0.34f, -25),
              Ellipse(-0.24f, -0.3f, 0.2f, 0.26f, -20), Ellipse(0.24f, -0.3f, 0.2f, 0.26f, 20),
              Ellipse(0, 0, 0.08f, 0.55f)};
    case PopsicleMoldType::Flower: {
      std::vector<Blob> b{Circle(0, 0.05f, 0.28f)};
      for (int i = 0; i < 6; ++i) {
        float a = i * 60 * engine::Mathf::Deg2Rad;
        b.push_back(Circle(0.3f * std::cos(a), 0.05f + 0.3f * std::sin(a), 0.2f));
      }
      return b;
    }
    case PopsicleMoldType::Unicorn:
      return {Ellipse(0, -0.14f, 0.4f, 0.5f), Ellipse(-0.28f, 0.34f, 0.08f, 0.16f, 20),
              Ellipse(0.28f, 0.34f, 0.08f, 0.16f, -20), Ellipse(0, 0.5f, 0.06f, 0.3f)};
    case PopsicleMoldType::GummyBear:
      return {Circle(0, 0.38f, 0.26f),
              Circle(-0.2f, 0.58f, 0.1f),
              Circle(0.2f, 0.58f, 0.1f),
              Ellipse(0, -0.12f, 0.32f, 0.36f),
              Ellipse(-0.32f, 0.04f, 0.1f, 0.16f, -30),
              Ellipse(0.32f, 0.04f, 0.1f, 0.16f, 30),
              Circle(-0.2f, -0.48f, 0.15f),
              Circle(0.2f, -0.48f, 0.15f)};
    case PopsicleMoldType::None: break;
  }
  return {Box(0, 0.05f, 0.42f, 0.68f, 0.38f)};
}

void Cap(engine::Mesh& m, const std::vector<Vec2>& outline, float y, bool up) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  Vec2 mn = outline[0], mx = outline[0];
  for (const Vec2& p : outline) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  for (const Vec2& p : outline) {
    m.vertices.emplace_back(p.x, y, p.y);
    m.normals.push_back(up ? engine::Vectors::Up : engine::Vectors::Down);
    m.uv.push_back((p - mn) / glm::max(mx - mn, Vec2(1e-6f)));
  }
  auto tri = engine::Shapes::Triangulate(outline);
  auto& tris = m.subMeshes[0];
  // Outline y becomes mesh z, and x cross z points to -y, so a triangle turning from +x towards +z
  // faces down. The up cap swaps its last two corners to face up.
  for (size_t i = 0; i + 2 < tri.size(); i += 3)
    if (up)
      tris.insert(tris.end(), {base + tri[i], base + tri[i + 2], base + tri[i + 1]});
    else
      tris.insert(tris.end(), {base + tri[i], base + tri[i + 1], base + tri[i + 2]});
}

// A band of wall round the outline from y0 to y1, facing out (or into the loop).
void Wall(engine::Mesh& m, const std::vector<Vec2>& outline, float y0, float y1, bool outward) {
  const size_t n = outline.size();
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  // Goes one past the end to repeat the first point, so u reaches 1 at the seam instead of jumping
  // back to 0: four points would make five pairs, at 0, 0.25, 0.5, 0.75 and 1.
  for (size_t i = 0; i <= n; ++i) {
    const Vec2 p = outline[i % n];
    // The chord between the two neighbours gives a smooth normal. On the +x side it points to +z,
    // and (e.y, -e.x) turns that into +x, which is outward.
    const Vec2 e = outline[(i + 1) % n] - outline[(i + n - 1) % n];
    Vec3 normal = engine::Normalized(Vec3(e.y, 0, -e.x)) * (outward ? 1.0f : -1.0f);
    float u = static_cast<float>(i) / n;
    m.vertices.emplace_back(p.x, y1, p.y);
    m.vertices.emplace_back(p.x, y0, p.y);
    m.normals.insert(m.normals.end(), {normal, normal});
    m.uv.insert(m.uv.end(), {Vec2(u, 1), Vec2(u, 0)});
  }
  auto& tris = m.subMeshes[0];
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t t0 = base + 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
    if (outward)
      tris.insert(tris.end(), {t0, t1, b0, t1, b1, b0});
    else
      tris.insert(tris.end(), {t0, b0, t1, t1, b0, b1});
  }
}

// The flat ring between two outlines of the same point count at height y, facing up.
void Rim(engine::Mesh& m, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, float y) {
  const size_t n = outer.size();
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (size_t i = 0; i < n; ++i) {
    m.vertices.emplace_back(outer[i].x, y, outer[i].y);
    m.vertices.emplace_back(inner[i].x, y, inner[i].y);
    m.normals.insert(m.normals.end(), {engine::Vectors::Up, engine::Vectors::Up});
    m.uv.insert(m.uv.end(), {Vec2(static_cast<float>(i) / n, 1), Vec2(static_cast<float>(i) / n, 0)});
  }
  auto& tris = m.subMeshes[0];
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t j = (i + 1) % n;
    std::uint32_t o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * j, i1 = o1 + 1;
    tris.insert(tris.end(), {o0, i0, o1, o1, i0, i1});
  }
}

// Must come last, since bounds and tangents are worked out from the finished geometry.
void Done(engine::Mesh& m, const char* name) {
  m.name = name;
  m.RecalculateBounds();
  m.RecalculateTangents();
}

}  // namespace

std::vector<Vec2> MoldOutline(PopsicleMoldType type) {
  std::vector<Vec2> outline = Trace(Parts(type));
  for (Vec2& p : outline) p *= kOutlineScale;
  return outline;
}

// Moves each point along its normal, outward when the distance is positive, keeping count and
// order so that Rim can pair the results. A point whose neighbours coincide stays put. Points move
// independently, so keep the distance small beside narrow notches.
std::vector<Vec2> Offset(const std::vector<Vec2>& outline, float by) {
  const size_t n = outline.size();
  std::vector<Vec2> out(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 e = outline[(i + 1) % n] - outline[(i + n - 1) % n];
    const Vec2 normal = glm::length(e) > 0 ? glm::normalize(Vec2(e.y, -e.x)) : Vec2(0);
    out[i] = outline[i] + normal * by;
  }
  return out;
}

// Caps and wall have separate vertices along their shared edges, so each keeps its own normals and
// the edges look sharp.
std::shared_ptr<engine::Mesh> Solid(const std::vector<Vec2>& outline, float bottom, float top) {
  auto m = std::make_shared<engine::Mesh>();
  Cap(*m, outline, top, true);
  Cap(*m, outline, bottom, false);
  Wall(*m, outline, bottom, top, true);
  Done(*m, "Popsicle");
  return m;
}

std::shared_ptr<engine::Mesh> Shell(const std::vector<Vec2>& outline, float wall, float bottom, float floor,
                                    float top, bool floors) {
  const std::vector<Vec2> outer = Offset(outline, wall);
  auto m = std::make_shared<engine::Mesh>();
  if (floors) Cap(*m, outer, bottom, false);
  Wall(*m, outer, bottom, top, true);
  Rim(*m, outer, outline, top);
  Wall(*m, outline, floor, top, false);
  if (floors) Cap(*m, outline, floor, true);
  Done(*m, "Mold");
  return m;
}

}  // namespace content::popsicle
