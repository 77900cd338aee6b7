// The tools' procedural meshes: the pairs a morpher blends must share their vertices' order, and
// every mesh must face outward.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/tools/ToolMeshes.h"
#include "engine/render/Shapes.h"

namespace {

using namespace engine;
namespace T = content::tools;

// Clockwise seen from the side the normals point to.
int FacesAgainstNormals(const Mesh& m) {
  int wrong = 0;
  // Testing i + 2 keeps the three reads inside the index list even if its length isn't a multiple
  // of three.
  for (size_t i = 0; i + 2 < m.subMeshes[0].size(); i += 3) {
    std::uint32_t a = m.subMeshes[0][i], b = m.subMeshes[0][i + 1], c = m.subMeshes[0][i + 2];
    // The order of the cross product fixes which winding counts as outward: a at the origin, b at
    // +z and c at +x give +y, a face pointing up.
    Vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // A triangle squeezed to a line or a point has no direction to compare, so it's counted
    // neither way.
    if (glm::length(face) < 1e-9f) continue;
    // The limit is a cosine: 0.3 allows the face to lean about 72 degrees from the sum of its
    // corner normals, which leaves room for smooth shading on curved shapes.
    if (glm::dot(Normalized(face), Normalized(m.normals[a] + m.normals[b] + m.normals[c])) < 0.3f) ++wrong;
  }
  return wrong;
}

TEST(ToolMeshes, MeshesFaceOutwardWithAllTheirArrays) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size;
  };
  // Expected sizes follow from the arguments: a mound of radius 0.5 is 1 across, and the square
  // wall is 0.5 plus 0.025 on either side, 0.55.
  const Case cases[] = {
      {"mound", [] { return T::FlatteningMound(0.5f, 0.3f).mound; }, {1, 0.3f, 1}},
      {"flat", [] { return T::FlatteningMound(0.5f, 0.3f, 0.8f, 0.03f).flat; }, {1.6f, 0.03f, 1.6f}},
      {"dome", [] { return T::Dome(0.3f, 0.34f); }, {0.6f, 0.34f, 0.6f}},
      {"heap", [] { return T::SmashedHeap(0.4f, 0.1f); }, {0.8f, 0.0f, 0.8f}},
      {"poop wall", [] { return T::OutlineWall(T::PoopOutline(1), 0.05f, 0.3f); }, {0, 0.3f, 0}},
      {"square wall", [] { return T::OutlineWall(T::SquareOutline(0.5f), 0.025f, 0.3f); }, {0.55f, 0.3f, 0.55f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    ASSERT_GT(m->vertexCount(), 0);
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    // Indices are checked with a fatal assert because FacesAgainstNormals uses them to read the
    // arrays unchecked.
    for (std::uint32_t i : m->triangles()) ASSERT_LT(i, static_cast<std::uint32_t>(m->vertexCount()));
    EXPECT_EQ(FacesAgainstNormals(*m), 0);
    Vec3 size = m->bounds.size();
    // A zero expectation means "whatever the shape makes it".
    if (c.size.x > 0) {
      EXPECT_NEAR(size.x, c.size.x, 0.03f);
    }
    if (c.size.y > 0) {
      EXPECT_NEAR(size.y, c.size.y, 0.03f);
    }
    if (c.size.z > 0) {
      EXPECT_NEAR(size.z, c.size.z, 0.03f);
    }
  }
}

// A morpher blends vertex i of one mesh with vertex i of the other, so counts, triangles and uv
// must be identical. The flat radius of 1.0 over the mound's 0.5 gives the factor 2 checked for
// each vertex.
TEST(ToolMeshes, MoundPairSharesVertexOrderAndFlattens) {
  auto pair = T::FlatteningMound(0.5f, 0.4f, 1.0f, 0.02f, 6, 12);
  ASSERT_EQ(pair.mound->vertexCount(), 1 + 6 * 12);
  ASSERT_EQ(pair.mound->vertexCount(), pair.flat->vertexCount());
  EXPECT_EQ(pair.mound->triangles(), pair.flat->triangles());
  EXPECT_EQ(pair.mound->uv, pair.flat->uv);
  for (int i = 0; i < pair.mound->vertexCount(); ++i) {
    Vec3 a = pair.mound->vertices[static_cast<size_t>(i)], b = pair.flat->vertices[static_cast<size_t>(i)];
    // Same direction from the axis, twice as far out, no higher than the flat height.
    EXPECT_NEAR(b.x, a.x * 2, 1e-4f);
    EXPECT_NEAR(b.z, a.z * 2, 1e-4f);
    EXPECT_LE(b.y, 0.02f + 1e-5f);
  }
  EXPECT_NEAR(pair.mound->bounds.max().y, 0.4f, 1e-4f);
}

TEST(ToolMeshes, FlattenStepsKeepTheVerticesAndGrowFlatterAndWider) {
  auto base = T::Dome(0.3f, 0.4f);
  auto steps = T::FlattenSteps(*base, 3, 0.75f, 0.6f);
  ASSERT_EQ(steps.size(), 3u);
  // Both values are replaced after each step, so every step is compared with the one before it and
  // not just with the base.
  float height = base->bounds.size().y, width = base->bounds.size().x;
  for (const auto& s : steps) {
    ASSERT_EQ(s->vertexCount(), base->vertexCount());
    EXPECT_EQ(s->triangles(), base->triangles());
    EXPECT_LT(s->bounds.size().y, height);
    EXPECT_GT(s->bounds.size().x, width);
    // It still stands where the base stands.
    EXPECT_NEAR(s->bounds.min().y, base->bounds.min().y, 1e-5f);
    height = s->bounds.size().y;
    width = s->bounds.size().x;
  }
  // Flattening by 0.75 leaves a quarter of the height, so a dome 0.4 high ends near 0.1.
  EXPECT_NEAR(steps.back()->bounds.size().y, base->bounds.size().y * 0.25f, 1e-3f);
  // A mesh without vertices yields no steps at all, so callers must expect an empty list.
  EXPECT_TRUE(T::FlattenSteps(Mesh(), 2).empty());
}

}  // namespace
