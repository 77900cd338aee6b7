// Spring and fixed joints.
#include "PhysicsTestKit.h"

namespace engine {
namespace {

// Runs small scenes through the physics step and compares where bodies end up with values worked
// out by hand. A test builds bodies with the fixture's helpers, adds a joint to one of them, sets
// it up before the first step, then steps long enough to settle. A joint given no connected body
// holds to the world. Expected rest heights come from a spring's stretch at balance, weight over
// stiffness, with a mass of 1.
class JointTest : public testkit::PhysicsTest {};

TEST_F(JointTest, SpringToTheWorldSagsByWeightOverStiffness) {
  GameObject* weight = Ball("Weight", Vec3(0, 3, 0), 0.1f, true);
  auto* spring = weight->AddComponent<SpringJoint>();
  spring->spring = 100;
  spring->damper = 5;
  Steps(200);
  // Auto-configured: the connected anchor is where the weight started.
  EXPECT_EQ(spring->connectedAnchor(), Vec3(0, 3, 0));
  EXPECT_NEAR(weight->transform()->position().y, 3 - 9.81f / 100, 0.005f);
  EXPECT_NEAR(weight->transform()->position().x, 0, 1e-4f);
  // A low speed shows the weight has come to rest, not that it was caught swinging through the
  // right height.
  EXPECT_LT(glm::length(weight->GetComponent<Rigidbody>()->velocity()), 0.01f);
}

TEST_F(JointTest, SpringIsSlackInsideItsRange) {
  GameObject* weight = Ball("Weight", Vec3(0, 4.5f, 0), 0.1f, true);
  auto* spring = weight->AddComponent<SpringJoint>();
  // Left on, this would put the anchor at the ball's start, y = 4.5, instead of 5.
  spring->SetAutoConfigureConnectedAnchor(false);
  spring->SetConnectedAnchor(Vec3(0, 5, 0));
  spring->spring = 50;
  spring->damper = 2;
  spring->maxDistance = 1;
  Steps(3);
  // The ball starts 0.5 from the anchor, inside maxDistance, so three steps of 0.02 s give pure
  // gravity: 0.5886 m/s down.
  EXPECT_NEAR(weight->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.06f, 1e-3f);  // free fall
  Steps(250);
  // The spring pulls only on the stretch beyond maxDistance: 5 - 1 - 0.1962 = 3.8038.
  EXPECT_NEAR(weight->transform()->position().y, 5 - 1 - 9.81f / 50, 0.01f);
}

TEST_F(JointTest, StiffSpringsStayStable) {
  GameObject* weight = Ball("Weight", Vec3(0, 3, 0), 0.05f, true);
  weight->GetComponent<Rigidbody>()->SetMass(0.01f);
  auto* spring = weight->AddComponent<SpringJoint>();
  spring->spring = 10000;  // far beyond what an explicit step could take at this mass
  spring->damper = 0;
  // Unheld, this speed would carry the ball 0.1 in one step, twice the distance allowed below.
  weight->GetComponent<Rigidbody>()->SetVelocity(Vec3(5, 0, 0));
  Steps(100);
  EXPECT_LT(Distance(weight->transform()->position(), Vec3(0, 3, 0)), 0.05f);
}

TEST_F(JointTest, SpringBetweenBodiesPullsThemTogetherAndTheyDoNotCollide) {
  GameObject* a = Ball("A", Vec3(-1, 5, 0), 0.3f, true);
  GameObject* b = Ball("B", Vec3(1, 5, 0), 0.3f, true);
  for (GameObject* go : {a, b}) go->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* spring = a->AddComponent<SpringJoint>();
  spring->SetConnectedBody(b->GetComponent<Rigidbody>());
  spring->SetAutoConfigureConnectedAnchor(false);
  spring->SetConnectedAnchor(Vec3(0));  // b's centre
  spring->spring = 40;
  spring->damper = 4;
  Steps(150);
  // Their centres meet although the spheres overlap: joined bodies do not collide.
  EXPECT_LT(Distance(a->transform()->position(), b->transform()->position()), 0.05f);
  // Equal masses pulled by equal and opposite forces keep their midpoint at x = 0.
  EXPECT_NEAR(a->transform()->position().x + b->transform()->position().x, 0, 1e-3f);
}

TEST_F(JointTest, FixedJointFollowsAKinematicBody) {
  GameObject* arm = Box("Arm", Vec3(0, 2, 0), Vec3(0.5f), true);
  arm->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* load = Box("Load", Vec3(1, 2, 0), Vec3(0.5f), true);
  load->AddComponent<FixedJoint>()->SetConnectedBody(arm->GetComponent<Rigidbody>());
  for (int i = 1; i <= 50; ++i) {
    // One small move per step, 50 * 0.02 = 1 in all, brings the arm to y = 3.
    arm->transform()->SetPosition(Vec3(0, 2 + 0.02f * i, 0));
    Steps(1);
  }
  Steps(20);
  EXPECT_LT(Distance(load->transform()->position(), Vec3(1, 3, 0)), 0.02f);
}

TEST_F(JointTest, FixedToTheWorldHoldsAndEndsWithItsComponent) {
  GameObject* load = Box("Load", Vec3(0, 2, 0), Vec3(0.5f), true);
  auto* joint = load->AddComponent<FixedJoint>();
  Steps(30);
  EXPECT_NEAR(load->transform()->position().y, 2, 0.01f);
  Destroy(joint);
  Steps(30);
  // Free fall over 0.6 s is about 1.77, well past the 0.5 asked for.
  EXPECT_LT(load->transform()->position().y, 1.5f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyEndsTheJoint) {
  GameObject* anchor = Box("Anchor", Vec3(0, 5, 0), Vec3(0.2f), true);
  // Kinematic, so neither gravity nor the load's pull moves it.
  anchor->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* load = Ball("Load", Vec3(0, 4, 0), 0.2f, true);
  auto* spring = load->AddComponent<SpringJoint>();
  spring->SetConnectedBody(anchor->GetComponent<Rigidbody>());
  spring->spring = 200;
  spring->damper = 10;
  Steps(60);
  EXPECT_NEAR(load->transform()->position().y, 4 - 9.81f / 200, 0.01f);
  Destroy(anchor);
  Steps(30);
  EXPECT_EQ(spring->connectedBody(), nullptr);
  EXPECT_LT(load->transform()->position().y, 3.5f);
}

}  // namespace
}  // namespace engine
