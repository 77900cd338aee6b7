// Rigid bodies: gravity, forces, drag, constraints, kinematic motion, sleeping, determinism.
#include <cmath>
#include <functional>
#include <string>

#include "PhysicsTestKit.h"
#include "engine/core/AssetCaches.h"

namespace engine {
namespace {

using testkit::GridMesh;

class BodyTest : public testkit::PhysicsTest {
 public:
  using PhysicsTest::Ball;
  using PhysicsTest::Box;
  using PhysicsTest::Steps;
};

// Bullet integrates velocity then position, so after n steps of free fall from rest the body
// has dropped g * dt^2 * n (n + 1) / 2.
float FreeFallDrop(float g, int n) { return g * 0.02f * 0.02f * n * (n + 1) / 2; }

TEST_F(BodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
  Floor();
  GameObject* box = Box("Box", Vec3(0, 2, 0), Vec3(0.5f), true);
  Steps(10);
  EXPECT_NEAR(box->transform()->position().y, 2 - FreeFallDrop(9.81f, 10), 1e-4f);
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.2f, 1e-3f);
  Steps(140);
  EXPECT_NEAR(box->transform()->position().y, 0.25f, 0.01f);
  EXPECT_NEAR(box->transform()->position().x, 0, 1e-3f);
  EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(BodyTest, GravityMultipliesAndResets) {
  const Vec3 start = Physics::gravity();
  EXPECT_EQ(start, Vec3(0, -9.81f, 0));
  GameObject* a = Box("A", Vec3(0, 10, 0), Vec3(0.2f), true);
  GameObject* off = Box("NoGravity", Vec3(5, 10, 0), Vec3(0.2f), true);
  off->GetComponent<Rigidbody>()->SetUseGravity(false);

  Physics::SetGravity(Physics::gravity() * 2.0f);
  Physics::SetGravity(Physics::gravity() * 2.0f);  // compounds: four times
  EXPECT_EQ(Physics::gravity(), start * 4.0f);
  Steps(10);
  EXPECT_NEAR(a->transform()->position().y, 10 - FreeFallDrop(4 * 9.81f, 10), 1e-3f);
  EXPECT_EQ(off->transform()->position().y, 10);

  Physics::SetGravity(start);
  a->GetComponent<Rigidbody>()->SetVelocity(Vec3(0));
  a->transform()->SetPosition(Vec3(0, 10, 0));
  Steps(10);
  EXPECT_NEAR(a->transform()->position().y, 10 - FreeFallDrop(9.81f, 10), 1e-3f);

  // Bad input leaves gravity alone.
  LogCapture log;
  Physics::SetGravity(Vec3(0, NAN, 0));
  EXPECT_EQ(Physics::gravity(), start);
}

TEST_F(BodyTest, NothingMovesAtTimeScaleZero) {
  GameObject* box = Box("Box", Vec3(0, 5, 0), Vec3(0.5f), true);
  Time::SetTimeScale(0);
  eng().RunFrames(30);
  EXPECT_EQ(box->transform()->position().y, 5);
  Time::SetTimeScale(1);
  eng().RunFrames(30);
  EXPECT_LT(box->transform()->position().y, 5);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec3 force;
  int steps;
  Vec3 velocity;  // expected, for a body of mass 2 without gravity
};

TEST_F(BodyTest, ForceModes) {
  const ForceCase cases[] = {
      {"impulse", ForceMode::Impulse, {4, 0, 0}, 0, {2, 0, 0}},
      {"velocity change", ForceMode::VelocityChange, {0, 0, 3}, 0, {0, 0, 3}},
      {"force over one step", ForceMode::Force, {40, 0, 0}, 1, {0.4f, 0, 0}},
      {"acceleration over one step", ForceMode::Acceleration, {0, 10, 0}, 1, {0, 0.2f, 0}},
      {"a force lasts one step only", ForceMode::Force, {40, 0, 0}, 3, {0.4f, 0, 0}},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Box(c.name, Vec3(0, 50, 0), Vec3(0.5f), true);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetUseGravity(false);
    rb->AddForce(c.force, c.mode);
    Steps(c.steps);
    Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
    Destroy(go);
    Steps(1);
  }
}

TEST_F(BodyTest, TorquesSpinAndSpinIsCapped) {
  GameObject* go = Ball("Ball", Vec3(0, 50, 0), 0.5f, true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  // Solid sphere of mass 1, radius 0.5: I = 0.1, so an impulse of 0.1 gives 1 rad/s.
  rb->AddTorque(Vec3(0, 0.1f, 0), ForceMode::Impulse);
  EXPECT_NEAR(rb->angularVelocity().y, 1, 1e-3f);
  rb->AddTorque(Vec3(2, 0, 0), ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().x, 2, 1e-3f);
  // A huge impulse tumbles, it does not blur: capped at 7 rad/s by the next step.
  rb->AddTorque(Vec3(5000, 0, 0), ForceMode::Impulse);
  Steps(1);
  EXPECT_LE(glm::length(rb->angularVelocity()), 7.001f);
  EXPECT_GT(glm::length(rb->angularVelocity()), 6.9f);
}

TEST_F(BodyTest, DragSlowsByTheUsualLaw) {
  GameObject* go = Box("Box", Vec3(0, 50, 0), Vec3(0.5f), true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(1);
  rb->SetVelocity(Vec3(10, 0, 0));
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 10 / 1.02f, 1e-3f);
  // A drag of 10 (well beyond Bullet's own 0..1 damping) all but stops it in a second.
  rb->SetDrag(10);
  Steps(50);
  EXPECT_NEAR(rb->velocity().x, 10 / 1.02f / std::pow(1.2f, 50.0f), 1e-3f);
  EXPECT_GT(rb->velocity().x, 0);
}

TEST_F(BodyTest, FreezePositionYHoldsHeightButNotTheRest) {
  GameObject* go = Box("Piece", Vec3(0, 3, 0), Vec3(0.3f), true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetVelocity(Vec3(0, -4, 0));
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY);
  EXPECT_EQ(rb->velocity().y, 0);  // freezing an axis also stops the motion along it
  rb->AddForce(Vec3(1, 5, 0), ForceMode::VelocityChange);
  Steps(50);
  EXPECT_NEAR(go->transform()->position().y, 3, 1e-5f);
  EXPECT_NEAR(go->transform()->position().x, 1, 0.01f);  // one second at 1 unit/s
  // Clearing them all lets it fall.
  rb->SetConstraints(RigidbodyConstraints::None);
  Steps(10);
  EXPECT_LT(go->transform()->position().y, 2.9f);
}

TEST_F(BodyTest, FreezeRotationKeepsOrientation) {
  GameObject* go = Box("Piece", Vec3(0, 3, 0), Vec3(0.3f), true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  rb->AddTorque(Vec3(3, 2, 1), ForceMode::VelocityChange);
  Steps(20);
  EXPECT_NEAR(Angle(go->transform()->rotation(), QuatIdentity), 0, 1e-3f);
  EXPECT_LT(go->transform()->position().y, 3);  // still falls
}

TEST_F(BodyTest, KinematicBodiesFollowTheirTransformAndSwitchAtRunTime) {
  Floor();
  GameObject* go = Box("Piece", Vec3(0, 3, 0), Vec3(0.5f), true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  rb->SetVelocity(Vec3(5, 0, 0));  // ignored
  Steps(20);
  EXPECT_EQ(go->transform()->position(), Vec3(0, 3, 0));
  go->transform()->SetPosition(Vec3(1, 3, 0));
  Steps(1);
  EXPECT_EQ(go->transform()->position(), Vec3(1, 3, 0));
  EXPECT_NEAR(rb->velocity().x, 1 / 0.02f, 1e-2f);  // how it moved in that step
  rb->SetKinematic(false);
  Steps(10);
  EXPECT_LT(go->transform()->position().y, 3);
  EXPECT_NEAR(go->transform()->position().x, 1, 1e-4f);  // it starts from rest
  rb->SetKinematic(true);
  float y = go->transform()->position().y;
  Steps(10);
  EXPECT_EQ(go->transform()->position().y, y);
}

TEST_F(BodyTest, DynamicBodiesTeleportWhenTheGameMovesThem) {
  GameObject* go = Box("Piece", Vec3(0, 3, 0), Vec3(0.5f), true);
  Steps(5);
  go->transform()->SetPosition(Vec3(4, 10, 0));
  Steps(1);
  EXPECT_NEAR(go->transform()->position().x, 4, 1e-5f);
  EXPECT_LT(go->transform()->position().y, 10);
  EXPECT_GT(go->transform()->position().y, 9.9f);
}

TEST_F(BodyTest, MovePositionCarriesADynamicBody) {
  GameObject* platform = Box("Platform", Vec3(0, 0, 0), Vec3(4, 0.2f, 4), true);
  auto* rb = platform->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  GameObject* crate = Box("Crate", Vec3(0, 0.35f, 0), Vec3(0.5f), true);
  Steps(25);  // settle
  for (int i = 1; i <= 50; ++i) {
    rb->MovePosition(Vec3(0.02f * i, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(platform->transform()->position().x, 1, 1e-5f);
  EXPECT_NEAR(crate->transform()->position().x, 1, 0.1f);
  EXPECT_NEAR(crate->transform()->position().y, 0.35f, 0.02f);
  // Lifting it lifts the crate.
  for (int i = 1; i <= 25; ++i) {
    rb->MovePosition(Vec3(1, 0.02f * i, 0));
    Steps(1);
  }
  EXPECT_NEAR(crate->transform()->position().y, 0.85f, 0.03f);
  rb->MoveRotation(Euler(0, 30, 0));
  Steps(1);
  EXPECT_NEAR(Angle(platform->transform()->rotation(), Euler(0, 30, 0)), 0, 0.01f);
}

// A collider without a body that the game (or a tween, or an animation) moves still pushes.
TEST_F(BodyTest, StaticCollidersMovedByTheGamePush) {
  Floor();
  GameObject* ball = Ball("Ball", Vec3(0, 0.25f, 0), 0.25f, true);
  GameObject* wall = Box("Wall", Vec3(-1, 0.5f, 0), Vec3(0.2f, 1, 2));
  Steps(150);  // the ball falls asleep
  ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
  for (int i = 1; i <= 50; ++i) {
    wall->transform()->SetPosition(Vec3(-1 + 0.03f * i, 0.5f, 0));
    Steps(1);
  }
  // The wall's face ends at x = 0.6; the ball is in front of it.
  EXPECT_GT(ball->transform()->position().x, 0.8f);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
}

TEST_F(BodyTest, SleepsAtRestAndWakes) {
  Floor();
  GameObject* go = Box("Piece", Vec3(0, 0.25f, 0), Vec3(0.5f), true);
  auto* rb = go->GetComponent<Rigidbody>();
  Steps(200);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce(Vec3(0, 5, 0), ForceMode::VelocityChange);
  EXPECT_FALSE(rb->IsSleeping());
  Steps(5);
  EXPECT_GT(go->transform()->position().y, 0.3f);
  // Taking the floor away wakes what rests on it.
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  GameObject::Find("Floor")->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(10);
  EXPECT_LT(go->transform()->position().y, 0.2f);
}

// A surface deformed in one place wakes what lies on the part that moved, not what rests on the
// rest of it; handing the same, unmoved mesh over again wakes nothing.
TEST_F(BodyTest, AnEditedSurfaceWakesOnlyWhatLiesWhereItMoved) {
  auto mesh = GridMesh(16, 16);  // 1 m cells
  GameObject* ground = GameObject::Create("Ground");
  auto* collider = ground->AddComponent<MeshCollider>();
  collider->SetSharedMesh(mesh);
  auto* near = Box("Near", Vec3(-5.5f, 0.25f, 0.5f), Vec3(0.5f), true)->GetComponent<Rigidbody>();
  auto* edge = Box("Edge", Vec3(-2.7f, 0.25f, 0.5f), Vec3(0.5f), true)->GetComponent<Rigidbody>();
  auto* far = Box("Far", Vec3(5.5f, 0.25f, 0.5f), Vec3(0.5f), true)->GetComponent<Rigidbody>();
  Steps(150);
  for (Rigidbody* rb : {near, edge, far}) ASSERT_TRUE(rb->IsSleeping()) << rb->gameObject()->name;
  collider->SetSharedMesh(mesh);
  Steps(1);
  for (Rigidbody* rb : {near, edge, far}) EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject()->name;
  // The ground dips where x < -3: the edge box lies on a cell one of whose corners went down.
  for (Vec3& v : mesh->vertices)
    if (v.x < -3) v.y = -0.05f;
  mesh->MarkChanged();
  collider->SetSharedMesh(mesh);
  Steps(1);
  EXPECT_FALSE(near->IsSleeping());
  EXPECT_FALSE(edge->IsSleeping());
  EXPECT_TRUE(far->IsSleeping());
  EXPECT_NEAR(far->transform()->position().y, 0.25f, 0.01f);
}

// A body on a surface whose vertices moved under it ends on the new surface, lowered or raised,
// whether it was asleep or still settling; one resting where nothing moved stays as it was.
struct SurfaceEditCase {
  const char* name;
  float fromX, toX;  // the vertices in this range of x move...
  float dy;          // ...by this much
  int settle;        // steps before the edit: asleep by 150, awake but at rest at 20
  float restY;       // where the box (at x = -5.5) ends
  bool staysAsleep;
};

void PrintTo(const SurfaceEditCase& c, std::ostream* os) { *os << c.name; }

class SurfaceEditTest : public BodyTest, public ::testing::WithParamInterface<SurfaceEditCase> {};

TEST_P(SurfaceEditTest, TheBoxEndsOnTheSurfaceAsItIsNow) {
  const SurfaceEditCase& c = GetParam();
  auto mesh = GridMesh(16, 16);  // 1 m cells
  GameObject* ground = GameObject::Create("Ground");
  auto* collider = ground->AddComponent<MeshCollider>();
  collider->SetSharedMesh(mesh);
  auto* box = Box("Box", Vec3(-5.5f, 0.25f, 0.5f), Vec3(0.5f), true)->GetComponent<Rigidbody>();
  auto* log = box->gameObject()->AddComponent<testkit::ContactLog>();
  Steps(c.settle);
  ASSERT_EQ(box->IsSleeping(), c.settle >= 150);
  log->events.clear();
  for (Vec3& v : mesh->vertices)
    if (v.x > c.fromX && v.x < c.toX) v.y += c.dy;
  mesh->MarkChanged();
  collider->SetSharedMesh(mesh);
  Steps(40);
  EXPECT_NEAR(box->transform()->position().y, c.restY, 0.01f);
  EXPECT_NEAR(box->transform()->position().x, -5.5f, 0.01f);
  if (c.staysAsleep) {
    EXPECT_TRUE(box->IsSleeping());
  }
  // Where nothing moved under it, it never leaves the ground.
  if (c.restY == 0.25f) {
    EXPECT_EQ(log->Count("End:Ground"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BodyTest, SurfaceEditTest,
    ::testing::Values(SurfaceEditCase{"LoweredUnderIt", -9, -3, -0.05f, 150, 0.20f, false},
                      SurfaceEditCase{"RaisedUnderIt", -9, -3, 0.05f, 150, 0.30f, false},
                      SurfaceEditCase{"MovedElsewhere", 3, 9, -0.05f, 150, 0.25f, true},
                      SurfaceEditCase{"LoweredUnderItAwake", -9, -3, -0.05f, 20, 0.20f, false},
                      SurfaceEditCase{"RaisedUnderItAwake", -9, -3, 0.05f, 20, 0.30f, false},
                      SurfaceEditCase{"MovedElsewhereAwake", 3, 9, -0.05f, 20, 0.25f, false}),
    [](const ::testing::TestParamInfo<SurfaceEditCase>& i) { return std::string(i.param.name); });

// Small pieces under strong gravity and large boxes both land and rest at their size.
TEST_F(BodyTest, SizesFromAHundredthToTenBehave) {
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshCollider>()->SetSharedMesh(GridMesh(8, 40));
  Physics::SetGravity(Physics::gravity() * 10.0f);
  const float sizes[] = {0.05f, 0.1f, 1.0f, 10.0f};
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back(Box("Box", Vec3(-12 + 8 * i, 3 + sizes[i], 0), Vec3(sizes[i]), true));
  GameObject* pebble = Ball("Pebble", Vec3(3, 2, 5), 0.025f, true);
  Steps(150);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(sizes[i]);
    EXPECT_NEAR(boxes[i]->transform()->position().y, sizes[i] / 2, std::max(0.004f, sizes[i] * 0.04f));
  }
  EXPECT_NEAR(pebble->transform()->position().y, 0.025f, 0.004f);
}

TEST_F(BodyTest, ChildCollidersFormOneBody) {
  Floor();
  // A dumbbell: two balls under one body, the body's own object has no collider.
  GameObject* bell = GameObject::Create("Bell");
  bell->transform()->SetPosition(Vec3(0, 2, 0));
  auto* rb = bell->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::Create("End", bell->transform());
    end->transform()->SetLocalPosition(Vec3(x, 0, 0));
    end->AddComponent<SphereCollider>()->SetRadius(0.25f);
  }
  Steps(150);
  EXPECT_NEAR(bell->transform()->position().y, 0.25f, 0.01f);
  // It may roll about its bar, but both ends rest on the floor.
  for (Transform* end : bell->transform()->children()) EXPECT_NEAR(end->position().y, 0.25f, 0.01f);
  for (Collider* c : bell->GetComponentsInChildren<Collider>()) EXPECT_EQ(c->attachedRigidbody(), rb);
  // Removing the body leaves two static colliders where they are.
  Destroy(rb);
  Steps(2);
  EXPECT_EQ(bell->GetComponentInChildren<Collider>()->attachedRigidbody(), nullptr);
  Vec3 p = bell->transform()->position();
  Steps(20);
  EXPECT_EQ(bell->transform()->position(), p);
  // Adding one at run time makes it fall again.
  bell->transform()->SetPosition(Vec3(0, 3, 0));
  bell->AddComponent<Rigidbody>();
  Steps(10);
  EXPECT_LT(bell->transform()->position().y, 3);
}

TEST_F(BodyTest, CollidersFollowTheBodyTheyAreReparentedUnder) {
  Floor();
  GameObject* crate = Box("Crate", Vec3(0, 3, 0), Vec3(0.5f), true);
  crate->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* lid = Box("Lid", Vec3(2, 3, 0), Vec3(0.5f));  // static for now
  Steps(5);
  EXPECT_EQ(lid->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  lid->transform()->SetParent(crate->transform());
  EXPECT_EQ(lid->GetComponent<Collider>()->attachedRigidbody(), crate->GetComponent<Rigidbody>());
  crate->GetComponent<Rigidbody>()->SetKinematic(false);
  Steps(100);
  // Both boxes fell as one body and rest on the floor, side by side.
  EXPECT_NEAR(crate->transform()->position().y, 0.25f, 0.02f);
  EXPECT_NEAR(lid->transform()->position().y, 0.25f, 0.02f);
  EXPECT_NEAR(Distance(crate->transform()->position(), lid->transform()->position()), 2, 0.01f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(lid->transform()->position() + Vec3(0, 2, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject(), lid);
  EXPECT_EQ(hit.rigidbody, crate->GetComponent<Rigidbody>());
  // Taken out again, it stays where it is while the crate is thrown.
  lid->transform()->SetParent(nullptr);
  crate->GetComponent<Rigidbody>()->AddForce(Vec3(0, 5, 0), ForceMode::VelocityChange);
  Vec3 at = lid->transform()->position();
  Steps(10);
  EXPECT_EQ(lid->transform()->position(), at);
  EXPECT_GT(crate->transform()->position().y, 0.5f);
}

// Which body a collider belongs to follows every change of the objects above it, also after
// it was last looked at: a ball dropped on the lid is told the body the lid belongs to now.
TEST_F(BodyTest, ColliderBelongsToTheBodyAboveItAfterEachChange) {
  using testkit::ContactLog;
  struct Change {
    const char* name;
    const char* parent;  // of the lid before the change: "A", "B", or "Mid" (a plain object under A)
    std::function<void(GameObject* a, GameObject* b, GameObject* mid, GameObject* lid)> change;
    const char* owner;  // the body the lid belongs to afterwards ("" for none)
  };
  auto kinematic = [](GameObject* go) { go->AddComponent<Rigidbody>()->SetKinematic(true); };
  using G = GameObject*;
  const Change changes[] = {
      {"moved from one body to another", "A", [](G, G b, G, G lid) { lid->transform()->SetParent(b->transform()); }, "B"},
      {"taken out from under its body", "A", [](G, G, G, G lid) { lid->transform()->SetParent(nullptr); }, ""},
      {"its parent moved under another body", "Mid", [](G, G b, G mid, G) { mid->transform()->SetParent(b->transform()); }, "B"},
      {"a body added to its parent", "Mid", [&](G, G, G mid, G) { kinematic(mid); }, "Mid"},
      {"its parent's body removed", "Mid",
       [&](G, G, G mid, G) {
         kinematic(mid);
         Steps(2);
         Destroy(mid->GetComponent<Rigidbody>());
       },
       "A"},
      {"put under a body that sits under its old one", "A",
       [&](G a, G, G, G lid) {
         GameObject* inner = GameObject::Create("Inner", a->transform());
         kinematic(inner);
         Steps(2);
         lid->transform()->SetParent(inner->transform());
       },
       "Inner"},
  };
  for (const Change& c : changes) {
    GameObject* a = Box("A", Vec3(-3, 1, 0), Vec3(0.5f));
    kinematic(a);
    GameObject* b = Box("B", Vec3(3, 1, 0), Vec3(0.5f));
    kinematic(b);
    GameObject* mid = GameObject::Create("Mid", a->transform());
    GameObject* lid = Box("Lid", Vec3(0, 1, 0), Vec3(1, 0.2f, 1));
    const std::string parent = c.parent;
    lid->transform()->SetParent((parent == "A" ? a : parent == "B" ? b : mid)->transform());
    Steps(3);
    c.change(a, b, mid, lid);
    Steps(2);
    GameObject* ball = Ball("Ball", Vec3(0, 1.6f, 0), 0.2f, true);
    auto* log = ball->AddComponent<ContactLog>();
    Steps(30);
    ASSERT_FALSE(log->collisions.empty()) << c.name;
    const Collision& hit = log->collisions.front();
    EXPECT_EQ(hit.collider->gameObject(), lid) << c.name;
    const std::string owner = hit.rigidbody ? hit.rigidbody->gameObject()->name.str() : "";
    EXPECT_EQ(owner, c.owner) << c.name;
    for (GameObject* go : {ball, lid, mid, a, b}) Destroy(go);
    Steps(1);
  }
}

TEST_F(BodyTest, ConcaveMeshOnADynamicBodyUsesItsHull) {
  Floor();
  GameObject* go = GameObject::Create("Sheet");
  go->transform()->SetPosition(Vec3(0, 2, 0));
  LogCapture log;
  go->AddComponent<MeshCollider>()->SetSharedMesh(GridMesh(4, 1));
  go->AddComponent<Rigidbody>();
  Steps(100);
  EXPECT_NEAR(go->transform()->position().y, 0, 0.02f);
  EXPECT_EQ(log.Count("convex hull"), 1);
}

TEST_F(BodyTest, PersistentBodiesSurviveSceneLoads) {
  SceneManager::Register("PhysicsTestScene", [](Scene&) { Box("Local", Vec3(0, 5, 0), Vec3(0.5f), true); });
  SceneManager::LoadScene("PhysicsTestScene");
  GameObject* keeper = Box("Keeper", Vec3(3, 5, 0), Vec3(0.5f), true);
  DontDestroyOnLoad(keeper);
  Ref<GameObject> local = GameObject::Find("Local");
  ASSERT_TRUE(local);
  Steps(5);
  SceneManager::LoadScene("PhysicsTestScene");
  EXPECT_FALSE(local);
  float y = keeper->transform()->position().y;
  Steps(5);
  EXPECT_LT(keeper->transform()->position().y, y);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Local");  // the new scene's one
}

// The same inputs give the same motion, bit for bit.
// A heap of boxes and balls dropped on a mesh floor; the poses after `steps` frames, with an
// unload of unused assets (which lets the solver's memory go) after `unloadAt` of them.
std::vector<float> HeapPoses(BodyTest& t, int steps, int unloadAt = -1) {
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshCollider>()->SetSharedMesh(GridMesh(6, 12));
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 24; ++i) {
    GameObject* go = i % 2 ? BodyTest::Ball("Ball", Vec3(float(i % 5) * 0.3f - 0.6f, 1 + 0.4f * i, float(i % 3) * 0.3f), 0.15f, true)
                           : BodyTest::Box("Box", Vec3(float(i % 4) * 0.3f - 0.5f, 1 + 0.4f * i, float(i % 3) * 0.2f), Vec3(0.3f), true);
    go->transform()->SetEulerAngles(Vec3(float(i) * 17, float(i) * 29, 0));
    pieces.push_back(go);
  }
  for (int i = 0; i < steps; ++i) {
    if (i == unloadAt) AssetCaches::UnloadUnused();
    t.Steps(1);
  }
  std::vector<float> out;
  for (GameObject* go : pieces) {
    Vec3 p = go->transform()->position();
    Quat q = go->transform()->rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST_F(BodyTest, Deterministic) {
  std::vector<float> first = HeapPoses(*this, 120);
  TearDown();
  SetUp();
  std::vector<float> second = HeapPoses(*this, 120);
  EXPECT_EQ(first, second);
}

// Between levels the world hands its work memory back; pieces still in motion must not notice.
TEST_F(BodyTest, AnUnloadBetweenStepsChangesNoMotion) {
  std::vector<float> straight = HeapPoses(*this, 120);
  TearDown();
  SetUp();
  std::vector<float> unloaded = HeapPoses(*this, 120, 50);
  EXPECT_EQ(straight, unloaded);
}

}  // namespace
}  // namespace engine
