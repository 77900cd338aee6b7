// Topping pieces landing: stuck to the dessert they hit, back to the pool from the ground, settled
// a moment after landing anywhere else, falling afresh when reused, and on a cone lying along
// their own forward whatever their place.
#include <string>
#include <vector>

#include "StageSceneFixture.h"
#include "engine/physics/Physics.h"
#include "game/core/LevelManager.h"
#include "game/levels/regular/Topping.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class ToppingTest : public StageSceneFixture {
 protected:
  void SetUp() override {
    StageSceneFixture::SetUp();
    // Three slabs side by side, their tops at y = 0: the counter, a cup and a shelf.
    ground = Slab("Ground", "Ground", -1.5f);
    cup = Slab("Cup", "Cup", 0);
    shelf = Slab("Shelf", "Untagged", 1.5f);
  }
  GameObject* Slab(const char* name, const char* tag, float x) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->transform()->SetPosition({x, -0.25f, 0});
    go->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.5f, 1.2f});
    return go;
  }
  // A gem dropped from 0.5 above the slab's middle.
  Topping* Drop(const GameObject* onto, const engine::Quat& rotation = engine::QuatIdentity, float dz = 0) {
    Vec3 at = onto->transform()->position() + Vec3(0, 0.75f, dz);
    GameObject* go = engine::PoolManager::Spawn(engine::Prefabs::Load("Toppings/Gem"), at, rotation);
    return go->GetComponent<Topping>();
  }
  static bool Settled(const Topping* t) {
    auto* rb = t->GetComponent<engine::Rigidbody>();
    return rb->isKinematic() && !t->GetComponent<engine::Collider>()->enabled();
  }
  GameObject *ground = nullptr, *cup = nullptr, *shelf = nullptr;
};

TEST_F(ToppingTest, APieceSticksToTheDessertGoesBackFromTheGroundAndSettlesElsewhere) {
  Topping* inCup = Drop(cup);
  Topping* onGround = Drop(ground);
  Topping* onShelf = Drop(shelf);
  const engine::Ref<GameObject> grounded = onGround->gameObject();
  Until([&] { return onShelf->hasCollided; }, "the shelf is reached");
  // Landed elsewhere: still loose for its delay.
  EXPECT_FALSE(Settled(onShelf));
  EXPECT_TRUE(Settled(inCup));
  EXPECT_EQ(inCup->transform()->parent(), cup->transform());
  EXPECT_TRUE(engine::PoolManager::IsSpawned(inCup->gameObject()));
  ASSERT_TRUE(grounded) << "a pooled piece is put away, never destroyed";
  EXPECT_FALSE(engine::PoolManager::IsSpawned(grounded.get()));
  Frames(static_cast<int>(onShelf->delay * 60) + 2);
  EXPECT_TRUE(Settled(onShelf));
  EXPECT_EQ(onShelf->transform()->parent(), nullptr);
  EXPECT_TRUE(engine::PoolManager::IsSpawned(onShelf->gameObject()));

  // The grounded piece comes back as the next one and falls as a new piece would.
  Topping* again = Drop(cup);
  EXPECT_EQ(again->gameObject(), grounded.get());
  EXPECT_FALSE(again->hasCollided);
  EXPECT_FALSE(Settled(again));
  Until([&] { return again->transform()->parent() == cup->transform(); }, "the reused piece reaches the cup");
  EXPECT_TRUE(Settled(again));
}

TEST_F(ToppingTest, OnAConeAPieceLiesAlongItsOwnForwardWhereverItLands) {
  auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  struct Row {
    const char* what;
    LevelType level;
    Axis axis;
  };
  const Row rows[] = {{"a cone level, the y angle set", LevelType::IceCreamCone, Axis::Y},
                      {"a cone level, no axis: left as it fell", LevelType::IceCreamCone, Axis::None},
                      {"another level: left as it fell", LevelType::Regular, Axis::Y}};
  const engine::Quat turned = engine::Euler(0, 40, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    levels->currentLevelType = row.level;
    std::vector<Topping*> pieces = {Drop(cup, turned, -0.3f), Drop(cup, turned, 0.3f)};
    for (Topping* t : pieces) {
      t->normalAxischange = row.axis;
      t->rotationValue = 15;
    }
    Until([&] { return Settled(pieces[0]) && Settled(pieces[1]); }, "both stick");
    bool faced = row.level == LevelType::IceCreamCone && row.axis != Axis::None;
    for (Topping* t : pieces) {
      if (faced) {
        EXPECT_NEAR(t->transform()->eulerAngles().y, 15, 0.01f);
        EXPECT_GT(glm::dot(t->transform()->up(), Vec3(0, 1, 0)), 0.999f) << "standing on the flat top";
      } else {
        EXPECT_LT(engine::Angle(t->transform()->rotation(), turned), 0.01f);
      }
    }
    EXPECT_LT(engine::Angle(pieces[0]->transform()->rotation(), pieces[1]->transform()->rotation()), 0.01f)
        << "the same turn at two places";
    for (Topping* t : pieces) engine::PoolManager::Despawn(t->gameObject());
  }
}

}  // namespace
}  // namespace game::testing
