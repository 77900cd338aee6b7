/*
 * Builds each generated shape and checks its mesh data triangle by triangle: array lengths,
 * bounds, winding against the normals, and UV range. A table pairs every shape with its expected
 * size, and one loop applies the same checks to all of them. A second test covers outlines given
 * in either direction and outlines with too few points.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Shapes.h"

using namespace engine;

namespace {

struct ShapeCase {
  std::string name;
  // Called inside the test loop, so a failure while building is reported under the shape's name.
  std::function<std::shared_ptr<Mesh>()> make;
  Vec3 size;     // expected bounds size
  bool convex;   // normals point away from the bounds' centre
};

const std::vector<ShapeCase>& Cases() {
  // Sizes are worked out from the arguments. The torus spans 2 * (0.5 + 0.1) = 1.2, and the
  // five-pointed star 2 * 0.5 * sin 72° = 0.951 by 0.5 + 0.5 * cos 36° = 0.905.
  static const std::vector<ShapeCase> cases = {
      {"Box", [] { return Shapes::Box({1, 2, 3}); }, {1, 2, 3}, true},
      {"Sphere", [] { return Shapes::Sphere(0.5f); }, {1, 1, 1}, true},
      {"Cylinder", [] { return Shapes::Cylinder(0.5f, 2); }, {1, 2, 1}, true},
      {"Cone", [] { return Shapes::Cone(0.5f, 1); }, {1, 1, 1}, true},
      {"Capsule", [] { return Shapes::Capsule(0.25f, 1); }, {0.5f, 1, 0.5f}, true},
      {"Torus", [] { return Shapes::Torus(0.5f, 0.1f); }, {1.2f, 0.2f, 1.2f}, false},
      {"Plane", [] { return Shapes::PlaneGrid(2, 3, 4, 6); }, {2, 0, 3}, false},
      {"Disc", [] { return Shapes::Disc(0.5f); }, {1, 0, 1}, false},
      {"Star", [] { return Shapes::Extrude(Shapes::StarOutline(5, 0.5f, 0.2f), 0.1f); }, {0.951f, 0.1f, 0.905f}, false},
      {"Heart", [] { return Shapes::Extrude(Shapes::HeartOutline(1), 0.2f); }, {1, 0.2f, 0.904f}, false},
      {"Flower", [] { return Shapes::Extrude(Shapes::FlowerOutline(6, 0.5f, 0.3f), 0.2f); }, {0.896f, 0.2f, 1}, false},
      {"Diamond", [] { return Shapes::Extrude(Shapes::DiamondOutline(0.6f, 1), 0.2f); }, {0.6f, 0.2f, 1}, true},
  };
  return cases;
}

}  // namespace

TEST(Shapes, WindingNormalsUVsAndBounds) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    size_t n = m->vertices.size();
    ASSERT_GT(n, 0u);
    EXPECT_EQ(m->normals.size(), n);
    EXPECT_EQ(m->uv.size(), n);
    EXPECT_EQ(m->tangents.size(), n);
    Vec3 size = m->bounds.size();
    EXPECT_NEAR(size.x, c.size.x, 0.02f);
    EXPECT_NEAR(size.y, c.size.y, 0.02f);
    EXPECT_NEAR(size.z, c.size.z, 0.02f);
    int faces = 0;
    for (size_t i = 0; i + 2 < m->subMeshes[0].size(); i += 3) {
      std::uint32_t a = m->subMeshes[0][i], b = m->subMeshes[0][i + 1], d = m->subMeshes[0][i + 2];
      // Must stop the test, because the indices are used to read the arrays right below.
      ASSERT_LT(std::max({a, b, d}), n);
      Vec3 face = glm::cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
      // A triangle without area has no direction to compare. It is not counted either, so the
      // check on faces fails if nothing but such triangles is left.
      if (glm::length(face) < 1e-9f) continue;
      ++faces;
      // Clockwise seen from the side the normals point to.
      Vec3 avg = m->normals[a] + m->normals[b] + m->normals[d];
      EXPECT_GT(glm::dot(Normalized(face), Normalized(avg)), 0.3f) << "triangle " << i / 3;
      // Not valid for every shape: the inner side of a torus faces its centre, and a flat plane
      // lies level with its centre, which gives 0 rather than a positive value.
      if (c.convex) {
        Vec3 centre = (m->vertices[a] + m->vertices[b] + m->vertices[d]) / 3.0f;
        EXPECT_GT(glm::dot(face, centre - m->bounds.center), 0) << "triangle " << i / 3 << " faces inward";
      }
    }
    EXPECT_GT(faces, 0);
    for (auto& uv : m->uv) {
      EXPECT_GE(uv.x, -1e-5f);
      EXPECT_LE(uv.x, 1 + 1e-5f);
      EXPECT_GE(uv.y, -1e-5f);
      EXPECT_LE(uv.y, 1 + 1e-5f);
    }
  }
}

TEST(Shapes, ExtrusionAcceptsEitherWindingAndConcaveOutlines) {
  auto outline = Shapes::StarOutline(5, 0.5f, 0.2f);
  auto reversed = outline;
  std::reverse(reversed.begin(), reversed.end());
  auto a = Shapes::Extrude(outline, 0.1f), b = Shapes::Extrude(reversed, 0.1f);
  EXPECT_EQ(a->vertexCount(), b->vertexCount());
  // The caps of a 10-point star: 8 triangles each; its sides: 2 per edge.
  EXPECT_EQ(a->triangles().size() / 3, 8u * 2 + 10u * 2);
  // Top-cap normals point up, bottom-cap ones down, side ones level.
  for (size_t i = 0; i < a->normals.size(); ++i) {
    Vec3 n = a->normals[i];
    // Side normals are level and skipped here. The extrusion is 0.1 deep, so a height of 0.05
    // separates the caps; a mesh centred on y = 0 would fail, its top cap being at 0.05 and not
    // above it.
    if (std::fabs(n.y) > 0.5f) {
      EXPECT_NEAR(n.y, a->vertices[i].y > 0.05f ? 1.0f : -1.0f, 1e-5f);
    }
  }
  // Too few points give an empty mesh instead of garbage.
  EXPECT_EQ(Shapes::Extrude({{0, 0}, {1, 0}}, 1)->vertexCount(), 0);
}
