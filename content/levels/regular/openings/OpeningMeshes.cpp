/*
 * Samples a surface into rings of vertices, joins neighbouring rings with quads and returns the
 * result as a mesh. EllipsoidSlice, Tube and TubeShell gather their geometry in a Builder, which
 * settles the winding from a direction hint, so their loops need not track vertex order. Tube and
 * TubeShell share one way of placing rings, so a shell's inner face follows the tube of the same
 * shape. Chip only computes an outline and leaves the solid to Shapes::Extrude.
 */
#include "content/levels/regular/openings/OpeningMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Shapes.h"

using namespace engine;

namespace content::openings {

namespace {

constexpr float kTau = 2 * Mathf::PI;

// Collects vertices and triangles; each triangle is wound to face the outward hint it is given.
class Builder {
 public:
  std::uint32_t Vertex(const Vec3& p, const Vec2& uv) {
    mesh_->vertices.push_back(p);
    mesh_->uv.push_back(uv);
    return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
  }
  // Only the sign of the dot product counts, so the hint needs no unit length, just the right
  // side. A triangle without area gives 0 and keeps its order.
  void Triangle(int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
    const auto& v = mesh_->vertices;
    // Front faces have cross(b - a, c - a) outward.
    if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
    // Sub-meshes appear on first use, so a shape without cut faces ends with sub-mesh 0 alone.
    if (static_cast<int>(mesh_->subMeshes.size()) <= subMesh) mesh_->subMeshes.resize(subMesh + 1);
    mesh_->subMeshes[subMesh].insert(mesh_->subMeshes[subMesh].end(), {a, b, c});
  }
  // a-b along one edge, c-d along the next, a-c across.
  void Quad(int subMesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Vec3& outward) {
    Triangle(subMesh, a, b, c, outward);
    Triangle(subMesh, b, d, c, outward);
  }
  const Vec3& At(std::uint32_t i) const { return mesh_->vertices[i]; }
  // Call last: normals, bounds and tangents are worked out from the geometry gathered so far.
  std::shared_ptr<Mesh> Finish(const char* name) {
    mesh_->name = name;
    mesh_->RecalculateNormals(60);
    mesh_->RecalculateBounds();
    mesh_->RecalculateTangents();
    return mesh_;
  }

 private:
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

struct Frame {
  Vec3 centre, x, n;
};

// The tangent is a central difference, cut to one side at the ends so that s stays in 0..1. As x
// is fixed, the line must keep to a y-z plane for its rings to stand square to it; one running
// along x would leave the cross product without a direction. For a line along +z, n is (0, -1, 0).
Frame FrameAt(const TubeShape& shape, float s) {
  constexpr float e = 1e-3f;
  Vec3 tangent = shape.centre(std::min(1.0f, s + e)) - shape.centre(std::max(0.0f, s - e));
  tangent = glm::length(tangent) > 0 ? glm::normalize(tangent) : Vec3(0, 1, 0);
  Vec3 x{1, 0, 0};
  Vec3 n = glm::normalize(glm::cross(x, tangent));
  return {shape.centre(s), x, n};
}

Vec3 RingPoint(const Frame& f, float radius, float angle) {
  return f.centre + radius * (std::cos(angle) * f.x + std::sin(angle) * f.n);
}

}  // namespace

std::shared_ptr<Mesh> EllipsoidSlice(float halfLength, float radius, float z0, float z1, int segments, int rings) {
  Builder b;
  auto radiusAt = [&](float z) {
    float q = z / halfLength;
    // Past the tips the clamp gives radius 0. With halfLength 2, radius 1 and z = 1, q is 0.5 and
    // the result about 0.87.
    return radius * std::sqrt(std::max(0.0f, 1 - q * q));
  };
  // The extra column repeats the first one's positions with u = 1, so the texture does not run
  // backwards across the seam.
  int cols = segments + 1;
  std::vector<std::uint32_t> grid;
  for (int i = 0; i <= rings; ++i) {
    float z = z0 + (z1 - z0) * i / rings;
    float r = radiusAt(z);
    for (int j = 0; j < cols; ++j) {
      float a = kTau * j / segments;
      grid.push_back(b.Vertex({r * std::cos(a), r * std::sin(a), z},
                              {static_cast<float>(j) / segments, (z + halfLength) / (2 * halfLength)}));
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      std::uint32_t a = grid[i * cols + j], c = grid[(i + 1) * cols + j];
      Vec3 mid = (b.At(a) + b.At(c)) * 0.5f;
      Vec3 out{mid.x, mid.y, 0};
      // Both ends of the edge lie on the axis here, so no radial direction is left.
      if (glm::length(out) < 1e-6f) out = Vec3(0, 0, mid.z);
      b.Quad(0, a, grid[i * cols + j + 1], c, grid[(i + 1) * cols + j + 1], out);
    }
  for (float z : {z0, z1}) {
    float r = radiusAt(z);
    // An end at a tip has closed to a point and needs no cap.
    if (r < 1e-4f) continue;
    Vec3 out{0, 0, z == z0 ? -1.0f : 1.0f};
    // The signs above assume z0 < z1; with z0 = 1 and z1 = -1 the first cap is the upper one and
    // must face +z.
    if (z0 > z1) out = -out;
    std::uint32_t centre = b.Vertex({0, 0, z}, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int j = 0; j <= segments; ++j) {
      float a = kTau * j / segments;
      rim.push_back(
          b.Vertex({r * std::cos(a), r * std::sin(a), z}, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
    }
    for (int j = 0; j < segments; ++j) b.Triangle(1, centre, rim[j], rim[j + 1], out);
  }
  return b.Finish("EllipsoidSlice");
}

// No end caps are made, so the body closes only where the radius falls to 0 at s = 0 and s = 1.
std::shared_ptr<Mesh> Tube(const TubeShape& shape) {
  Builder b;
  int cols = shape.segments + 1;
  std::vector<std::uint32_t> grid;
  std::vector<Vec3> centres;
  for (int i = 0; i <= shape.rings; ++i) {
    float s = static_cast<float>(i) / shape.rings;
    Frame f = FrameAt(shape, s);
    centres.push_back(f.centre);
    float r = shape.radius(s);
    for (int j = 0; j < cols; ++j) {
      float a = kTau * j / shape.segments;
      grid.push_back(b.Vertex(RingPoint(f, r, a), {static_cast<float>(j) / shape.segments, s}));
    }
  }
  for (int i = 0; i < shape.rings; ++i)
    for (int j = 0; j < shape.segments; ++j) {
      std::uint32_t a = grid[i * cols + j], c = grid[(i + 1) * cols + j];
      std::uint32_t bb = grid[i * cols + j + 1], d = grid[(i + 1) * cols + j + 1];
      Vec3 mid = (b.At(a) + b.At(bb) + b.At(c) + b.At(d)) * 0.25f;
      // Measured from this stretch of the centre line, so the hint follows the bend.
      Vec3 out = mid - (centres[i] + centres[i + 1]) * 0.5f;
      b.Quad(0, a, bb, c, d, out);
    }
  return b.Finish("Tube");
}

std::shared_ptr<Mesh> TubeShell(const TubeShape& shape, float angleFrom, float angleTo, float thickness) {
  Builder b;
  int cols = shape.segments + 1;
  std::vector<std::uint32_t> inner, outer;
  std::vector<Frame> frames;
  for (int i = 0; i <= shape.rings; ++i) {
    float s = static_cast<float>(i) / shape.rings;
    Frame f = FrameAt(shape, s);
    frames.push_back(f);
    float r = shape.radius(s);
    for (int j = 0; j < cols; ++j) {
      float u = static_cast<float>(j) / shape.segments;
      float a = angleFrom + (angleTo - angleFrom) * u;
      // Both lists grow in step, so one index finds matching points on the two faces.
      inner.push_back(b.Vertex(RingPoint(f, r, a), {u, s}));
      outer.push_back(b.Vertex(RingPoint(f, r + thickness, a), {u, s}));
    }
  }
  for (int i = 0; i < shape.rings; ++i) {
    Vec3 axis = (frames[i].centre + frames[i + 1].centre) * 0.5f;
    for (int j = 0; j < shape.segments; ++j) {
      int k = i * cols + j, l = (i + 1) * cols + j;
      Vec3 mid = (b.At(outer[k]) + b.At(outer[l + 1])) * 0.5f;
      b.Quad(0, outer[k], outer[k + 1], outer[l], outer[l + 1], mid - axis);
      b.Quad(0, inner[k], inner[k + 1], inner[l], inner[l + 1], axis - mid);
    }
    // The two long edges, facing away from the strip across the ring.
    for (int edge = 0; edge < 2; ++edge) {
      int j = edge ? shape.segments : 0;
      int k = i * cols + j, l = (i + 1) * cols + j;
      int inwardJ = edge ? j - 1 : j + 1;
      // The neighbouring column lies within the strip, so the step from it to the edge points out
      // of the shell.
      Vec3 away = b.At(outer[k]) - b.At(outer[i * cols + inwardJ]);
      b.Quad(0, inner[k], outer[k], inner[l], outer[l], away);
    }
  }
  return b.Finish("TubeShell");
}

std::shared_ptr<Mesh> Chip(float size, float cornerRadius, float thickness) {
  std::vector<Vec2> outline;
  constexpr int kArc = 6;
  for (int c = 0; c < 3; ++c) {
    float corner = kTau * c / 3 + Mathf::PI / 2;
    // With size 1 and cornerRadius 0.1 the arc's centre sits at 0.9, which puts the rounded tip at
    // exactly 1.
    Vec2 tip = (size - cornerRadius) * Vec2(std::cos(corner), std::sin(corner));
    for (int k = 0; k <= kArc; ++k) {
      // Each arc turns 120 degrees: the corner at 90 ends facing 150, where the one at 210 begins,
      // so the straight side between them meets both smoothly.
      float a = corner - Mathf::PI / 3 + (2 * Mathf::PI / 3) * k / kArc;
      outline.push_back(tip + cornerRadius * Vec2(std::cos(a), std::sin(a)));
    }
  }
  return Shapes::Extrude(outline, thickness);
}

}  // namespace content::openings
