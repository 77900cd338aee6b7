/*
 * Builds meshes by appending vertices, normals, UVs and indices to sub-mesh 0 of a new Mesh. Round
 * solids list a cross-section as ProfilePoints, which Revolve sweeps about the y axis, with Cap
 * closing flat ends. The outline functions return plain point lists that Extrude turns into a
 * solid, using Triangulate for its top and bottom. Parts put into one mesh offset their indices by
 * the vertex count at their start, so one can follow another. Finish runs last on a mesh that has
 * geometry.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::Shapes {

namespace {

constexpr float kTau = 2 * Mathf::PI;

// Must come after the last vertex and index, since bounds and tangents are computed from what the
// mesh holds at this moment.
void Finish(Mesh& m, const char* name) {
  m.name = name;
  m.RecalculateBounds();
  m.RecalculateTangents();
}

// Cosine and sine of column j of a ring of `segments` columns plus the seam column, which
// repeats the first exactly, so seams can be found by position.
Vec2 RingColumn(int j, int segments) {
  // The sine of a rounded full turn is not exactly 0, so the seam column gets the first column's
  // value outright.
  if (j == segments) return {1, 0};
  float a = static_cast<float>(j) / segments * kTau;
  return {std::cos(a), std::sin(a)};
}

// A point of a profile revolved about the y axis: distance from the axis, height, the
// outward normal in the (distance, height) plane and the texture's v.
struct ProfilePoint {
  float radius, y;
  Vec2 normal;
  float v;
};

// Revolves a profile listed from top to bottom, outside facing away from the axis. The seam is
// duplicated so u runs 0..1 around.
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  int cols = segments + 1;
  for (const ProfilePoint& p : profile)
    for (int j = 0; j < cols; ++j) {
      float u = static_cast<float>(j) / segments;
      Vec2 cs = RingColumn(j, segments);
      float c = cs.x, s = cs.y;
      m.vertices.emplace_back(p.radius * c, p.y, p.radius * s);
      // The radial part of the normal turns with the column and the height part stays. The point's
      // radius plays no part, so a pole still has a usable normal in each column.
      m.normals.push_back(Normalized(Vec3(p.normal.x * c, p.normal.y, p.normal.x * s)));
      m.uv.emplace_back(u, p.v);
    }
  auto& tris = m.subMeshes[0];
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int j = 0; j < segments; ++j) {
      // a and b lie on ring i, c and d below them on ring i + 1. With 24 segments a ring has 25
      // vertices, so base 0, i = 1, j = 2 gives a = 27, b = 28, c = 52, d = 53.
      std::uint32_t a = base + static_cast<std::uint32_t>(i * cols + j), b = a + 1;
      std::uint32_t c = a + static_cast<std::uint32_t>(cols), d = c + 1;
      // Skip the faces that collapse at a pole.
      if (profile[i].radius > 0) tris.insert(tris.end(), {a, b, c});
      if (profile[i + 1].radius > 0) tris.insert(tris.end(), {b, d, c});
    }
}

// A mesh that is the profile revolved and nothing else.
std::shared_ptr<Mesh> Revolved(const std::vector<ProfilePoint>& profile, int segments, const char* name) {
  auto m = std::make_shared<Mesh>();
  Revolve(*m, profile, segments);
  Finish(*m, name);
  return m;
}

// A flat disc at height y facing up (or down), its own vertices.
void Cap(Mesh& m, float radius, float y, bool up, int segments) {
  // The rim follows the centre vertex and repeats its first point at the end, so the triangle loop
  // needs no wrap-around.
  auto centre = static_cast<std::uint32_t>(m.vertices.size());
  Vec3 n = up ? Vectors::Up : Vectors::Down;
  m.vertices.emplace_back(0, y, 0);
  m.normals.push_back(n);
  m.uv.emplace_back(0.5f, 0.5f);
  for (int j = 0; j <= segments; ++j) {
    Vec2 cs = RingColumn(j, segments);
    float c = cs.x, s = cs.y;
    m.vertices.emplace_back(radius * c, y, radius * s);
    m.normals.push_back(n);
    m.uv.emplace_back(0.5f + 0.5f * c, 0.5f + 0.5f * s);
  }
  auto& tris = m.subMeshes[0];
  for (int j = 0; j < segments; ++j) {
    std::uint32_t p = centre + 1 + static_cast<std::uint32_t>(j), q = p + 1;
    // Rim points run counter-clockwise seen from above, so the upward face takes the later one
    // first to come out clockwise.
    if (up)
      tris.insert(tris.end(), {centre, q, p});
    else
      tris.insert(tris.end(), {centre, p, q});
  }
}

// Positive when b lies counter-clockwise of a; the size is twice the area of the triangle they
// span.
float Cross2(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for a counter-clockwise outline: (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross2(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so a vertex touching an
// ear's border blocks that ear.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

}  // namespace

// Repeatedly cuts off a convex corner whose triangle holds no other vertex. A square 0, 1, 2, 3
// loses corner 0 as triangle 3, 0, 1, and the closing fan adds 1, 2, 3. Fewer than three points
// give an empty list. A clockwise outline must be reversed first, or its convex corners are taken
// for reflex ones.
std::vector<std::uint32_t> Triangulate(const std::vector<Vec2>& p) {
  std::vector<std::uint32_t> idx(p.size()), out;
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<std::uint32_t>(i);
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      std::uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      if (Cross2(p[b] - p[a], p[c] - p[b]) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (std::uint32_t k : idx)
        if (k != a && k != b && k != c && InTriangle(p[k], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      // The erase shifts the later corners down, so the scan starts afresh after each cut.
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // a self-touching outline: fan the rest rather than loop forever
  }
  // Emits the last three corners of an ordinary outline, or whatever is left when no ear was
  // found.
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

// Faces share no vertices, 24 in total, so the three normals meeting at a corner stay separate and
// the edges hard.
std::shared_ptr<Mesh> Box(const Vec3& size) {
  auto m = std::make_shared<Mesh>();
  Vec3 h = size * 0.5f;
  // Each face: its normal and the up direction of its texture.
  const Vec3 faces[6][2] = {{{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                            {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
  auto& tris = m->subMeshes[0];
  for (auto& f : faces) {
    Vec3 n = f[0], up = f[1];
    // Right as seen by a viewer looking at the face (along -n).
    Vec3 right = glm::cross(up, -n);
    auto base = static_cast<std::uint32_t>(m->vertices.size());
    for (int k = 0; k < 4; ++k) {
      float u = static_cast<float>(k & 1), v = static_cast<float>(k >> 1);  // v = 1 on the top row
      // The sum is a corner of a cube reaching from -1 to 1, stretched per axis by h. For size (2,
      // 4, 6), corner 3 of the +z face is (-1, 1, 1) * (1, 2, 3) = (-1, 2, 3).
      m->vertices.push_back((n + right * (u * 2 - 1) + up * (v * 2 - 1)) * h);
      m->normals.push_back(n);
      m->uv.emplace_back(u, v);
    }
    // Corners: 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right; clockwise from the front.
    tris.insert(tris.end(), {base + 2, base + 3, base + 0, base + 3, base + 1, base + 0});
  }
  Finish(*m, "Box");
  return m;
}

// Rings run from the top pole to the bottom one; the defaults give 17 * 25 = 425 vertices. Counts
// too low to enclose a volume are raised.
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / rings * Mathf::PI;
    // The sine of a rounded pi is not exactly zero; forcing it gathers the last ring on the axis,
    // where Revolve skips the collapsed faces.
    float s = i == rings ? 0.0f : std::sin(t);
    profile.push_back({radius * s, radius * std::cos(t), {s, std::cos(t)}, 1 - static_cast<float>(i) / rings});
  }
  return Revolved(profile, segments, "Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  float h = height / 2;
  // Two points are enough for the straight wall: one band of quads with horizontal normals.
  Revolve(*m, {{radius, h, {1, 0}, 1}, {radius, -h, {1, 0}, 0}}, segments);
  Cap(*m, radius, h, true, segments);
  Cap(*m, radius, -h, false, segments);
  Finish(*m, "Cylinder");
  return m;
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  float h = height / 2;
  // The side drops by height while moving out by radius, so its perpendicular is (height, radius).
  // Radius 0.5 and height 1 give about (0.894, 0.447).
  Vec2 n = Normalized(Vec2(height, radius));
  // The apex is a ring of radius 0 with a vertex per column, so each side keeps its own normal
  // there.
  Revolve(*m, {{0, h, n, 1}, {radius, -h, n, 0}}, segments);
  Cap(*m, radius, -h, false, segments);
  Finish(*m, "Cone");
  return m;
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  // half is how far each hemisphere's centre lies from the origin. A height below 2 * radius makes
  // it 0, which leaves a sphere.
  float half = std::max(height / 2 - radius, 0.0f), total = 2 * half + 2 * radius;
  std::vector<ProfilePoint> profile;
  // v is the height above the bottom over the total: with radius 0.5 and height 2 the equators at
  // y = 0.5 and -0.5 get 0.75 and 0.25.
  auto add = [&](float t, float centreY) {
    float s = std::sin(t), c = std::cos(t);
    float y = centreY + radius * c;
    profile.push_back({radius * s, y, {s, c}, (y + half + radius) / total});
  };
  // The equator is listed once per hemisphere, and the band between the two copies is the straight
  // wall.
  for (int i = 0; i <= rings; ++i) add(static_cast<float>(i) / rings * Mathf::PI / 2, half);
  for (int i = 0; i <= rings; ++i) add(Mathf::PI / 2 + static_cast<float>(i) / rings * Mathf::PI / 2, -half);
  profile.front().radius = 0;
  profile.back().radius = 0;
  return Revolved(profile, segments, "Capsule");
}

// The profile closes on itself: its first and last points meet on top of the tube with v 1 and 0,
// a second seam that lets the texture run once round the tube.
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  std::vector<ProfilePoint> profile;
  // Round the tube clockwise in the (distance, height) plane: top, outside, bottom, inside.
  for (int i = 0; i <= sides; ++i) {
    float a = Mathf::PI / 2 - static_cast<float>(i) / sides * kTau;
    float c = std::cos(a), s = std::sin(a);
    profile.push_back({majorRadius + minorRadius * c, minorRadius * s, {c, s}, 1 - static_cast<float>(i) / sides});
  }
  return Revolved(profile, segments, "Torus");
}

// Vertices go row by row along x, and neighbouring cells share them. The defaults make 121
// vertices and 200 triangles.
std::shared_ptr<Mesh> PlaneGrid(float width, float depth, int xSegments, int zSegments) {
  xSegments = std::max(xSegments, 1);
  zSegments = std::max(zSegments, 1);
  auto m = std::make_shared<Mesh>();
  for (int z = 0; z <= zSegments; ++z)
    for (int x = 0; x <= xSegments; ++x) {
      float u = static_cast<float>(x) / xSegments, v = static_cast<float>(z) / zSegments;
      m->vertices.emplace_back((u - 0.5f) * width, 0, (v - 0.5f) * depth);
      m->normals.push_back(Vectors::Up);
      m->uv.emplace_back(u, v);
    }
  auto& tris = m->subMeshes[0];
  auto cols = static_cast<std::uint32_t>(xSegments + 1);
  for (int z = 0; z < zSegments; ++z)
    for (int x = 0; x < xSegments; ++x) {
      std::uint32_t a = static_cast<std::uint32_t>(z) * cols + static_cast<std::uint32_t>(x);
      std::uint32_t b = a + 1, c = a + cols, d = c + 1;
      // Seen from above: c d on the far row, a b on the near one.
      tris.insert(tris.end(), {a, c, d, a, d, b});
    }
  Finish(*m, "Plane");
  return m;
}

std::shared_ptr<Mesh> Disc(float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  Cap(*m, radius, 0, true, std::max(segments, 3));
  Finish(*m, "Disc");
  return m;
}

// Outer and inner corners alternate counter-clockwise from an outer one at +z; five points give
// ten corners 36 degrees apart.
std::vector<Vec2> StarOutline(int points, float outerRadius, float innerRadius) {
  points = std::max(points, 2);
  std::vector<Vec2> out;
  for (int k = 0; k < points * 2; ++k) {
    float a = Mathf::PI / 2 + static_cast<float>(k) * Mathf::PI / points;
    float r = k % 2 == 0 ? outerRadius : innerRadius;
    out.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return out;
}

// Runs clockwise from the notch at the top over the right lobe to the tip. Extrude turns it round
// by itself, but a direct call to Triangulate needs it reversed.
std::vector<Vec2> HeartOutline(float size, int samples) {
  samples = std::max(samples, 8);
  std::vector<Vec2> out;
  for (int k = 0; k < samples; ++k) {
    float t = static_cast<float>(k) / samples * kTau;
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float z = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    // The curve spans 32 units across and -17..11.92 up; centre it, `size` wide.
    out.emplace_back(x / 32 * size, (z + 2.54f) / 32 * size);
  }
  return out;
}

// The radius peaks once per petal: with 6 petals every 60 degrees, falling to innerRadius halfway
// between. The absolute value lets odd petal counts close too, and the added quarter turn puts a
// petal at +z.
std::vector<Vec2> FlowerOutline(int petals, float outerRadius, float innerRadius, int samples) {
  petals = std::max(petals, 2);
  samples = std::max(samples, petals * 4);
  std::vector<Vec2> out;
  for (int k = 0; k < samples; ++k) {
    float a = static_cast<float>(k) / samples * kTau;
    float r = innerRadius + (outerRadius - innerRadius) * std::fabs(std::cos(a * petals / 2));
    out.emplace_back(r * std::cos(a + Mathf::PI / 2), r * std::sin(a + Mathf::PI / 2));
  }
  return out;
}

std::vector<Vec2> DiamondOutline(float width, float height) {
  return {{0, -height / 2}, {width / 2, 0}, {0, height / 2}, {-width / 2, 0}};
}

// Fewer than three points give a named mesh without geometry. Caps and walls have separate
// vertices, so the rims stay hard.
std::shared_ptr<Mesh> Extrude(const std::vector<Vec2>& outlineIn, float depth) {
  auto m = std::make_shared<Mesh>();
  m->name = "Extrusion";
  if (outlineIn.size() < 3) return m;
  std::vector<Vec2> outline = outlineIn;
  // The cap winding and the outward edge normals below both depend on a counter-clockwise outline.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  size_t n = outline.size();
  Vec2 mn = outline[0], mx = outline[0];
  for (auto& p : outline) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  // The floor avoids a division by zero in capUV when the outline has no extent along one axis.
  Vec2 span = glm::max(mx - mn, Vec2(1e-6f));
  auto capUV = [&](const Vec2& p) { return (p - mn) / span; };
  auto tri = Triangulate(outline);
  auto& tris = m->subMeshes[0];
  // Caps: bottom faces down (counter-clockwise from above), top faces up.
  for (int top = 0; top < 2; ++top) {
    auto base = static_cast<std::uint32_t>(m->vertices.size());
    for (auto& p : outline) {
      m->vertices.emplace_back(p.x, top ? depth : 0.0f, p.y);
      m->normals.push_back(top ? Vectors::Up : Vectors::Down);
      m->uv.push_back(capUV(p));
    }
    // The indices count from the outline's first point, so base moves them to this cap; swapping
    // the last two turns the top face upward.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
      if (top)
        tris.insert(tris.end(), {base + tri[i], base + tri[i + 2], base + tri[i + 1]});
      else
        tris.insert(tris.end(), {base + tri[i], base + tri[i + 1], base + tri[i + 2]});
    }
  }
  // Sides: four vertices per edge; corners gentler than the limit share an averaged normal.
  std::vector<Vec3> edgeN(n);
  float perimeter = 0;
  // along[i] is the outline's length before edge i, so u grows evenly with distance. A unit square
  // gives 0, 1, 2, 3, 4 and u steps of 0.25.
  std::vector<float> along(n + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    Vec2 e = outline[(i + 1) % n] - outline[i];
    // Going counter-clockwise the outside is on the right: edge (1, 0) gets the normal (0, 0, -1).
    edgeN[i] = Normalized(Vec3(e.y, 0, -e.x));
    perimeter += glm::length(e);
    along[i + 1] = perimeter;
  }
  const float cosLimit = std::cos(40 * Mathf::Deg2Rad);
  auto cornerNormal = [&](size_t corner, size_t edge) {
    size_t other = edge == corner ? (corner + n - 1) % n : (corner + 1) % n;  // the corner's other edge
    return glm::dot(edgeN[edge], edgeN[other]) >= cosLimit ? Normalized(edgeN[edge] + edgeN[other]) : edgeN[edge];
  };
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    auto base = static_cast<std::uint32_t>(m->vertices.size());
    float u0 = along[i] / perimeter, u1 = along[i + 1] / perimeter;
    Vec3 ni = cornerNormal(i, i), nj = cornerNormal(j, i);
    m->vertices.insert(m->vertices.end(), {Vec3(outline[i].x, depth, outline[i].y), Vec3(outline[j].x, depth, outline[j].y),
                                           Vec3(outline[i].x, 0, outline[i].y), Vec3(outline[j].x, 0, outline[j].y)});
    m->normals.insert(m->normals.end(), {ni, nj, ni, nj});
    m->uv.insert(m->uv.end(), {Vec2(u0, 1), Vec2(u1, 1), Vec2(u0, 0), Vec2(u1, 0)});
    tris.insert(tris.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
  Finish(*m, "Extrusion");
  return m;
}

}  // namespace engine::Shapes
