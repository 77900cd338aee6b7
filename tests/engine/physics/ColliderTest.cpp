// Collider geometry: world bounds, closest points, scale, convexity switched at run time, and
// meshes with bad data.
#include "PhysicsTestKit.h"

namespace engine {
namespace {

using testkit::GridMesh;

class ColliderTest : public testkit::PhysicsTest {};

void ExpectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// A trough along z: a V whose bottom edge is at y = 0 and whose rims are at y = 1, x = +-1.
std::shared_ptr<Mesh> Trough() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, 1, -2}, {0, 0, -2}, {1, 1, -2}, {-1, 1, 2}, {0, 0, 2}, {1, 1, 2}};
  mesh->SetTriangles({0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5});
  return mesh;
}

TEST_F(ColliderTest, WorldBounds) {
  GameObject* box = Box("Box", Vec3(1, 2, 3), Vec3(2, 1, 4));
  box->transform()->SetEulerAngles(Vec3(0, 90, 0));
  Bounds b = box->GetComponent<Collider>()->bounds();
  ExpectVec(b.center, Vec3(1, 2, 3));
  ExpectVec(b.extents, Vec3(2, 0.5f, 1));
  EXPECT_TRUE(b.Contains(Vec3(2.9f, 2, 3)));
  EXPECT_FALSE(b.Contains(Vec3(1, 2, 4.1f)));

  GameObject* ball = Ball("Ball", Vec3(0, 0, 0), 0.5f);
  ball->transform()->SetLocalScale(Vec3(1, 3, 1));
  ball->GetComponent<SphereCollider>()->SetCenter(Vec3(0, 1, 0));
  b = ball->GetComponent<Collider>()->bounds();
  ExpectVec(b.center, Vec3(0, 3, 0));  // the centre is scaled with the object
  ExpectVec(b.extents, Vec3(1.5f));

  GameObject* pill = GameObject::Create("Pill");
  auto* cap = pill->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.25f);
  cap->SetHeight(2);
  cap->SetDirection(0);
  b = cap->bounds();
  ExpectVec(b.min(), Vec3(-1, -0.25f, -0.25f));
  ExpectVec(b.max(), Vec3(1, 0.25f, 0.25f));
  LogCapture log;
  cap->SetDirection(3);
  EXPECT_EQ(cap->direction(), 0);
  EXPECT_EQ(log.Errors(), 1);

  GameObject* sheet = GameObject::Create("Sheet");
  sheet->transform()->SetPosition(Vec3(0, 1, 0));
  sheet->transform()->SetLocalScale(Vec3(2, 1, 0.5f));
  auto* mc = sheet->AddComponent<MeshCollider>();
  mc->SetSharedMesh(GridMesh(4, 2));
  b = mc->bounds();
  ExpectVec(b.min(), Vec3(-2, 1, -0.5f));
  ExpectVec(b.max(), Vec3(2, 1, 0.5f));
  EXPECT_EQ(mc->ClosestPointOnBounds(Vec3(5, 5, 0)), Vec3(2, 1, 0));
}

TEST_F(ColliderTest, ClosestPoints) {
  Collider* box = Box("Box", Vec3(0, 0, 0), Vec3(2))->GetComponent<Collider>();
  box->transform()->SetEulerAngles(Vec3(0, 45, 0));
  Collider* ball = Ball("Ball", Vec3(5, 0, 0), 1)->GetComponent<Collider>();
  GameObject* pillGo = GameObject::Create("Pill");
  pillGo->transform()->SetPosition(Vec3(0, 0, 5));
  auto* pill = pillGo->AddComponent<CapsuleCollider>();  // y from 4.5 ... -0.5 around z = 5
  GameObject* cubeGo = GameObject::Create("Cube");
  cubeGo->transform()->SetPosition(Vec3(-5, 0, 0));
  auto cube = std::make_shared<Mesh>();
  for (int i = 0; i < 8; ++i) cube->vertices.push_back(Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * 0.5f);
  auto* hull = cubeGo->AddComponent<MeshCollider>();
  hull->SetSharedMesh(cube);
  hull->SetConvex(true);
  GameObject* troughGo = GameObject::Create("Trough");
  troughGo->transform()->SetPosition(Vec3(0, 0, -6));
  auto* trough = troughGo->AddComponent<MeshCollider>();
  trough->SetSharedMesh(Trough());

  struct Case {
    const char* name;
    Collider* c;
    Vec3 from, want;
  };
  const float r2 = 1.41421356f;
  const Case cases[] = {
      {"box corner, turned", box, {3, 0, 0}, {r2, 0, 0}},
      {"box face", box, {0, 3, 0}, {0, 1, 0}},
      {"inside the box", box, {0.2f, 0.3f, 0.1f}, {0.2f, 0.3f, 0.1f}},
      {"sphere", ball, {5, 3, 0}, {5, 1, 0}},
      {"inside the sphere", ball, {5.5f, 0, 0}, {5.5f, 0, 0}},
      {"capsule side", pill, {2, 0.2f, 5}, {0.5f, 0.2f, 5}},
      {"capsule end", pill, {0, 4, 5}, {0, 1, 5}},
      {"convex mesh", hull, {-5, 4, 0}, {-5, 0.5f, 0}},
      {"inside the convex mesh", hull, {-5.1f, 0.1f, 0}, {-5.1f, 0.1f, 0}},
      {"concave mesh, above the bottom edge", trough, {0, 0.5f, -6}, {0.25f, 0.25f, -6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 got = c.c->ClosestPoint(c.from);
    // The closest point of the trough from straight above its edge is on either slope.
    if (c.c == trough) got.x = std::fabs(got.x);
    ExpectVec(got, c.want, 2e-3f);
  }
}

TEST_F(ColliderTest, ScalingAnObjectScalesItsCollider) {
  GameObject* box = Box("Box", Vec3(0, 0, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  box->transform()->SetLocalScale(Vec3(1, 4, 1));
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
  // A mesh scaled at run time (a puddle growing) keeps its triangles and scales in place.
  GameObject* puddle = GameObject::Create("Puddle");
  puddle->transform()->SetPosition(Vec3(0, 0, 10));
  auto* pmc = puddle->AddComponent<MeshCollider>();
  pmc->SetSharedMesh(GridMesh(4, 1));  // 1 across
  EXPECT_FALSE(Physics::Raycast(Vec3(1.2f, 5, 10), Vec3(0, -1, 0), hit));
  for (int i = 1; i <= 4; ++i) {
    puddle->transform()->SetLocalScale(Vec3(1.0f + i, 1, 1.0f + i));
    bool reaches = Physics::Raycast(Vec3(1.2f, 5, 10), Vec3(0, -1, 0), hit);
    EXPECT_EQ(reaches, 1.0f + i > 2.4f) << "scale " << 1 + i;
    if (reaches) {
      EXPECT_EQ(hit.collider, pmc);
      EXPECT_GE(hit.triangleIndex, 0);
    }
  }
  Bounds pb = pmc->bounds();
  EXPECT_NEAR(pb.extents.x, 2.5f, 1e-4f);
  // Scaling a parent scales its children's colliders too.
  GameObject* holder = GameObject::Create("Holder");
  GameObject* child = Ball("Child", Vec3(5, 0, 0), 0.5f);
  child->transform()->SetParent(holder->transform());
  holder->transform()->SetLocalScale(Vec3(2));
  ASSERT_TRUE(Physics::Raycast(Vec3(10, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

TEST_F(ColliderTest, ConvexSwitchedAtRunTime) {
  GameObject* go = GameObject::Create("Trough");
  auto* mc = go->AddComponent<MeshCollider>();
  mc->SetSharedMesh(Trough());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);  // down into the V
  EXPECT_GE(hit.triangleIndex, 0);
  mc->SetConvex(true);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 1, 0.02f);  // the hull's top
  EXPECT_EQ(hit.triangleIndex, -1);
  // A ball rests on the hull's top, and falls into the V once it is concave again.
  GameObject* ball = Ball("Ball", Vec3(0, 2, 0), 0.2f, true);
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, 1.2f, 0.03f);
  mc->SetConvex(false);
  Steps(60);
  EXPECT_LT(ball->transform()->position().y, 0.6f);
}

TEST_F(ColliderTest, BadMeshesAreReportedAndLeftSafe) {
  LogCapture log;
  auto mesh = GridMesh(2, 2);
  mesh->subMeshes[0].insert(mesh->subMeshes[0].begin(), {0, 1, 999});  // a triangle past the vertices
  GameObject* go = GameObject::Create("Sheet");
  auto* mc = go->AddComponent<MeshCollider>();
  mc->SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0.3f, 5, 0.6f), Vec3(0, -1, 0), hit));
  EXPECT_EQ(log.Count("refer to vertices the mesh does not have"), 1);
  // Triangle indices still name the mesh's own triangles (the bad one is number 0).
  std::vector<std::uint32_t> tris = mesh->triangles();
  ASSERT_GE(hit.triangleIndex, 1);
  for (int k = 0; k < 3; ++k) EXPECT_LT(tris[size_t(hit.triangleIndex) * 3 + size_t(k)], mesh->vertices.size());

  // Not-a-number vertices: the collider is left out, with an error, and nothing breaks.
  log.Clear();
  auto broken = GridMesh(2, 2);
  broken->vertices[3].y = NAN;
  mc->SetSharedMesh(broken);
  EXPECT_FALSE(Physics::Raycast(Vec3(0.3f, 5, 0.6f), Vec3(0, -1, 0), hit));
  EXPECT_EQ(log.Errors(), 1);
  // No mesh, or an empty one: nothing to hit.
  mc->SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast(Vec3(0.3f, 5, 0.6f), Vec3(0, -1, 0), hit));
  auto empty = std::make_shared<Mesh>();
  mc->SetSharedMesh(empty);
  EXPECT_FALSE(Physics::Raycast(Vec3(0.3f, 5, 0.6f), Vec3(0, -1, 0), hit));
  Steps(2);
  // An empty mesh filled later is picked up once its version changes.
  auto grid = GridMesh(2, 2);
  empty->vertices = grid->vertices;
  empty->SetTriangles(grid->triangles());
  EXPECT_TRUE(Physics::Raycast(Vec3(0.3f, 5, 0.6f), Vec3(0, -1, 0), hit));
  EXPECT_EQ(log.Errors(), 1);
}

}  // namespace
}  // namespace engine
