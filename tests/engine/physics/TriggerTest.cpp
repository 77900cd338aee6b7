// Triggers only report whether they overlap: each kind of trigger shape lowered onto each kind of
// surface begins at the least overlap, stays quiet while it sinks in, and ends as soon as it is
// lifted clear again; the collider named is the one touched.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/render/Shapes.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::testkit {
namespace {

enum class Mover { Box, Sphere, Capsule, ConvexMesh };
enum class Surface { Box, Sphere, GridMesh, Compound };

struct TriggerCase {
  const char* name;
  Mover mover;
  Surface surface;
  bool surfaceIsTrigger;  // else the mover is the trigger
  const char* touched;    // the surface collider the mover should hear of
};

// A kinematic body 0.4 high whose underside is `gap` above y = 0.
GameObject* MakeMover(Mover kind) {
  GameObject* go = GameObject::Create("Mover");
  switch (kind) {
    case Mover::Box: go->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f)); break;
    case Mover::Sphere: go->AddComponent<SphereCollider>()->SetRadius(0.2f); break;
    case Mover::Capsule: {
      auto* c = go->AddComponent<CapsuleCollider>();
      c->SetRadius(0.1f);
      c->SetHeight(0.4f);
      break;
    }
    case Mover::ConvexMesh: {
      auto* m = go->AddComponent<MeshCollider>();
      m->SetConvex(true);
      m->SetSharedMesh(Shapes::Box(Vec3(0.4f)));
      break;
    }
  }
  go->AddComponent<Rigidbody>()->SetKinematic(true);
  return go;
}

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {
 protected:
  static GameObject* MakeSurface(Surface kind);
};

// Something whose top is at y = 0 under the mover.
GameObject* TriggerTest::MakeSurface(Surface kind) {
  switch (kind) {
    case Surface::Box: return Box("Slab", Vec3(0, -0.5f, 0), Vec3(4, 1, 4));
    case Surface::Sphere: return Ball("Dome", Vec3(0, -1, 0), 1);
    case Surface::GridMesh: {
      GameObject* go = GameObject::Create("Grid");
      go->AddComponent<MeshCollider>()->SetSharedMesh(GridMesh(8, 4));
      return go;
    }
    case Surface::Compound: {
      // A body of two boxes; the mover comes down on the right one.
      GameObject* go = GameObject::Create("Pair");
      go->transform()->SetPosition(Vec3(-1, 0, 0));
      Box("Left", Vec3(-2, -0.5f, 0), Vec3(1), false, go->transform());
      Box("Right", Vec3(0, -0.5f, 0), Vec3(1), false, go->transform());
      go->AddComponent<Rigidbody>()->SetKinematic(true);
      return go;
    }
  }
  return nullptr;
}

TEST_P(TriggerTest, BeginsAtTheLeastOverlapAndEndsWhenLiftedClear) {
  const TriggerCase& c = GetParam();
  GameObject* surface = MakeSurface(c.surface);
  GameObject* mover = MakeMover(c.mover);
  auto* log = mover->AddComponent<ContactLog>();
  for (Collider* col : (c.surfaceIsTrigger ? surface : mover)->GetComponentsInChildren<Collider>())
    col->SetTrigger(true);
  const std::string begin = std::string("TriggerBegin:") + c.touched;
  const std::string end = std::string("TriggerEnd:") + c.touched;

  struct Step {
    float gap;
    int begins, ends;  // so far
  };
  const Step steps[] = {
      {0.03f, 0, 0},                                    // clear of it
      {-0.005f, 1, 0},                                  // the least overlap counts
      {-0.1f, 1, 0},                                    // sunk in: no more news
      {-0.15f, 1, 0},  {-0.003f, 1, 0}, {0.02f, 1, 1},  // lifted clear
      {-0.1f, 2, 1},                                    // and down again
  };
  for (const Step& s : steps) {
    mover->transform()->SetPosition(Vec3(0, 0.2f + s.gap, 0));
    Steps(1);
    EXPECT_EQ(log->Count(begin), s.begins) << "gap " << s.gap;
    EXPECT_EQ(log->Count(end), s.ends) << "gap " << s.gap;
  }
  EXPECT_EQ(static_cast<int>(log->events.size()), 3) << "only the touched collider is heard of";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerTest,
    ::testing::Values(TriggerCase{"BoxOnBox", Mover::Box, Surface::Box, false, "Slab"},
                      TriggerCase{"SphereOnBox", Mover::Sphere, Surface::Box, false, "Slab"},
                      TriggerCase{"CapsuleOnSphere", Mover::Capsule, Surface::Sphere, false, "Dome"},
                      TriggerCase{"ConvexMeshOnSphere", Mover::ConvexMesh, Surface::Sphere, false, "Dome"},
                      TriggerCase{"BoxOnMesh", Mover::Box, Surface::GridMesh, false, "Grid"},
                      TriggerCase{"SphereOnMesh", Mover::Sphere, Surface::GridMesh, false, "Grid"},
                      TriggerCase{"ConvexMeshOnMesh", Mover::ConvexMesh, Surface::GridMesh, false, "Grid"},
                      TriggerCase{"BoxOnCompound", Mover::Box, Surface::Compound, false, "Right"},
                      TriggerCase{"BoxUnderMeshTrigger", Mover::Box, Surface::GridMesh, true, "Grid"},
                      TriggerCase{"SphereUnderCompoundTrigger", Mover::Sphere, Surface::Compound, true, "Right"}),
    [](const auto& info) { return std::string(info.param.name); });

// A mesh is a surface, not a solid: a trigger wholly under it touches nothing, and a trigger
// wholly inside a box touches the box.
class TriggerOverlapTest : public PhysicsTest {};

TEST_F(TriggerOverlapTest, TriggersInsideASolidTouchItButNotUnderASurface) {
  GameObject* grid = GameObject::Create("Grid");
  grid->AddComponent<MeshCollider>()->SetSharedMesh(GridMesh(8, 4));
  Box("Block", Vec3(0, -3, 0), Vec3(2));
  GameObject* probe = Box("Probe", Vec3(0, -0.6f, 0), Vec3(0.4f));
  probe->GetComponent<BoxCollider>()->SetTrigger(true);
  probe->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* log = probe->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_TRUE(log->events.empty());
  probe->transform()->SetPosition(Vec3(0, -3, 0));
  Steps(2);
  EXPECT_EQ(log->events, std::vector<std::string>{"TriggerBegin:Block"});
}

// Turned boxes whose bounds overlap long before they do: only a real overlap counts.
TEST_F(TriggerOverlapTest, TurnedBoxesOverlapOnlyWhenTheyDo) {
  Box("Block", Vec3(0), Vec3(1));
  GameObject* probe = Box("Probe", Vec3(0, 3, 0), Vec3(0.5f));
  probe->transform()->SetEulerAngles(Vec3(45, 45, 0));
  probe->GetComponent<BoxCollider>()->SetTrigger(true);
  probe->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* log = probe->AddComponent<ContactLog>();
  Steps(1);
  // Out along the diagonal from the block's corner, a little further than the probe reaches
  // that way (at most half its own diagonal, 0.43), while their bounds still overlap.
  probe->transform()->SetPosition(Vec3(0.5f) + Vec3(0.46f / std::sqrt(3.0f)));
  Steps(1);
  EXPECT_TRUE(log->events.empty());
  probe->transform()->SetPosition(Vec3(0.5f, 0.6f, 0.5f));
  Steps(1);
  EXPECT_EQ(log->events, std::vector<std::string>{"TriggerBegin:Block"});
}

// A turned box over a turned sheet: it overlaps once its lowest corner, measured across the
// sheet, comes down to it.
TEST_F(TriggerOverlapTest, ATurnedBoxMeetsATurnedSheetAtItsLowestCorner) {
  GameObject* grid = GameObject::Create("Grid");
  grid->AddComponent<MeshCollider>()->SetSharedMesh(GridMesh(8, 4));
  grid->transform()->SetEulerAngles(Vec3(20, 0, 10));
  GameObject* probe = Box("Probe", Vec3(0, 3, 0), Vec3(0.4f, 0.2f, 0.3f));
  probe->transform()->SetEulerAngles(Vec3(30, 45, 0));
  probe->GetComponent<BoxCollider>()->SetTrigger(true);
  probe->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* log = probe->AddComponent<ContactLog>();
  Steps(1);
  const Vec3 up = grid->transform()->rotation() * Vec3(0, 1, 0);
  const Vec3 half(0.2f, 0.1f, 0.15f);
  float reach = 0;  // of the box across the sheet
  for (int i = 0; i < 3; ++i) {
    Vec3 axis(0);
    axis[i] = 1;
    reach += half[i] * std::fabs(glm::dot(probe->transform()->rotation() * axis, up));
  }
  const std::pair<float, int> heights[] = {{reach + 0.02f, 0}, {reach - 0.01f, 1}, {reach + 0.03f, 1}};
  for (auto [height, begins] : heights) {
    probe->transform()->SetPosition(up * height);
    Steps(1);
    EXPECT_EQ(log->Count("TriggerBegin:Grid"), begins) << "height " << height;
  }
  EXPECT_EQ(log->Count("TriggerEnd:Grid"), 1);
}

// A trigger hull of hundreds of corners (a wide flat disc) is cut down to fewer corners; what
// comes into it near its rim is still heard of, and what stays just outside is not.
TEST_F(TriggerOverlapTest, AManyCorneredTriggerHullStillReachesItsRim) {
  GameObject* disc = GameObject::Create("Disc");
  auto* hull = disc->AddComponent<MeshCollider>();
  hull->SetConvex(true);
  hull->SetSharedMesh(Shapes::Cylinder(1, 0.05f, 400));
  hull->SetTrigger(true);
  struct Probe {
    const char* name;
    float x, z;
    bool heard;
  };
  const Probe probes[] = {{"Inside", 0.96f, 0, true},
                          {"Diagonal", 0.68f, -0.68f, true},
                          {"Outside", 1.08f, 0, false},
                          {"OutsideDiagonal", 0.77f, 0.77f, false}};
  std::vector<ContactLog*> logs;
  std::vector<GameObject*> balls;
  for (const Probe& p : probes) {
    balls.push_back(Ball(p.name, Vec3(p.x, 1, p.z), 0.03f));
    balls.back()->AddComponent<Rigidbody>()->SetKinematic(true);
    logs.push_back(balls.back()->AddComponent<ContactLog>());
  }
  Steps(1);
  for (size_t i = 0; i < balls.size(); ++i) balls[i]->transform()->SetPosition(Vec3(probes[i].x, 0, probes[i].z));
  Steps(2);
  for (size_t i = 0; i < logs.size(); ++i)
    EXPECT_EQ(logs[i]->Count("TriggerBegin:Disc"), probes[i].heard ? 1 : 0) << probes[i].name;
}

// Neither side moving, the last answer holds; a surface edited in place under a still piece, or
// a still trigger scaled, is looked at again.
TEST_F(TriggerOverlapTest, StillPairsAreLookedAtAgainWhenAShapeChangesInPlace) {
  // A corner raised high keeps the ball within the sheet's bounds all along, so the pair stays.
  auto grid = GridMesh(4, 2);
  grid->vertices.front().y = 1;
  GameObject* sheet = GameObject::Create("Sheet");
  auto* surface = sheet->AddComponent<MeshCollider>();
  surface->SetSharedMesh(grid);
  surface->SetTrigger(true);
  GameObject* ball = Ball("Ball", Vec3(0, 0.5f, 0), 0.2f);
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezeAll);
  auto* log = ball->AddComponent<ContactLog>();
  auto lift = [&](float y) {
    for (size_t i = 1; i < grid->vertices.size(); ++i) grid->vertices[i].y = y;
    grid->MarkChanged();
    surface->SetSharedMesh(grid);
  };
  Steps(3);
  EXPECT_EQ(log->Count("TriggerBegin:Sheet"), 0);
  lift(0.4f);  // into the ball
  Steps(3);
  EXPECT_EQ(log->Count("TriggerBegin:Sheet"), 1);
  Steps(20);
  EXPECT_EQ(log->Count("TriggerEnd:Sheet"), 0);
  lift(0);
  Steps(3);
  EXPECT_EQ(log->Count("TriggerEnd:Sheet"), 1);

  // A convex trigger beside the still ball (their bounds overlapping) scaled up round it, then
  // down again.
  GameObject* bubble = GameObject::Create("Bubble");
  bubble->transform()->SetPosition(Vec3(0.4f, 0.9f, 0));
  auto* hull = bubble->AddComponent<MeshCollider>();
  hull->SetConvex(true);
  hull->SetSharedMesh(Shapes::Sphere(0.25f, 8, 6));
  hull->SetTrigger(true);
  Steps(3);
  EXPECT_EQ(log->Count("TriggerBegin:Bubble"), 0);
  bubble->transform()->SetLocalScale(Vec3(2));
  Steps(3);
  EXPECT_EQ(log->Count("TriggerBegin:Bubble"), 1);
  bubble->transform()->SetLocalScale(Vec3(1));
  Steps(3);
  EXPECT_EQ(log->Count("TriggerEnd:Bubble"), 1);
}


// Small turned shapes come up to each face of turned triggers whose bounds are not centred on
// them (a wedge-shaped hull, and a sheet whose triangles lie away from its origin) along the
// face's normal: clear of the face nothing is heard, the least overlap is, and leaving it ends it.
TEST_F(TriggerOverlapTest, TurnedShapesMeetEachFaceOfTurnedTriggers) {
  GameObject* wedge = GameObject::Create("Wedge");
  auto* hull = wedge->AddComponent<MeshCollider>();
  hull->SetConvex(true);
  hull->SetSharedMesh(Shapes::Extrude({Vec2(0, 0), Vec2(1, 0), Vec2(0, 1)}, 0.6f));
  hull->SetTrigger(true);
  GameObject* sheet = GameObject::Create("Sheet");
  sheet->transform()->SetPosition(Vec3(0, 0, -20));
  auto grid = GridMesh(4, 2);
  for (Vec3& v : grid->vertices) v.x += 3;
  auto* surface = sheet->AddComponent<MeshCollider>();
  surface->SetSharedMesh(grid);
  surface->SetTrigger(true);
  // Outward normals and a point well inside each face, in the trigger's own frame.
  const float r2 = std::sqrt(0.5f);
  struct Face {
    GameObject* trigger;
    Vec3 normal, point;
  };
  const Face faces[] = {{wedge, Vec3(0, -1, 0), Vec3(0.25f, 0, 0.25f)}, {wedge, Vec3(0, 1, 0), Vec3(0.25f, 0.6f, 0.25f)},
                        {wedge, Vec3(-1, 0, 0), Vec3(0, 0.3f, 0.3f)},   {wedge, Vec3(0, 0, -1), Vec3(0.3f, 0.3f, 0)},
                        {wedge, Vec3(r2, 0, r2), Vec3(0.5f, 0.3f, 0.5f)}, {sheet, Vec3(0, 1, 0), Vec3(3.3f, 0, 0.6f)},
                        {sheet, Vec3(0, -1, 0), Vec3(2.4f, 0, -0.3f)}};
  const Vec3 turns[] = {Vec3(0), Vec3(25, 40, -15), Vec3(-60, 10, 80)};
  const Vec3 far(10);
  for (Mover kind : {Mover::Box, Mover::Sphere, Mover::Capsule, Mover::ConvexMesh}) {
    GameObject* mover = GameObject::Create("Mover");
    mover->transform()->SetPosition(far);
    const Vec3 half(0.06f);
    const float radius = kind == Mover::Capsule ? 0.04f : 0.06f, height = 0.16f;
    switch (kind) {
      case Mover::Box: mover->AddComponent<BoxCollider>()->SetSize(half * 2.0f); break;
      case Mover::Sphere: mover->AddComponent<SphereCollider>()->SetRadius(radius); break;
      case Mover::Capsule: {
        auto* c = mover->AddComponent<CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetDirection(1);
        break;
      }
      case Mover::ConvexMesh: {
        auto* m = mover->AddComponent<MeshCollider>();
        m->SetConvex(true);
        m->SetSharedMesh(Shapes::Box(half * 2.0f));
        break;
      }
    }
    mover->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* log = mover->AddComponent<ContactLog>();
    for (const Vec3& triggerTurn : turns)
      for (const Vec3& moverTurn : turns)
        for (const Face& face : faces) {
          Transform* at = face.trigger->transform();
          at->SetEulerAngles(triggerTurn);
          mover->transform()->SetEulerAngles(moverTurn);
          const Quat wq = at->rotation(), mq = mover->transform()->rotation();
          const Vec3 n = wq * face.normal, point = at->position() + wq * face.point;
          // How far the mover reaches from its centre towards the face.
          float reach = radius;
          if (kind == Mover::Box || kind == Mover::ConvexMesh) {
            reach = 0;
            for (int i = 0; i < 3; ++i) {
              Vec3 axis(0);
              axis[i] = 1;
              reach += half[i] * std::fabs(glm::dot(mq * axis, n));
            }
          } else if (kind == Mover::Capsule) {
            reach += (height / 2 - radius) * std::fabs(glm::dot(mq * Vec3(0, 1, 0), n));
          }
          const std::string name = face.trigger->name;
          const std::string where = name + " face " + std::to_string(n.x) + "," + std::to_string(n.y) + "," +
                                    std::to_string(n.z) + " mover " + std::to_string(int(kind));
          log->events.clear();
          mover->transform()->SetPosition(point + n * (reach + 0.03f));
          Steps(1);
          EXPECT_TRUE(log->events.empty()) << "clear of " << where;
          mover->transform()->SetPosition(point + n * (reach - 0.01f));
          Steps(1);
          EXPECT_EQ(log->events, std::vector<std::string>{"TriggerBegin:" + name}) << "into " << where;
          mover->transform()->SetPosition(far);
          Steps(1);
          EXPECT_EQ(log->Count("TriggerEnd:" + name), 1) << "away from " << where;
        }
    Destroy(mover);
    Steps(1);
  }
}

// Overlaps that no component on either side hears of are not worked out: a hearer on the
// trigger, on the body the trigger belongs to, on the solid it overlaps or on that solid's body
// hears the overlap begin and end, also one that joins while the two already overlap.
enum class Hearer { Trigger, TriggersBody, Solid, SolidsBody };

struct HearingCase {
  const char* name;
  Hearer where;
  bool late;  // joins after the overlap began
};

class TriggerHearingTest : public PhysicsTest, public ::testing::WithParamInterface<HearingCase> {};

TEST_P(TriggerHearingTest, TheOverlapIsHeardWhereverItsHearerSits) {
  GameObject* holder = GameObject::Create("Holder");
  holder->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* feeler = Box("Feeler", Vec3(0, 2, 0), Vec3(0.4f), false, holder->transform());
  feeler->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* stand = GameObject::Create("Stand");
  stand->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* block = Box("Block", Vec3(0), Vec3(1), false, stand->transform());
  GameObject* hearers[] = {feeler, holder, block, stand};
  GameObject* hearer = hearers[static_cast<int>(GetParam().where)];
  const bool onTrigger = GetParam().where == Hearer::Trigger || GetParam().where == Hearer::TriggersBody;
  const std::string other = onTrigger ? "Block" : "Feeler";

  ContactLog* log = GetParam().late ? nullptr : hearer->AddComponent<ContactLog>();
  Steps(2);
  holder->transform()->SetPosition(Vec3(0, -2, 0));  // the feeler into the block
  Steps(3);
  if (GetParam().late) log = hearer->AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(log->events, std::vector<std::string>{"TriggerBegin:" + other});
  holder->transform()->SetPosition(Vec3(0));
  Steps(2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerBegin:" + other, "TriggerEnd:" + other}));
}

INSTANTIATE_TEST_SUITE_P(Hearers, TriggerHearingTest,
                         ::testing::Values(HearingCase{"OnTheTrigger", Hearer::Trigger, false},
                                           HearingCase{"OnTheTriggersBody", Hearer::TriggersBody, false},
                                           HearingCase{"OnTheSolid", Hearer::Solid, false},
                                           HearingCase{"OnTheSolidsBody", Hearer::SolidsBody, false},
                                           HearingCase{"JoiningTheTrigger", Hearer::Trigger, true},
                                           HearingCase{"JoiningTheSolidsBody", Hearer::SolidsBody, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hearer that acts on one tag only is told of overlaps with what carries it, on the collider's
// object or on its body's, also once a tag is given while the two overlap.
class SpatulaLog : public ContactLog {
 public:
  const char* TriggerTag() const override { return "Spatula"; }
};

TEST_F(TriggerOverlapTest, AHearerOfOneTagIsToldOnlyOfWhatCarriesIt) {
  GameObject* feeler = Box("Feeler", Vec3(0, 2, 0), Vec3(0.4f));
  feeler->GetComponent<BoxCollider>()->SetTrigger(true);
  feeler->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* log = feeler->AddComponent<SpatulaLog>();
  GameObject* plain = Box("Plain", Vec3(-0.3f, 0, 0), Vec3(0.5f));
  GameObject* rig = GameObject::Create("Rig");
  rig->tag = "Spatula";
  rig->AddComponent<Rigidbody>()->SetKinematic(true);
  Box("Blade", Vec3(0.3f, 0, 0), Vec3(0.5f), false, rig->transform());
  Steps(2);
  feeler->transform()->SetPosition(Vec3(0));  // into both
  Steps(2);
  EXPECT_EQ(log->events, std::vector<std::string>{"TriggerBegin:Blade"});
  plain->tag = "Spatula";
  Steps(2);
  EXPECT_EQ(log->events, (std::vector<std::string>{"TriggerBegin:Blade", "TriggerBegin:Plain"}));
}

}  // namespace
}  // namespace engine::testkit
