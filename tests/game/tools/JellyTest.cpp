/*
 * Exercises the soft, jelly, rigged, fluid and jello components by building small scenes in code
 * and reading the state the components leave behind. A test sets the fields first and then steps
 * the engine, so that the component has set itself up before its vertices, springs or droplets are
 * read. From there the test disturbs the shape, through a direct call, a moved transform or a
 * pointer event, runs more frames and compares the result with the rest shape. Pure helpers such
 * as Pull and Follow are checked from tables of worked values, without a scene.
 */
#include <set>

#include "MeshToolFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "game/tools/CameraTouch.h"
#include "game/tools/Fluidbody.h"
#include "game/tools/JelloDeformer.h"
#include "game/tools/JelloMover.h"
#include "game/tools/JellyEffect.h"
#include "game/tools/Jellybody.h"
#include "game/tools/Riggedbody.h"
#include "game/tools/Softbody.h"

namespace game::testing {
namespace {

using engine::Vec3;

// The fixture starts without a camera of its own. A test that needs touches calls MainCamera()
// first and hands the result to PressAt(), which projects through it.
class JellyTest : public MeshToolFixture {
 protected:
  void SetUp() override { MeshToolFixture::SetUp(); }
  // The camera carries the MainCamera tag and stands ten units back on z, so the touch tests place
  // their objects round z = 0 and press on their centres.
  static engine::Camera* MainCamera() {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    return go->AddComponent<engine::Camera>();
  }
  // One frame with the finger going down at the screen point of world.
  void PressAt(engine::Camera* camera, const Vec3& world) {
    // The event takes screen coordinates, so the world point is projected first. Feeding comes
    // before the step because that step is the frame in which the press is handled.
    Vec3 s = camera->WorldToScreenPoint(world);
    engine::Input::Feed({engine::PointerAction::Down, {s.x, s.y}});
    eng->Step();
  }
  // Counts the joints on the root as well as those below it, so a test need not know which object
  // of a body carries them.
  static int SpringCount(engine::GameObject* root) {
    return static_cast<int>(root->GetComponentsInChildren<engine::SpringJoint>(true).size());
  }
};

// The expected speed gain is pressure / (1 + (2d)²) times the frame time, directed from the
// pressed point to the vertex. With pressure 10, d = 0.5 gives 10 / 2 = 5, d = 1 gives 10 / 5 = 2
// and d = 2 gives 10 / 17. The vertex at the point itself has no direction, so it must stay at
// zero rather than become NaN.
TEST_F(JellyTest, PressureFallsOffWithTheSquaredDistance) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Vertices at distances 0, 0.5, 1 and 2 from the origin.
  mesh->vertices = {Vec3(0), Vec3(0.5f, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, -2)};
  auto* go = MeshObject("Soft", mesh);
  auto* soft = go->AddComponent<Softbody>();
  eng->Step();
  ASSERT_EQ(soft->_softVertices.size(), 4u);
  // Clears whatever the first frame left, so that the velocities compared below come from the
  // single push alone.
  for (auto& v : soft->_softVertices) v._velocity = Vec3(0);
  soft->ApplyPressureToPoint(Vec3(0), 10);
  float dt = engine::Time::deltaTime();
  const Vec3 want[] = {Vec3(0), Vec3(5, 0, 0), Vec3(0, 2, 0), Vec3(0, 0, -10.0f / 17)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(glm::length(soft->_softVertices[i]._velocity - want[i] * dt), 0, 1e-6f) << "vertex " << i;
    EXPECT_TRUE(Finite(soft->_softVertices[i]._velocity));
  }
}

TEST_F(JellyTest, APressedSoftbodySpringsBackToRest) {
  auto* go = MeshObject("Soft", engine::Shapes::Sphere(0.5f, 12, 8));
  auto* soft = go->AddComponent<Softbody>();
  soft->bounciness = 40;
  soft->stiffness = 4;
  eng->Step();
  // The push is applied at the top of the ball, where y equals the radius of 0.5, so the nearest
  // vertices are thrown much harder than those underneath.
  soft->ApplyPressureToPoint(Vec3(0, 0.5f, 0), 400);
  // Measures the largest distance between a vertex and its own rest position. The maximum is used
  // so that one vertex left out of place cannot hide in an average.
  auto furthest = [&] {
    float d = 0;
    for (auto& v : soft->_softVertices) d = std::max(d, glm::length(v._vertexPosition - v._initialVertexPosition));
    return d;
  };
  // Ten frames let the push turn into a visible dent. That depth is then the yardstick: after 240
  // more frames less than 5 % of it may remain.
  eng->RunFrames(10);
  float pressed = furthest();
  EXPECT_GT(pressed, 0.01f);
  // The component's own vertex list could move without the drawn mesh changing, so the mesh in the
  // filter is compared too.
  EXPECT_NE(go->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices, soft->_originalVertices)
      << "the mesh shows the dent";
  eng->RunFrames(240);
  EXPECT_LT(furthest(), pressed * 0.05f);
}

TEST_F(JellyTest, JellybodyGroupsVerticesByPositionAndJoinsThem) {
  auto vertexTemplate = engine::Prefabs::Register("Test/JellyVertex", [] {
    auto* v = engine::GameObject::Create("JellyVertex");
    // Gravity is off so that the vertex bodies are not dragged down while their springs are being
    // counted.
    v->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return v;
  });
  // One way of joining a mesh. A vertexSprings of -1 means that the number is not checked, and
  // errors is how often the refusal to join all pairs must be logged.
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    bool onTriangles;
    int groups;
    int vertexSprings;  // besides one core spring per group
    int errors;
  };
  auto sphere = engine::Shapes::Sphere(0.5f, 10, 8);  // more than 64 positions
  int sphereGroups = static_cast<int>(Jellybody::GroupByPosition(sphere->vertices).size());
  // Guards the last case: if the sphere had no more positions than the limit, all pairs would be
  // accepted and the refusal would go untested.
  ASSERT_GT(sphereGroups, Jellybody::kMaxAllPairsPositions);
  // A box's 24 vertices stand on its 8 corners. Each face's two triangles give six ordered pairs
  // (its four sides, and the diagonal both ways); neighbouring faces go round a shared side in
  // opposite directions, so no pair repeats.
  std::vector<Case> cases = {
      {"box, all pairs", engine::Shapes::Box(), false, 8, 8 * 7, 0},
      {"box, on triangles", engine::Shapes::Box(), true, 8, 6 * 6, 0},
      {"sphere, all pairs refused", sphere, false, sphereGroups, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    auto* go = MeshObject("Jelly", c.mesh);
    // A kinematic core is not moved by its springs, so the object stays where it was built.
    go->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* jelly = go->AddComponent<Jellybody>();
    jelly->_jellyVertex = vertexTemplate;
    jelly->_springsOnTriangles = c.onTriangles;
    eng->Step();
    EXPECT_EQ(jelly->_distinctVCount, c.groups);
    EXPECT_EQ(static_cast<int>(jelly->_jellyVertices.size()), c.groups);
    // The pairs are ordered, so (a, b) and (b, a) count as two springs. If the set is as large as
    // the list, no ordered pair was joined twice.
    std::set<std::pair<int, int>> distinct(jelly->_springs.begin(), jelly->_springs.end());
    EXPECT_EQ(distinct.size(), jelly->_springs.size());
    for (auto [a, b] : jelly->_springs) EXPECT_NE(a, b);
    if (c.vertexSprings >= 0) {
      EXPECT_EQ(static_cast<int>(jelly->_springs.size()), c.vertexSprings);
    }
    // Compares the joints in the scene with the recorded pairs plus one core spring per group: 56
    // + 8 = 64 for the box with all pairs, 36 + 8 = 44 on triangles.
    EXPECT_EQ(SpringCount(go), static_cast<int>(jelly->_springs.size()) + c.groups);
    engine::LogLevel error = engine::LogLevel::Error;
    EXPECT_EQ(log.Count("too many to join every pair", &error), c.errors);
    // Every mesh vertex is in exactly one group, at that group's position.
    int members = 0;
    // Comparing positions with the group's first member shows that a group does not mix corners,
    // and the total shows that the groups add up to the whole mesh, 24 vertices in 8 groups for a
    // box.
    for (size_t g = 0; g < jelly->_jellyVertexToMeshVertex.size(); ++g)
      for (int v : jelly->_jellyVertexToMeshVertex[g]) {
        ++members;
        EXPECT_EQ(c.mesh->vertices[v], c.mesh->vertices[jelly->_jellyVertexToMeshVertex[g][0]]);
      }
    EXPECT_EQ(members, c.mesh->vertexCount());
    engine::Destroy(go);
    eng->Step();
  }
}

TEST_F(JellyTest, TheJellybodyMeshFollowsItsVertexBodies) {
  auto vertexTemplate = engine::Prefabs::Register("Test/HeldJellyVertex", [] {
    auto* v = engine::GameObject::Create("JellyVertex");
    // Kinematic vertex bodies ignore the springs, so they stay exactly where the test puts them
    // and the mesh can be compared with known positions.
    v->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    return v;
  });
  // The object stands away from the origin on purpose: mesh vertices are in local space, and at
  // the origin a mix-up of local and world positions would not show.
  auto* go = MeshObject("Jelly", engine::Shapes::Box(), Vec3(1, 2, 3));
  go->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  auto* jelly = go->AddComponent<Jellybody>();
  jelly->_jellyVertex = vertexTemplate;
  eng->Step();
  ASSERT_EQ(jelly->_jellyVertices.size(), 8u);
  // Each corner's body is moved by hand; every vertex on that corner goes with it.
  for (size_t g = 0; g < 8; ++g) jelly->_jellyVertices[g]->transform()->SetLocalPosition(Vec3(0.1f * g, -0.2f, 0.3f));
  eng->RunFrames(2);
  auto mesh = go->GetComponent<engine::MeshFilter>()->sharedMesh();
  for (size_t g = 0; g < 8; ++g)
    for (int v : jelly->_jellyVertexToMeshVertex[g])
      EXPECT_NEAR(glm::length(mesh->vertices[v] - Vec3(0.1f * g, -0.2f, 0.3f)), 0, 1e-5f);
}

// Five bones with a spring to each of the other four make 5 × 4 = 20 joints, so each pair is
// joined from both ends. The bones get only colliders here; their rigidbodies must be there after
// the first step.
TEST_F(JellyTest, RiggedbodyJoinsEveryBoneToEveryOther) {
  auto* worm = engine::GameObject::Create("Worm");
  auto* rig = worm->AddComponent<Riggedbody>();
  for (int i = 0; i < 5; ++i) {
    auto* bone = engine::GameObject::Create("Bone " + std::to_string(i), worm->transform());
    bone->transform()->SetLocalPosition({0.3f * i, 0, 0});
    bone->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
    rig->_bones.emplace_back(bone);
  }
  // Set before the step that builds the rig. Each bone is expected to have the whole value of 2,
  // not a fifth of it.
  rig->_mass = 2;
  eng->Step();
  EXPECT_EQ(SpringCount(worm), 5 * 4);
  for (auto& bone : rig->_bones) {
    auto* rb = bone->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->mass(), 2);
    EXPECT_TRUE(HasFlag(rb->constraints(), engine::RigidbodyConstraints::FreezeRotationY));
    // Four joints to the same neighbour would still give the right total, so the connected bodies
    // are gathered in a set, which must hold four and not the bone itself.
    std::set<engine::Rigidbody*> partners;
    for (auto* j : bone->GetComponents<engine::SpringJoint>()) partners.insert(j->connectedBody());
    EXPECT_EQ(partners.size(), 4u);
    EXPECT_FALSE(partners.count(rb));
  }
}

TEST_F(JellyTest, FluidbodyDropletsAreScatteredColouredAndHeldToTheBlobWhereverItStands) {
  auto droplet = engine::Prefabs::Register("Test/Droplet", [] {
    auto* d = MeshObject("Droplet", engine::Shapes::Sphere(0.1f, 8, 6));
    d->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    auto* rb = d->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    // Drag takes the swing out of the springs, so that the droplets have gathered near the blob by
    // the end of the 240 frames.
    rb->SetDrag(4);
    return d;
  });
  auto* blob = engine::GameObject::Create("Fluid");
  blob->transform()->SetPosition({3, 1, 2});
  blob->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  auto* fluid = blob->AddComponent<Fluidbody>();
  fluid->_droplet = droplet;
  fluid->_dropletCount = 6;
  fluid->_spread = 0.4f;
  fluid->_spring = 40;
  eng->Step();
  ASSERT_EQ(fluid->_droplets.size(), 6u);
  std::set<std::tuple<float, float, float>> colours;
  for (auto& d : fluid->_droplets) {
    Vec3 off = d->transform()->position() - Vec3(3, 1, 2);
    // The spread is a limit per axis, a box rather than a ball, so the largest component is
    // compared and not the length. The extra 0.05 leaves room for movement during the first step.
    EXPECT_LE(std::max({std::fabs(off.x), std::fabs(off.y), std::fabs(off.z)}), 0.4f + 0.05f);
    engine::Color c = d->GetComponent<engine::Renderer>()->material()->color();
    EXPECT_EQ(c.a, 1);
    colours.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(colours.size(), 6u);
  EXPECT_EQ(blob->GetComponents<engine::SpringJoint>().size(), 6u);
  // Pulled in towards the blob, not towards the world's origin.
  eng->RunFrames(240);
  // The blob stands about 3.7 from the world's origin, so droplets drawn to the origin could not
  // pass the limit of 0.5.
  for (auto& d : fluid->_droplets) EXPECT_LT(glm::length(d->transform()->position() - Vec3(3, 1, 2)), 0.5f);
}

TEST_F(JellyTest, JelloDeformerPullsByFacingAndOnlySpringsBackAtRest) {
  struct Case {
    Vec3 motion, normal;
    float pull;
  };
  // The expected pull is 1 + half the cosine between motion and normal: 1.5 when facing the
  // motion, 0.5 when facing away, 1 when side on. The length of the motion does not count, as the
  // row with motion 2 shows, and no motion gives 0.
  const Case cases[] = {{{1, 0, 0}, {1, 0, 0}, 1.5f},
                        {{2, 0, 0}, {-1, 0, 0}, 0.5f},
                        {{0, 0, 3}, {1, 0, 0}, 1.0f},
                        {{0, 0, 0}, {1, 0, 0}, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(JelloDeformer::Pull(c.motion, c.normal), c.pull);

  auto* go = MeshObject("Jello", engine::Shapes::Sphere(0.5f, 12, 8));
  auto* jello = go->AddComponent<JelloDeformer>();
  jello->spring = 30;
  jello->damping = 4;
  eng->Step();
  // Knocked out of shape, then left alone: back to rest without moving further away.
  for (auto& d : jello->_displacedVertices) d *= 1.2f;
  auto furthest = [&] {
    float d = 0;
    for (int i = 0; i < jello->_vertexCount; ++i)
      d = std::max(d, glm::length(jello->_displacedVertices[i] - jello->_originalVertices[i]));
    return d;
  };
  float knocked = furthest();
  eng->RunFrames(300);
  EXPECT_LT(furthest(), knocked * 0.05f);
  // Moved: the vertex facing the motion is thrown three times as far as the one facing away.
  go->transform()->SetPosition({0.1f, 0, 0});
  eng->Step();
  // The indices start at -1 so that a mesh without a vertex near x = ±0.5 fails the assertions
  // instead of indexing out of range.
  int front = -1, back = -1;
  for (int i = 0; i < jello->_vertexCount; ++i) {
    if (jello->_originalVertices[i].x > 0.49f) front = i;
    if (jello->_originalVertices[i].x < -0.49f) back = i;
  }
  ASSERT_GE(front, 0);
  ASSERT_GE(back, 0);
  // The ratio is 1.5 / 0.5 from the pull table. Dividing the two speeds cancels the frame time and
  // the distance moved, so neither has to be known.
  EXPECT_NEAR(jello->_verticesVelocity[front].x / jello->_verticesVelocity[back].x, 3, 0.05f);
}

TEST_F(JellyTest, JelloMoverFollowsTheDragAndAStillPointerMovesNothing) {
  engine::Camera* camera = MainCamera();
  auto* go = MeshObject("Blob", engine::Shapes::Sphere());
  auto* mover = go->AddComponent<JelloMover>();
  mover->sensitivity = 6;
  eng->Step();
  PressAt(camera, Vec3(0));
  // A still pointer gives a drag of zero length, which has no direction; normalising it would give
  // NaN. The position must stay exactly zero through twenty such frames.
  for (int i = 0; i < 20; ++i) eng->Step();  // held still
  EXPECT_TRUE(Finite(go->transform()->position()));
  EXPECT_EQ(go->transform()->position(), Vec3(0));
  Vec3 s = camera->WorldToScreenPoint(Vec3(1, 0, 0));
  engine::Input::Feed({engine::PointerAction::Move, {s.x, s.y}});
  eng->Step();
  // One frame of dragging moves the object by sensitivity times the frame time, for example 6 / 60
  // = 0.1 at sixty frames a second, so it does not jump to the finger.
  EXPECT_NEAR(go->transform()->position().x, 6 * engine::Time::deltaTime(), 1e-4f);
  EXPECT_NEAR(go->transform()->position().y, 0, 1e-4f);
}

TEST_F(JellyTest, JellyEffectFollowsByHeightAndShowsItsWobble) {
  struct Case {
    float intensity, top, height, y, follow;
  };
  // Follow rises linearly from 0 at the bottom to the intensity at the top: with top 1 and height
  // 2, y = 0 is halfway and gives 0.4 of 0.8. The result stops at 1, and a height of 0 gives the
  // plain intensity instead of a division by zero.
  const Case cases[] = {{0.8f, 1, 2, -1, 0}, {0.8f, 1, 2, 1, 0.8f}, {0.8f, 1, 2, 0, 0.4f},
                        {3, 1, 2, 1, 1},     {0.5f, 1, 0, 1, 0.5f}, {0.5f, 1, 0, -4, 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(JellyEffect::Follow(c.intensity, c.top, c.height, c.y), c.follow);

  // A mass of 0 must be reported once and still wobble like a mass of 1, so both run through the
  // same checks.
  for (float mass : {1.0f, 0.0f}) {
    SCOPED_TRACE(mass == 0 ? "mass 0" : "mass 1");
    engine::LogCapture log;
    auto* plate = engine::GameObject::Create("Plate");
    auto* go = MeshObject("Pudding", engine::Shapes::Box(), Vec3(0));
    go->transform()->SetParent(plate->transform());
    auto* jelly = go->AddComponent<JellyEffect>();
    jelly->Mass = mass;
    jelly->Intensity = 0.8f;
    jelly->stiffness = 0.3f;
    jelly->damping = 0.8f;
    eng->Step();
    auto* filter = go->GetComponent<engine::MeshFilter>();
    EXPECT_EQ(filter->sharedMesh(), jelly->CloneMesh) << "the wobbled copy is the one drawn";
    EXPECT_EQ(log.Count("is not positive"), mass == 0 ? 1 : 0);
    // The parent is moved rather than the pudding itself. The vertices are in local space, so a
    // top that lags behind a move to +x shows as a smaller x than at rest.
    plate->transform()->SetPosition({0.5f, 0, 0});
    eng->RunFrames(3);
    const auto& shown = filter->sharedMesh()->vertices;
    const auto& rest = jelly->OriginalMesh->vertices;
    for (size_t i = 0; i < shown.size(); ++i) {
      ASSERT_TRUE(Finite(shown[i]));
      // The lowest vertices have a follow factor of 0, so they are compared exactly; the ones at
      // the top only have to lag by more than 0.01.
      if (rest[i].y < -0.49f) {
        EXPECT_EQ(shown[i], rest[i]) << "the bottom stays";
      } else if (rest[i].y > 0.49f) {
        EXPECT_LT(shown[i].x, rest[i].x - 0.01f) << "the top lags behind";
      }
    }
    engine::Destroy(plate);
    eng->Step();
  }
}

TEST_F(JellyTest, CameraTouchPressesASoftbodyAndRandomForcePushesOnlyBodies) {
  engine::Camera* camera = MainCamera();
  auto* soft = MeshObject("Soft", engine::Shapes::Sphere(0.5f, 12, 8), Vec3(-2, 0, 0));
  soft->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* softbody = soft->AddComponent<Softbody>();
  auto* crate = MeshObject("Crate", engine::Shapes::Box(), Vec3(2, 0, 0));
  crate->AddComponent<engine::BoxCollider>();
  auto* crateBody = crate->AddComponent<engine::Rigidbody>();
  crateBody->SetUseGravity(false);
  auto* touch = camera->gameObject()->AddComponent<CameraTouch>();
  touch->pressure = 50;
  camera->gameObject()->AddComponent<CameraTouchRandomForce>()->force = 100;
  // Lets the components start before the first press. Both touch components sit on the camera, so
  // each press below reaches both of them.
  eng->Step();

  // Pressing the soft ball dents it and pushes nothing (it has no body).
  PressAt(camera, Vec3(-2, 0, 0));
  eng->Step();
  float moved = 0;
  for (auto& v : softbody->_softVertices) moved = std::max(moved, glm::length(v._velocity));
  EXPECT_GT(moved, 0);
  EXPECT_EQ(crateBody->velocity(), Vec3(0));
  // The finger is lifted between the presses, so that the second Down begins a new touch.
  engine::Input::Feed({engine::PointerAction::Up, {0, 0}});
  eng->Step();

  PressAt(camera, Vec3(2, 0, 0));
  eng->RunFrames(2);
  EXPECT_GT(glm::length(crateBody->velocity()), 0.1f);
}

}  // namespace
}  // namespace game::testing
