#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A unit square in the XZ plane facing up, split along a diagonal.
Mesh Square() {
  Mesh m;
  m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

}  // namespace

TEST(Mesh, NormalsOfAKnownShape) {
  Mesh sq = Square();
  sq.RecalculateNormals();
  ASSERT_EQ(sq.normals.size(), 4u);
  for (auto& n : sq.normals) ExpectNear(n, Vectors::Up);

  // A box recalculated from its own triangles keeps its axis-aligned face normals.
  auto box = Shapes::Box(Vec3(2, 1, 3));
  auto expected = box->normals;
  box->RecalculateNormals();
  for (size_t i = 0; i < expected.size(); ++i) ExpectNear(box->normals[i], expected[i]);

  // A unit sphere's normals point away from its centre.
  auto sphere = Shapes::Sphere(1, 16, 12);
  sphere->RecalculateNormals(180);
  for (size_t i = 0; i < sphere->vertices.size(); ++i)
    EXPECT_GT(glm::dot(sphere->normals[i], Normalized(sphere->vertices[i])), 0.97f) << "vertex " << i;
}

// Normals put off until read: settling gives what recalculating at once gives, the version moves
// when they are put off and not again when they are worked out, and a copy or clone reads them
// settled.
TEST(Mesh, NormalsPutOffUntilReadMatchThoseWorkedOutAtOnce) {
  auto now = Shapes::Sphere(1, 12, 8);
  for (auto& v : now->vertices) v.y *= 0.5f;
  Mesh later = *now;
  now->RecalculateNormals();
  const auto before = later.version();
  later.RecalculateNormalsLater();
  EXPECT_TRUE(later.normalsPending());
  EXPECT_NE(later.version(), before);
  EXPECT_TRUE(Mesh(later).normalsPending());
  auto clone = later.Clone();
  EXPECT_FALSE(clone->normalsPending());
  const auto put = later.version();
  later.SettleNormals();
  EXPECT_FALSE(later.normalsPending());
  EXPECT_EQ(later.version(), put);
  ASSERT_EQ(later.normals.size(), now->normals.size());
  for (size_t i = 0; i < now->normals.size(); ++i) {
    EXPECT_EQ(later.normals[i], now->normals[i]) << "vertex " << i;
    EXPECT_EQ(clone->normals[i], now->normals[i]) << "vertex " << i;
  }
  // Worked out at once, or the arrays cleared, nothing is left pending.
  later.RecalculateNormalsLater();
  later.RecalculateNormals(60);
  EXPECT_FALSE(later.normalsPending());
  later.RecalculateNormalsLater();
  later.Clear();
  EXPECT_FALSE(later.normalsPending());
}

TEST(Mesh, SmoothingAngleMergesSeamsButKeepsCreases) {
  // The cylinder's side repeats its seam column (vertices 0 and 12 of the top row); the caps
  // meet the side at 90 degrees.
  auto cyl = Shapes::Cylinder(0.5f, 1, 12);
  cyl->RecalculateNormals();
  EXPECT_LT(glm::dot(cyl->normals[0], cyl->normals[12]), 0.99f) << "shared indices alone leave the seam";
  cyl->RecalculateNormals(60);
  ExpectNear(cyl->normals[0], cyl->normals[12]);
  for (size_t i = 0; i < cyl->vertices.size(); ++i) {
    Vec3 v = cyl->vertices[i], n = cyl->normals[i];
    bool onCap = std::fabs(std::fabs(n.y) - 1) < 1e-4f;
    if (onCap)
      EXPECT_NEAR(n.y, v.y > 0 ? 1.0f : -1.0f, 1e-4f) << "vertex " << i;
    else
      EXPECT_GT(glm::dot(n, Normalized(Vec3(v.x, 0, v.z))), 0.99f) << "vertex " << i;
  }
}

TEST(Mesh, BoundsAndTheirTransform) {
  Mesh m = Square();
  m.vertices.push_back({0.5f, 2, -1});
  m.RecalculateBounds();
  ExpectNear(m.bounds.min(), {0, 0, -1});
  ExpectNear(m.bounds.max(), {1, 2, 1});

  Mat4 t = TRS({10, 0, 0}, Euler(0, 90, 0), Vec3(2));
  Bounds w = TransformBounds(t, m.bounds);
  // Turned a quarter about y: x extent comes from z and the reverse, doubled by the scale.
  ExpectNear(w.extents, {2, 2, 1});
  EXPECT_TRUE(w.Contains(Vec3(t * Vec4(0.5f, 2, -1, 1))));
  m.Clear();
  m.RecalculateBounds();
  ExpectNear(m.bounds.size(), Vec3(0));
}

TEST(Mesh, VersionsNeverRepeatAcrossCopies) {
  Mesh a = Square();
  Mesh b = a;
  b.MarkChanged();
  EXPECT_NE(a.version(), b.version());
  auto c = a.Clone();
  EXPECT_NE(c->version(), a.version());
  EXPECT_NE(c->version(), b.version());
  std::uint64_t before = a.version();
  a.SetVertices({{1, 1, 1}});
  EXPECT_GT(a.version(), before);
}

TEST(Mesh, BlendShapeWeights) {
  Mesh m = Square();
  std::vector<Vec3> up(4, Vec3(0, 2, 0));
  ASSERT_TRUE(m.AddBlendShape("Raise", up));
  std::vector<Vec3> side(4, Vec3(1, 0, 0));
  ASSERT_TRUE(m.AddBlendShape("Shift", side));
  EXPECT_EQ(m.GetBlendShapeIndex("Shift"), 1);
  EXPECT_EQ(m.GetBlendShapeIndex("Missing"), -1);

  struct Case {
    std::vector<float> weights;
    Vec3 offset;
  };
  const Case cases[] = {
      {{}, {0, 0, 0}}, {{50}, {0, 1, 0}}, {{100, 100}, {1, 2, 0}}, {{25, -100}, {-1, 0.5f, 0}}, {{0, 30, 7}, {0.3f, 0, 0}}};
  for (const Case& c : cases) {
    std::vector<Vec3> out;
    ApplyBlendShapes(m, c.weights, out);
    for (size_t i = 0; i < out.size(); ++i) ExpectNear(out[i], m.vertices[i] + c.offset);
  }
}

TEST(Mesh, BlendShapeOfTheWrongLengthIsRefusedAndSkipped) {
  LogCapture log;
  Mesh m = Square();
  EXPECT_FALSE(m.AddBlendShape("Short", std::vector<Vec3>(3, Vec3(1))));
  EXPECT_EQ(m.blendShapeCount(), 0);
  EXPECT_EQ(log.Errors(), 1);
  // A shape edited afterwards to a wrong length is skipped, not read past its end.
  ASSERT_TRUE(m.AddBlendShape("Ok", std::vector<Vec3>(4, Vec3(1))));
  m.blendShapes[0].deltaVertices.pop_back();
  std::vector<Vec3> out;
  ApplyBlendShapes(m, {100}, out);
  ExpectNear(out[2], m.vertices[2]);
}

TEST(Mesh, InvalidIndicesDoNotBreakRecalculation) {
  Mesh m = Square();
  m.subMeshes[0].insert(m.subMeshes[0].end(), {0, 1, 99});
  m.RecalculateNormals();
  m.RecalculateNormals(45);
  m.uv.assign(4, Vec2(0));
  m.RecalculateTangents();
  ExpectNear(m.normals[0], Vectors::Up);
}

class MeshComponents : public ::testing::Test {
 protected:
  Engine eng;
};

TEST_F(MeshComponents, FilterCopiesASharedMeshOnceOnRequest) {
  auto shared = Shapes::Box();
  auto* go = GameObject::Create("a");
  auto* f = go->AddComponent<MeshFilter>(shared);
  auto* g = GameObject::Create("b")->AddComponent<MeshFilter>(shared);
  EXPECT_EQ(f->sharedMesh(), shared);
  auto own = f->mesh();
  EXPECT_NE(own, shared);
  EXPECT_EQ(f->mesh(), own) << "the copy is made once";
  own->vertices[0] = Vec3(9);
  EXPECT_NE(shared->vertices[0], Vec3(9));
  EXPECT_EQ(g->sharedMesh(), shared);
  // A mesh set as the object's own is not copied again.
  auto mine = std::make_shared<Mesh>();
  g->SetMesh(mine);
  EXPECT_EQ(g->mesh(), mine);
}

TEST_F(MeshComponents, RendererMaterialInstancesVersusShared) {
  auto shared = std::make_shared<Material>("Lit");
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(shared);
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(shared);
  auto inst = a->material();
  EXPECT_NE(inst, shared);
  EXPECT_EQ(a->material(), inst);
  EXPECT_EQ(a->sharedMaterial(), inst) << "the instance replaces the shared one on this renderer";
  inst->SetColor(Colors::Red);
  EXPECT_EQ(shared->color(), Colors::White);
  EXPECT_EQ(b->sharedMaterial(), shared);
  // A material handed back is kept as it is.
  auto mat = b->material();
  mat->SetFloat("_Height", 2);
  b->SetMaterial(mat);
  EXPECT_EQ(b->material(), mat);
  // Several materials: copies for each slot.
  b->SetSharedMaterials({shared, shared});
  auto all = b->materials();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(all[0], all[1]);
  EXPECT_NE(all[0], shared);
  // A renderer without materials hands out a new one rather than nothing.
  auto* c = GameObject::Create("c")->AddComponent<MeshRenderer>();
  EXPECT_NE(c->material(), nullptr);
}

TEST_F(MeshComponents, WorldBoundsFollowTheTransform) {
  auto* go = GameObject::Create("a");
  go->AddComponent<MeshFilter>(Shapes::Box(Vec3(1, 2, 1)));
  auto* r = go->AddComponent<MeshRenderer>();
  go->transform()->SetPosition({3, 0, 0});
  go->transform()->SetLocalScale(Vec3(2));
  ExpectNear(r->bounds().center, {3, 0, 0});
  ExpectNear(r->bounds().extents, {1, 2, 1});
}

// The renderer remembers its filter; a filter added later or put in place of a destroyed one
// must still be the one drawn.
TEST_F(MeshComponents, RendererDrawsWhicheverFilterTheObjectHasNow) {
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<MeshRenderer>();
  EXPECT_EQ(r->MeshToDraw(), nullptr);
  auto small = Shapes::Box(Vec3(1)), large = Shapes::Box(Vec3(4));
  go->AddComponent<MeshFilter>(small);
  EXPECT_EQ(r->MeshToDraw(), small.get()) << "a filter added after the renderer";
  Destroy(go->GetComponent<MeshFilter>());
  eng.Step();
  EXPECT_EQ(r->MeshToDraw(), nullptr);
  go->AddComponent<MeshFilter>(large);
  EXPECT_EQ(r->MeshToDraw(), large.get());
  ExpectNear(r->bounds().extents, {2, 2, 2});
}

TEST_F(MeshComponents, SkinnedRendererBakesWeightsAndBones) {
  auto mesh = std::make_shared<Mesh>(Square());
  ASSERT_TRUE(mesh->AddBlendShape("Raise", std::vector<Vec3>(4, Vec3(0, 1, 0))));
  auto* go = GameObject::Create("skin");
  auto* smr = go->AddComponent<SkinnedMeshRenderer>(mesh);
  smr->SetBlendShapeWeight(0, 40);
  smr->SetBlendShapeWeight(5, 100);  // no such shape: ignored
  EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(0), 40);
  EXPECT_FLOAT_EQ(smr->GetBlendShapeWeight(5), 0);
  Mesh baked;
  smr->BakeMesh(baked);
  ExpectNear(baked.vertices[1], {0, 0.4f, 1});
  EXPECT_EQ(baked.blendShapeCount(), 0);

  // Two bones: vertices 0 and 1 follow bone 0, 2 and 3 follow bone 1, which moves up by 1.
  smr->SetBlendShapeWeight(0, 0);
  auto* b0 = GameObject::Create("b0", go->transform());
  auto* b1 = GameObject::Create("b1", go->transform());
  mesh->bindposes = {Mat4(1), Mat4(1)};
  mesh->boneWeights.resize(4);
  for (int i = 0; i < 4; ++i) mesh->boneWeights[static_cast<size_t>(i)].boneIndex[0] = i < 2 ? 0 : 1;
  smr->bones = {b0->transform(), b1->transform()};
  b1->transform()->SetLocalPosition({0, 1, 0});
  go->transform()->SetPosition({5, 0, 0});  // the renderer's own placement does not move the baked mesh
  smr->BakeMesh(baked);
  ExpectNear(baked.vertices[0], {0, 0, 0});
  ExpectNear(baked.vertices[2], {1, 1, 1});
  // A destroyed bone leaves its vertices where they are.
  Destroy(b1);
  eng.Step();
  smr->BakeMesh(baked);
  ExpectNear(baked.vertices[2], {1, 0, 1});
}
