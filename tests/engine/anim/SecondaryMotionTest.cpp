#include <gtest/gtest.h>

#include "AnimTestUtil.h"

namespace engine {
namespace {

// A tail of three links hanging down one unit each from its root.
class SecondaryMotionTest : public ::testing::Test {
 protected:
  SecondaryMotionTest() {
    root = GameObject::Create("Tail")->transform();
    mid = GameObject::Create("T1", root)->transform();
    mid->SetLocalPosition({0, -1, 0});
    tip = GameObject::Create("T2", mid)->transform();
    tip->SetLocalPosition({0, -1, 0});
    motion = root->gameObject()->AddComponent<SecondaryMotion>();
    eng.Step();
  }
  Engine eng;
  Transform* root = nullptr;
  Transform* mid = nullptr;
  Transform* tip = nullptr;
  SecondaryMotion* motion = nullptr;
};

TEST_F(SecondaryMotionTest, LagsBehindAMoveAndSpringsBack) {
  root->SetPosition({1, 0, 0});
  eng.Step();
  EXPECT_LT(tip->position().x, 0.9f) << "the tip trails behind the root";
  EXPECT_NEAR(Distance(root->position(), mid->position()), 1, 1e-3f) << "links keep their length";
  EXPECT_NEAR(Distance(mid->position(), tip->position()), 1, 1e-3f);

  eng.RunFrames(240);
  EXPECT_NEAR(tip->position().x, 1, 0.01f);
  EXPECT_NEAR(tip->position().y, -2, 0.01f);
}

TEST_F(SecondaryMotionTest, SwitchedOffTheChainIsRigidAtRest) {
  root->SetPosition({1, 0, 0});
  eng.RunFrames(3);
  ASSERT_GT(std::fabs(tip->position().x - 1), 0.05f);
  motion->SetEnabled(false);
  EXPECT_NEAR(tip->position().x, 1, 1e-4f) << "switching off puts the chain back at rest";
  root->SetPosition({3, 0, 0});
  eng.RunFrames(2);
  EXPECT_NEAR(tip->position().x, 3, 1e-4f);
  EXPECT_NEAR(tip->position().y, -2, 1e-4f);
}

TEST_F(SecondaryMotionTest, FollowsAPoseSetFromOutsideAsItsRest) {
  // What an animator does each frame: write the link's local rotation before late frame.
  for (int i = 0; i < 240; ++i) {
    mid->SetLocalRotation(Euler(0, 0, 90));
    eng.Step();
  }
  // Turned 90 degrees about z, the second link points along +x from the first.
  EXPECT_NEAR(tip->position().x, 1, 0.02f);
  EXPECT_NEAR(tip->position().y, -1, 0.02f);
}

}  // namespace
}  // namespace engine
