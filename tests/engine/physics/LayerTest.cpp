// Layers: names and masks, the layer collision matrix and pairwise ignores.
#include "PhysicsTestKit.h"

namespace engine {
namespace {

using testkit::ContactLog;

class LayerTest : public testkit::PhysicsTest {
 protected:
  // A ball above a shelf above the floor; returns where the ball ends up.
  float DropOntoShelf(int shelfLayer, int ballLayer, int frames = 60) {
    GameObject* floor = Floor();
    floor->transform()->SetPosition(Vec3(0, -2.5f, 0));      // top at -2
    shelf = Box("Shelf", Vec3(0, -0.5f, 0), Vec3(2, 1, 2));  // top at 0
    shelf->layer = shelfLayer;
    ball = Ball("Ball", Vec3(0, 1, 0), 0.25f, true);
    ball->layer = ballLayer;
    Steps(frames);
    return ball->transform()->position().y;
  }
  GameObject* shelf = nullptr;
  GameObject* ball = nullptr;
};

TEST_F(LayerTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");
  EXPECT_EQ(LayerMask::NameToLayer("Ingredient"), -1);
  LayerMask::SetLayerName(9, "Ingredient");
  LayerMask::SetLayerName(31, "Ice Cream");
  EXPECT_EQ(LayerMask::NameToLayer("Ingredient"), 9);
  EXPECT_EQ(LayerMask::GetMask("Ingredient"), 1 << 9);
  EXPECT_EQ(LayerMask::GetMask({"Default", "Ingredient", "Ice Cream"}), 1 | (1 << 9) | int(1u << 31));
  LogCapture log;
  EXPECT_EQ(LayerMask::GetMask({"Nope", "Ingredient"}), 1 << 9);  // the unknown one adds nothing
  EXPECT_EQ(log.Count("Nope"), 1);
  LayerMask::SetLayerName(32, "Too far");
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(Physics::DefaultRaycastLayers & (1 << 2), 0);
}

TEST_F(LayerTest, IgnoredLayerPairsPassThroughEachOther) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
  Physics::IgnoreLayerCollision(9, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
  EXPECT_NEAR(DropOntoShelf(9, 9), -1.75f, 0.02f);  // through the shelf, onto the floor
}

TEST_F(LayerTest, OtherLayerPairsStillCollide) {
  Physics::IgnoreLayerCollision(9, 9);
  Physics::IgnoreLayerCollision(12, 14);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(14, 12));
  EXPECT_NEAR(DropOntoShelf(9, 14), 0.25f, 0.02f);
}

TEST_F(LayerTest, IgnoringWhileTouchingEndsTheContactAndReenablingRestoresIt) {
  EXPECT_NEAR(DropOntoShelf(9, 9), 0.25f, 0.02f);
  auto* log = ball->AddComponent<ContactLog>();
  Physics::IgnoreLayerCollision(9, 9, true);
  Steps(40);
  EXPECT_NEAR(ball->transform()->position().y, -1.75f, 0.02f);
  EXPECT_EQ(log->Count("End:Shelf"), 1);
  EXPECT_EQ(log->Count("Begin:Shelf"), 0);
  Physics::IgnoreLayerCollision(9, 9, false);
  ball->transform()->SetPosition(Vec3(0, 1, 0));
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
  EXPECT_EQ(log->Count("Begin:Shelf"), 1);
  // Out-of-range layers are refused, not wrapped.
  LogCapture capture;
  Physics::IgnoreLayerCollision(9, 40);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 40));
  EXPECT_EQ(capture.Errors(), 2);
}

TEST_F(LayerTest, ALayerChangedAtRunTimeCounts) {
  Physics::IgnoreLayerCollision(9, 11);
  EXPECT_NEAR(DropOntoShelf(9, 0), 0.25f, 0.02f);
  ball->layer = 11;
  ball->GetComponent<Rigidbody>()->WakeUp();
  Steps(40);
  EXPECT_NEAR(ball->transform()->position().y, -1.75f, 0.02f);
}

TEST_F(LayerTest, ChildCollidersOfOneBodyFollowTheirOwnLayers) {
  Physics::IgnoreLayerCollision(9, 9);
  GameObject* floor = Floor();
  floor->layer = 9;
  // One body with a foot on layer 9 (ignored by the floor) and one on layer 0.
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetPosition(Vec3(0, 1, 0));
  body->AddComponent<Rigidbody>();
  GameObject* ghost = Box("Ghost", Vec3(-0.5f, 0.6f, 0), Vec3(0.4f), false, body->transform());
  ghost->layer = 9;
  Box("Solid", Vec3(0.5f, 1, 0), Vec3(0.4f), false, body->transform());
  Steps(120);
  // It rests on the solid foot; the ghost foot hangs lower, through the floor.
  float solid = GameObject::Find("Body/Solid")->transform()->position().y;
  EXPECT_GT(solid, 0.15f);
  EXPECT_LT(solid, 0.3f);
  EXPECT_LT(ghost->transform()->position().y, 0.1f);
}

TEST_F(LayerTest, PairwiseIgnores) {
  DropOntoShelf(0, 0, 0);
  Collider* s = shelf->GetComponent<Collider>();
  Collider* b = ball->GetComponent<Collider>();
  Physics::IgnoreCollision(s, b);
  EXPECT_TRUE(Physics::GetIgnoreCollision(b, s));
  // A second ball still lands on the shelf.
  GameObject* other = Ball("Other", Vec3(0.6f, 1, 0), 0.25f, true);
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, -1.75f, 0.02f);
  EXPECT_NEAR(other->transform()->position().y, 0.25f, 0.02f);
  Physics::IgnoreCollision(s, b, false);
  EXPECT_FALSE(Physics::GetIgnoreCollision(s, b));
  // The ignore survives switching a collider off and on, and dies with the collider.
  Physics::IgnoreCollision(s, other->GetComponent<Collider>());
  other->GetComponent<Collider>()->SetEnabled(false);
  other->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_TRUE(Physics::GetIgnoreCollision(s, other->GetComponent<Collider>()));
  Steps(40);
  EXPECT_NEAR(other->transform()->position().y, -1.75f, 0.02f);
  // Queries do not use the pairwise ignores.
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, s);
}

// However a collider goes, its ignores go with it; kept, a long run of levels piles them up.
TEST_F(LayerTest, AnIgnoreGoesWithItsColliderHoweverTheColliderGoes) {
  struct Way {
    const char* name;
    bool underInactiveParent;                    // never enabled
    std::function<void(GameObject* go)> before;  // what happens to it first, a frame ahead
    bool componentOnly;                          // the collider is destroyed, not its object
  };
  const std::vector<Way> ways = {
      {"while in the world", false, nullptr, false},
      {"after being switched off", false, [](GameObject* go) { go->GetComponent<Collider>()->SetEnabled(false); },
       false},
      {"in an object switched off", false, [](GameObject* go) { go->SetActive(false); }, false},
      {"never enabled", true, nullptr, false},
      {"alone, off, its object staying", false, [](GameObject* go) { go->GetComponent<Collider>()->SetEnabled(false); },
       true},
  };
  GameObject* keep = Box("Keep", Vec3(0, 0, 0));
  Collider* kept = keep->GetComponent<Collider>();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const int before = Physics::IgnoredPairCount();
    GameObject* parent = GameObject::Create("Parent");
    if (way.underInactiveParent) parent->SetActive(false);
    GameObject* go = Box("Going", Vec3(3, 0, 0), Vec3(1), false, parent->transform());
    Physics::IgnoreCollision(kept, go->GetComponent<Collider>());
    ASSERT_EQ(Physics::IgnoredPairCount(), before + 1);
    if (way.before) {
      way.before(go);
      Steps(1);
    }
    if (way.componentOnly)
      Destroy(go->GetComponent<Collider>());
    else
      Destroy(parent);
    Steps(1);
    EXPECT_EQ(Physics::IgnoredPairCount(), before);
    if (way.componentOnly) Destroy(parent);
    Steps(1);
  }
}

}  // namespace
}  // namespace engine
