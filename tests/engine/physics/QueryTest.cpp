// Ray, sphere and box casts and overlap tests against boxes, spheres and a mesh.
#include <cmath>

#include "PhysicsTestKit.h"

namespace engine {
namespace {

using testkit::GridMesh;

class QueryTest : public testkit::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Box("Crate", Vec3(0, 0.5f, 0));                     // top at y = 1, bottom at 0
    Ball("Ball", Vec3(3, 1, 0), 0.5f);                   // x from 2.5 to 3.5
    GameObject* hidden = Box("Hidden", Vec3(6, 0.5f, 0));  // layer 8
    hidden->layer = 8;
    Box("Zone", Vec3(0, 0.5f, -4), Vec3(2))->GetComponent<BoxCollider>()->SetTrigger(true);  // top at 1.5
    sheet = GameObject::Create("Sheet");
    sheet->transform()->SetPosition(Vec3(0, 0, 5));
    mesh = GridMesh(10, 4);  // x -2..2, z 3..7 in the world, flat at y = 0
    sheet->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  }
  GameObject* sheet = nullptr;
  std::shared_ptr<Mesh> mesh;
};

enum class Cast { Ray, Sphere, Box };

struct CastCase {
  const char* name;
  Cast cast;
  Vec3 origin, direction;
  Vec3 size;  // sphere: x is the radius; box: half extents
  Vec3 euler;  // box orientation
  float maxDistance;
  int mask;
  QueryTriggerInteraction triggers;
  const char* expect;  // name of the object hit, "" for a miss
  float distance;
  Vec3 normal;
};

constexpr float kInf = Physics::Infinity;
constexpr auto kUse = QueryTriggerInteraction::UseGlobal;
const Vec3 kDown(0, -1, 0), kUp(0, 1, 0);
const Vec3 kBoxHalf(0.5f, 0.1f, 0.5f);

const CastCase kCases[] = {
    {"ray down onto the crate", Cast::Ray, {0, 5, 0}, kDown, {}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 4, kUp},
    {"ray stopping short", Cast::Ray, {0, 5, 0}, kDown, {}, {}, 3.9f, Physics::DefaultRaycastLayers, kUse, "", 0, {}},
    {"ray into empty space", Cast::Ray, {0, 5, 20}, kDown, {}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "", 0, {}},
    {"ray sideways at the ball", Cast::Ray, {10, 1, 0}, {-1, 0, 0}, {}, {}, kInf, 1 << 0, kUse, "Ball", 6.5f, {1, 0, 0}},
    {"ray up under the crate", Cast::Ray, {0, -5, 0}, kUp, {}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 5, kDown},
    {"ray sees layer 8", Cast::Ray, {6, 5, 0}, kDown, {}, {}, kInf, 1 << 8, kUse, "Hidden", 4, kUp},
    {"ray masked off layer 8", Cast::Ray, {6, 5, 0}, kDown, {}, {}, kInf, ~(1 << 8), kUse, "", 0, {}},
    {"ray hits a trigger", Cast::Ray, {0, 5, -4}, kDown, {}, {}, kInf, Physics::AllLayers, kUse, "Zone", 3.5f, kUp},
    {"ray ignores the trigger", Cast::Ray, {0, 5, -4}, kDown, {}, {}, kInf, Physics::AllLayers, QueryTriggerInteraction::Ignore, "", 0, {}},
    {"ray onto the mesh", Cast::Ray, {0.1f, 5, 5.1f}, kDown, {}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Sheet", 5, kUp},
    {"ray under the mesh", Cast::Ray, {0.1f, -5, 5.1f}, kUp, {}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Sheet", 5, kDown},
    {"sphere down onto the crate", Cast::Sphere, {0, 5, 0}, kDown, {0.5f, 0, 0}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 3.5f, kUp},
    {"sphere up under the crate", Cast::Sphere, {0, -5, 0}, kUp, {0.5f, 0, 0}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 4.5f, kDown},
    {"sphere sideways at the ball", Cast::Sphere, {10, 1, 0}, {-1, 0, 0}, {0.25f, 0, 0}, {}, kInf, 1 << 0, kUse, "Ball", 6.25f, {1, 0, 0}},
    {"small sphere onto the mesh", Cast::Sphere, {0.3f, 2, 4.2f}, kDown, {0.05f, 0, 0}, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Sheet", 1.95f, kUp},
    {"sphere too short", Cast::Sphere, {0, 5, 0}, kDown, {0.5f, 0, 0}, {}, 3.4f, Physics::DefaultRaycastLayers, kUse, "", 0, {}},
    {"box down onto the crate", Cast::Box, {0, 5, 0}, kDown, kBoxHalf, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 3.9f, kUp},
    {"box turned about y", Cast::Box, {0, 5, 0}, kDown, kBoxHalf, {0, 45, 0}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 3.9f, kUp},
    {"box tilted about z", Cast::Box, {0, 5, 0}, kDown, kBoxHalf, {0, 0, 45}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 5 - 1 - 0.6f * 0.70710678f, kUp},
    {"box up under the crate", Cast::Box, {0, -5, 0}, kUp, kBoxHalf, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Crate", 4.9f, kDown},
    {"box down onto the mesh", Cast::Box, {0, 5, 5}, kDown, kBoxHalf, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Sheet", 4.9f, kUp},
    {"box up under the mesh", Cast::Box, {0.5f, -3, 5.5f}, kUp, kBoxHalf, {}, kInf, Physics::DefaultRaycastLayers, kUse, "Sheet", 2.9f, kDown},
    {"box past everything", Cast::Box, {0, 5, 12}, kDown, kBoxHalf, {}, kInf, Physics::DefaultRaycastLayers, kUse, "", 0, {}},
};

TEST_F(QueryTest, CastTable) {
  for (const CastCase& c : kCases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool found = false;
    switch (c.cast) {
      case Cast::Ray: found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers); break;
      case Cast::Sphere:
        found = Physics::SphereCast(c.origin, c.size.x, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        break;
      case Cast::Box:
        found = Physics::BoxCast(c.origin, c.size, c.direction, hit, Euler(c.euler), c.maxDistance, c.mask, c.triggers);
        break;
    }
    if (std::string(c.expect).empty()) {
      EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.collider->gameObject()->name.str() : "?");
      continue;
    }
    ASSERT_TRUE(found);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject()->name, c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f);
    // The hit point lies on the surface: the collider's closest point to it is itself.
    if (c.expect != std::string("Sheet")) {
      EXPECT_LT(Distance(hit.collider->ClosestPoint(hit.point), hit.point), 0.02f);
    }
    EXPECT_EQ(hit.triangleIndex == -1, c.expect != std::string("Sheet"));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
  }
}

TEST_F(QueryTest, CastsDoNotReportWhatTheyStartInside) {
  RaycastHit hit;
  // From inside the crate upwards: nothing above it.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 0.5f, 0), kUp, hit));
  EXPECT_FALSE(Physics::SphereCast(Vec3(0, 0.5f, 0), 0.2f, kUp, hit));
  EXPECT_FALSE(Physics::BoxCast(Vec3(0, 0.5f, 0), Vec3(0.2f), kUp, hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 0.5f, 0), kDown, hit, 0.4f));
  // What lies beyond the collider it starts in is found.
  Box("Lid", Vec3(0, 3, 0), Vec3(2, 0.2f, 2));
  ASSERT_TRUE(Physics::SphereCast(Vec3(0, 0.5f, 0), 0.2f, kUp, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Lid");
  EXPECT_NEAR(hit.distance, 2.9f - 0.5f - 0.2f, 0.02f);
  ASSERT_TRUE(Physics::BoxCast(Vec3(0, 0.5f, 0), Vec3(0.2f), kUp, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Lid");
  // A zero direction or a non-positive distance finds nothing rather than something.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0), hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), kDown, hit, 0.0f));
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(NAN, -1, 0), hit));
}

TEST_F(QueryTest, RaycastAllGivesEachColliderOnceNearestFirst) {
  std::vector<RaycastHit> hits = Physics::RaycastAll(Ray(Vec3(10, 0.9f, 0), Vec3(-1, 0, 0)));
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Hidden", "Ball", "Crate"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);

  // Over the mesh the ray crosses many triangles but reports the sheet once.
  hits = Physics::RaycastAll(Vec3(-3, 0, 3.5f), Vec3(1, 0, 0.01f), 10);
  int sheets = 0;
  for (auto& h : hits) sheets += h.collider->gameObject() == sheet;
  EXPECT_LE(sheets, 1);
  EXPECT_TRUE(Physics::RaycastAll(Vec3(0, 5, 20), kDown).empty());
}

// The triangle a ray hits holds the hit point, and is the index into the mesh's triangles.
TEST_F(QueryTest, MeshHitsNameTheirTriangle) {
  const Vec3 probes[] = {{0.1f, 0, 5.1f}, {0.35f, 0, 5.35f}, {-1.9f, 0, 3.05f}, {1.7f, 0, 6.9f}};
  std::vector<std::uint32_t> tris = mesh->triangles();
  for (const Vec3& p : probes) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(p + Vec3(0, 3, 0), kDown, hit));
    ASSERT_GE(hit.triangleIndex, 0);
    ASSERT_LT(size_t(hit.triangleIndex) * 3 + 2, tris.size());
    Vec3 a = mesh->vertices[tris[size_t(hit.triangleIndex) * 3]] + Vec3(0, 0, 5);
    Vec3 b = mesh->vertices[tris[size_t(hit.triangleIndex) * 3 + 1]] + Vec3(0, 0, 5);
    Vec3 c = mesh->vertices[tris[size_t(hit.triangleIndex) * 3 + 2]] + Vec3(0, 0, 5);
    // Barycentric test in the xz plane.
    auto cross = [](Vec3 u, Vec3 v) { return u.x * v.z - u.z * v.x; };
    float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    bool inside = (d1 >= -1e-5f && d2 >= -1e-5f && d3 >= -1e-5f) || (d1 <= 1e-5f && d2 <= 1e-5f && d3 <= 1e-5f);
    EXPECT_TRUE(inside) << "triangle " << hit.triangleIndex << " does not hold the hit at " << p.x << "," << p.z;
  }
}

TEST_F(QueryTest, HitsFollowADeformedMesh) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0.1f, 5, 5.1f), kDown, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  ASSERT_TRUE(Physics::BoxCast(Vec3(0, 5, 5), kBoxHalf, kDown, hit));
  EXPECT_NEAR(hit.distance, 4.9f, 0.02f);

  // Raise the middle of the sheet into a bump 1 high; same triangles, so the collider refits.
  for (Vec3& v : mesh->vertices) v.y = std::max(0.0f, 1 - glm::length(Vec2(v.x, v.z)));
  mesh->MarkChanged();
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 5), kDown, hit));
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);
  EXPECT_GT(hit.normal.y, 0.5f);
  ASSERT_TRUE(Physics::BoxCast(Vec3(0, 5, 5), kBoxHalf, kDown, hit));
  EXPECT_NEAR(hit.distance, 3.9f, 0.02f);
  EXPECT_EQ(hit.collider->gameObject(), sheet);
  // Off the bump the sheet is still flat.
  ASSERT_TRUE(Physics::Raycast(Vec3(1.8f, 5, 6.8f), kDown, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);

  // Vertices edited without a version bump count once the mesh is handed over again.
  for (Vec3& v : mesh->vertices) v.y = 0.5f;
  ASSERT_TRUE(Physics::Raycast(Vec3(1.8f, 5, 6.8f), kDown, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  sheet->GetComponent<MeshCollider>()->SetSharedMesh(mesh);
  ASSERT_TRUE(Physics::Raycast(Vec3(1.8f, 5, 6.8f), kDown, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  for (Vec3& v : mesh->vertices) v.y = 0;
  mesh->MarkChanged();

  // Fewer triangles: a rebuild, and the ray over the removed half now misses.
  std::vector<std::uint32_t> tris = mesh->triangles();
  tris.resize(tris.size() / 2);  // rows with z < 5 in the world
  mesh->SetTriangles(tris);
  EXPECT_FALSE(Physics::Raycast(Vec3(1.8f, 5, 6.8f), kDown, hit));
  EXPECT_TRUE(Physics::Raycast(Vec3(1.8f, 5, 3.2f), kDown, hit));

  // Moving the mesh's object moves the hits too, without a physics step.
  sheet->transform()->SetPosition(Vec3(0, 2, 5));
  ASSERT_TRUE(Physics::Raycast(Vec3(1.8f, 5, 3.2f), kDown, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
}

// A ray reads a mesh's tree without searching it: right after a reshape, the first query a
// ray, it meets the surface where it is now. A level ray is the one that shows it, since a
// plumb one passes every height; the sheet alone and the sheet inside a kinematic body.
TEST_F(QueryTest, ALevelRayMeetsASurfaceJustRaised) {
  GameObject* tray = GameObject::Create("Tray");
  tray->transform()->SetPosition(Vec3(0, 0, -10));
  tray->AddComponent<Rigidbody>()->SetKinematic(true);
  Box("Rim", Vec3(0, 0.5f, -13), Vec3(1), false, tray->transform());
  GameObject* inner = GameObject::Create("Inner sheet");
  inner->transform()->SetParent(tray->transform(), false);
  std::shared_ptr<Mesh> innerMesh = GridMesh(10, 4);
  inner->AddComponent<MeshCollider>()->SetSharedMesh(innerMesh);
  Steps(1);
  struct Case {
    GameObject* sheet;
    std::shared_ptr<Mesh> mesh;
    Vec3 centre;
  };
  for (const Case& c : {Case{sheet, mesh, Vec3(0, 0, 5)}, Case{inner, innerMesh, Vec3(0, 0, -10)}}) {
    RaycastHit hit;
    const Vec3 from = c.centre + Vec3(-5, 0.8f, 0);
    EXPECT_FALSE(Physics::Raycast(from, Vec3(1, 0, 0), hit, 10)) << c.sheet->name << " still flat";
    // A cone 1 high in the middle: 0.8 up, it is 0.4 across.
    for (Vec3& v : c.mesh->vertices) v.y = std::max(0.0f, 1 - glm::length(Vec2(v.x, v.z)));
    c.mesh->MarkChanged();
    ASSERT_TRUE(Physics::Raycast(from, Vec3(1, 0, 0), hit, 10)) << c.sheet->name;
    EXPECT_EQ(hit.collider->gameObject(), c.sheet);
    EXPECT_NEAR(hit.point.x, c.centre.x - 0.2f, 0.02f) << c.sheet->name;
  }
}

// A version bump that moved no vertex keeps the tree; a later edit of a single vertex, made
// after such bumps, is still seen by rays and box casts.
TEST_F(QueryTest, RefitSeesAnEditAfterBumpsThatMovedNothing) {
  RaycastHit hit;
  for (int i = 0; i < 3; ++i) {
    mesh->MarkChanged();
    ASSERT_TRUE(Physics::Raycast(Vec3(0.1f, 5, 5.1f), kDown, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  }
  // The vertex nearest the sheet's middle is edited alone.
  size_t peak = 0;
  for (size_t i = 1; i < mesh->vertices.size(); ++i)
    if (glm::length(Vec2(mesh->vertices[i].x, mesh->vertices[i].z)) <
        glm::length(Vec2(mesh->vertices[peak].x, mesh->vertices[peak].z)))
      peak = i;
  const Vec3 above = mesh->vertices[peak] + Vec3(0, 5, 5);
  // Up into a spike the flat tree does not hold, then back down to flat.
  for (float height : {2.0f, 0.0f}) {
    mesh->vertices[peak].y = height;
    mesh->MarkChanged();
    ASSERT_TRUE(Physics::Raycast(above, kDown, hit)) << height;
    EXPECT_NEAR(hit.point.y, height, 1e-3f);
    ASSERT_TRUE(Physics::BoxCast(above + Vec3(0, 2, 0), kBoxHalf, kDown, hit)) << height;
    EXPECT_NEAR(hit.distance, 7 - height - 0.1f, 0.02f);
  }
}

// A sheet refitted through many deformations answers casts and overlaps as a sheet built
// afresh from the same vertices does: a patch raised in the middle, one pushed out past the
// sheet's edge, one lifted far beyond the bounds the tree was quantized for, and back.
TEST_F(QueryTest, DeformedMeshAnswersAsOneBuiltAfresh) {
  constexpr int kFresh = 9;
  sheet->layer = 7;
  struct Move {
    const char* name;
    Vec2 centre;  // in the sheet's xz
    float reach;
    Vec3 shift;
  };
  const Move moves[] = {
      {"a patch in the middle", {0.2f, -0.1f}, 0.9f, {0, 0.4f, 0}},
      {"a patch pushed out past the edge", {2, 0.5f}, 0.8f, {0.6f, 0.1f, 0}},
      {"a patch lifted far above the bounds", {-1, 1}, 0.7f, {0, 6, 0}},
      {"a patch pushed down under the sheet", {1, -1.5f}, 0.6f, {0, -3, 0.2f}},
      {"everything back flat", {0, 0}, 100, {0, 0, 0}},
  };
  const std::vector<Vec3> flat = mesh->vertices;
  for (const Move& m : moves) {
    // Several small steps, each refitted before the next, as a spatula's strokes are.
    for (int step = 1; step <= 4; ++step) {
      for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec3& f = flat[i];
        if (glm::length(Vec2(f.x, f.z) - m.centre) <= m.reach)
          mesh->vertices[i] = m.reach > 50 ? f : f + m.shift * (float(step) / 4);
      }
      mesh->MarkChanged();
      ASSERT_FALSE(Physics::OverlapBox(Vec3(0, 0, 5), Vec3(3, 8, 3), QuatIdentity, 1 << 7).empty()) << m.name;
    }
    // The same vertices and triangles in a mesh of its own, so its tree is built new.
    GameObject* twin = GameObject::Create("Twin");
    twin->layer = kFresh;
    twin->transform()->SetPosition(sheet->transform()->position());
    auto copy = std::make_shared<Mesh>();
    copy->vertices = mesh->vertices;
    copy->SetTriangles(mesh->triangles());
    twin->AddComponent<MeshCollider>()->SetSharedMesh(copy);
    for (float x = -2.6f; x <= 2.6f; x += 0.37f)
      for (float z = 2.4f; z <= 7.6f; z += 0.41f) {
        const std::string at = std::string(m.name) + " at " + std::to_string(x) + "," + std::to_string(z);
        for (const Vec3& dir : {kDown, kUp}) {
          const Vec3 from(x, dir.y < 0 ? 10.0f : -10.0f, z);
          RaycastHit a, b;
          const bool hitA = Physics::Raycast(from, dir, a, kInf, 1 << 7);
          ASSERT_EQ(hitA, Physics::Raycast(from, dir, b, kInf, 1 << kFresh)) << "ray, " << at;
          if (hitA) {
            EXPECT_NEAR(a.distance, b.distance, 1e-4f) << "ray, " << at;
            EXPECT_NEAR(glm::dot(a.normal, b.normal), 1, 1e-3f) << "ray, " << at;
          }
          const bool boxA = Physics::BoxCast(from, Vec3(0.2f, 0.05f, 0.15f), dir, a, QuatIdentity, kInf, 1 << 7);
          ASSERT_EQ(boxA, Physics::BoxCast(from, Vec3(0.2f, 0.05f, 0.15f), dir, b, QuatIdentity, kInf, 1 << kFresh))
              << "box, " << at;
          if (boxA) {
            // Sweeps stop within a few thousandths of the surface, whichever triangle they meet.
            EXPECT_NEAR(a.distance, b.distance, 5e-3f) << "box, " << at;
          }
        }
        for (float y : {-2.5f, -0.3f, 0.05f, 0.3f, 1.5f, 5.5f}) {
          const Vec3 c(x, y, z);
          EXPECT_EQ(Physics::OverlapBox(c, Vec3(0.12f), QuatIdentity, 1 << 7).size(),
                    Physics::OverlapBox(c, Vec3(0.12f), QuatIdentity, 1 << kFresh).size())
              << "overlap at height " << y << ", " << at;
        }
      }
    Destroy(twin);
    Steps(1);
  }
}

// A box swept onto a turned sheet meets it first under its uphill edge, and a sweep along the
// sheet's slope from below still finds the nearest triangle, wherever the sheet stands.
TEST_F(QueryTest, BoxCastsOntoATurnedMesh) {
  const float slope = std::tan(glm::radians(20.0f));
  sheet->transform()->SetLocalEulerAngles(Vec3(20, 0, 0));  // higher towards -z
  struct Turned {
    const char* name;
    Vec3 origin, direction;
    float distance;
  };
  const Turned cases[] = {
      {"down onto the middle", {0, 5, 5}, kDown, 5 - 0.1f - 0.5f * slope},
      {"down nearer the high side", {1, 5, 4}, kDown, 5 - 0.1f - 1.5f * slope},
      {"up from below", {-1, -5, 6}, kUp, 5 - 0.1f - 1.5f * slope},
  };
  for (const Turned& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast(c.origin, kBoxHalf, c.direction, hit)) << c.name;
    EXPECT_EQ(hit.collider->gameObject(), sheet) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 0.02f) << c.name;
    EXPECT_GT(-glm::dot(hit.normal, c.direction), 0.9f) << c.name;
  }
}

TEST_F(QueryTest, QueriesSeeTheSceneAsItIsNow) {
  RaycastHit hit;
  GameObject* lid = Box("Lid", Vec3(0, 3, 0));
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), kDown, hit));
  EXPECT_EQ(hit.collider->gameObject(), lid);
  lid->transform()->SetPosition(Vec3(0, 4, 0));
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), kDown, hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
  lid->GetComponent<BoxCollider>()->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), kDown, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Crate");
  lid->GetComponent<BoxCollider>()->SetEnabled(true);
  lid->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), kDown, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Crate");
  // A bigger crate reaches higher at once.
  GameObject::Find("Crate")->GetComponent<BoxCollider>()->SetSize(Vec3(1, 3, 1));
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), kDown, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
  // A layer changed at run time counts at once.
  GameObject::Find("Crate")->layer = 9;
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), kDown, hit, Physics::Infinity, 1 << 0));
}

TEST_F(QueryTest, CompoundBodyHitsNameTheChildCollider) {
  GameObject* tray = GameObject::Create("Tray");
  tray->transform()->SetPosition(Vec3(0, 0, -10));
  Rigidbody* rb = tray->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  GameObject* left = Box("Left", Vec3(-1, 0.5f, -10), Vec3(1), false, tray->transform());
  GameObject* right = Box("Right", Vec3(1, 0.5f, -10), Vec3(1), false, tray->transform());
  right->layer = 9;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, -10), kDown, hit));
  EXPECT_EQ(hit.collider->gameObject(), right);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(hit.transform(), tray->transform());
  ASSERT_TRUE(Physics::Raycast(Vec3(-1, 5, -10), kDown, hit));
  EXPECT_EQ(hit.collider->gameObject(), left);
  // The mask works per collider within the body.
  EXPECT_FALSE(Physics::Raycast(Vec3(1, 5, -10), kDown, hit, Physics::Infinity, 1 << 0));
  ASSERT_TRUE(Physics::SphereCast(Vec3(1, 5, -10), 0.3f, kDown, hit, Physics::Infinity, 1 << 9));
  EXPECT_EQ(hit.collider->gameObject(), right);
  ASSERT_TRUE(Physics::BoxCast(Vec3(-1, 5, -10), Vec3(0.2f), kDown, hit));
  EXPECT_EQ(hit.collider->gameObject(), left);
  auto found = Physics::OverlapSphere(Vec3(1, 0.5f, -10), 0.2f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject(), right);
  // Moving the body moves both children.
  tray->transform()->SetPosition(Vec3(0, 2, -10));
  ASSERT_TRUE(Physics::Raycast(Vec3(-1, 5, -10), kDown, hit));
  EXPECT_NEAR(hit.point.y, 3, 1e-3f);
}

TEST_F(QueryTest, Overlaps) {
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name);
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0.5f, 0), 0.1f)), V{"Crate"});  // fully inside
  // 1.0 from the crate's side and 1.03 from the ball's surface.
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(1.5f, 0.7f, 0), 1.2f)), (V{"Ball", "Crate"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(1.5f, 0.7f, 0), 0.9f)), V{});
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(1.5f, 0.7f, 0), 1.2f, 1 << 0, QueryTriggerInteraction::Ignore)),
            (V{"Ball", "Crate"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0, -4), 0.5f)), V{"Zone"});
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0, -4), 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
            V{});
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0, 0.05f, 5), 0.1f)), V{"Sheet"});
  EXPECT_EQ(names(Physics::OverlapSphere(Vec3(6, 0.5f, 0), 0.2f, ~(1 << 8))), V{});
  // A thin box beside the crate's corner reaches it only when turned towards it.
  Vec3 half(1, 0.1f, 0.05f);
  Vec3 at(1.2f, 0.5f, 1.2f);
  EXPECT_EQ(names(Physics::OverlapBox(at, half)), V{});
  Quat diagonal = FromToRotation(Vec3(1, 0, 0), glm::normalize(Vec3(1, 0, 1)));
  EXPECT_EQ(names(Physics::OverlapBox(at, half, diagonal)), V{"Crate"});
}

}  // namespace
}  // namespace engine
