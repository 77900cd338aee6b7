// Where a customer holds a dessert, where the end screen shows it, and how it turns there.
#include "CustomerFixture.h"
#include "engine/anim/SecondaryMotion.h"
#include "game/core/RevengeLevelManager.h"

namespace game::testing {
namespace {

using engine::Transform;
using engine::Vec3;
using Path = std::vector<int>;

// An empty path gives t itself, and {3, 0} means child 3 and then its child 0. Once a step yields
// null the remaining steps keep it null, so a mount that is not there reaches the caller as null.
Transform* Below(Transform* t, const Path& path) {
  for (int i : path) t = t ? t->GetChild(i) : nullptr;
  return t;
}

class CustomerMountTest : public CustomerFixture {
 protected:
  // The base set-up has to come first, because booting uses what it prepares. A failed ASSERT in
  // SetUp makes the test framework skip the test body, so no test here runs without a booted
  // level.
  void SetUp() override {
    CustomerFixture::SetUp();
    ASSERT_TRUE(BootPastFirstLevel());
  }
  // The served dessert held by the current customer, as Serve leaves it.
  static Dessert Hold(const DessertLook& look) {
    // GetParent is given the kind and the cone mold but not the cone's design, so the dessert has
    // to be in the customer's hands before the mount is asked for. The fields are set directly,
    // without running the serving routine.
    Dessert d = MakeDessert(look);
    Current().item = d.served;
    Current().itemType = look.kind;
    return d;
  }
  // The revenge level in play is of this kind.
  static void RevengeKind(LevelType kind) {
    // The whole list is replaced by one level with its other fields at their defaults, so nothing
    // from an earlier row of a table can be picked.
    RevengeLevel level;
    level.revengeLevelType = kind;
    RevengeLevelManager::Instance()->revengeLevels = {level};
  }
};

// Children 0, 1 and 2 of the receive position take cups, popsicles and cones in a Regular mold.
// Other cones go to child 3, where the design picks a child of its own, or child 3 itself for the
// three patterns.
TEST_F(CustomerMountTest, GetParentPicksTheMountByKindAndCone) {
  struct Case {
    DessertLook dessert;
    Path mount;
  };
  // The mold is decided before the design: a Fish cone goes to child 2 with a Regular mold but to
  // 3/0 with a Filled one. A mold of None counts like Filled, as the Dotted row shows, and a kind
  // of None stays on the receive position itself.
  const Case cases[] = {
      {{LevelType::None}, {}},
      {{LevelType::Regular}, {0}},
      {{LevelType::SnowCone}, {0}},
      {{LevelType::Waffle}, {0}},
      {{LevelType::Popsicle}, {1}},
      {{LevelType::IceCreamCone, ConeMoldType::Regular, IceCreamConeType::Fish}, {2}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Fish}, {3, 0}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::XmasTree}, {3, 1}},
      {{LevelType::IceCreamCone, ConeMoldType::None, IceCreamConeType::Dotted}, {3, 1}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Banana}, {3, 1}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Hand}, {3, 2}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::EiffelTower}, {3, 3}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Pattern1}, {3}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Pattern2}, {3}},
      {{LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Pattern3}, {3}},
  };
  for (const Case& c : cases) {
    Hold(c.dessert);
    Transform* expected = Below(Current().itemReceivePosition.get(), c.mount);
    // Without this check a customer lacking the mount could pass, since null would equal null in
    // the comparison below.
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(Current().GetParent(c.dessert.kind, c.dessert.coneMold), expected)
        << static_cast<int>(c.dessert.kind) << " cone " << static_cast<int>(c.dessert.cone);
  }
}

// The kind comes from the revenge level in play, while the mold and design come from the dessert
// that is passed in. Unlike in GetParent, snow cones and waffles have no child here and sit on the
// base mount itself.
TEST_F(CustomerMountTest, GetRevengeParentPicksTheMountByTheRevengeKind) {
  struct Case {
    LevelType kind;
    DessertLook dessert;
    // What the caller asks for; bossMount below says which base the answer must hang from. The two
    // differ in the first row alone: a Regular dessert stays on the revenge mount even when the
    // boss mount is requested.
    bool useBoss;
    bool bossMount;
    Path mount;
  };
  const Case cases[] = {
      {LevelType::Regular, {LevelType::Regular}, true, false, {0}},
      {LevelType::Regular, {LevelType::Regular}, false, false, {0}},
      {LevelType::Popsicle, {LevelType::Popsicle}, true, true, {1}},
      {LevelType::Popsicle, {LevelType::Popsicle}, false, false, {1}},
      {LevelType::IceCreamCone,
       {LevelType::IceCreamCone, ConeMoldType::Regular, IceCreamConeType::Hand},
       true,
       true,
       {2}},
      {LevelType::IceCreamCone,
       {LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Hand},
       false,
       false,
       {3, 2}},
      {LevelType::IceCreamCone,
       {LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Fish},
       true,
       true,
       {3, 0}},
      {LevelType::IceCreamCone,
       {LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Pattern2},
       true,
       true,
       {3}},
      {LevelType::SnowCone, {LevelType::SnowCone}, true, true, {}},
      {LevelType::Waffle, {LevelType::Waffle}, false, false, {}},
  };
  for (const Case& c : cases) {
    // The level's kind has to be in place before the question is asked, and it is set anew for
    // each row.
    RevengeKind(c.kind);
    // The dessert is an argument of GetRevengeParent, so the customer does not need to hold it.
    Dessert d = MakeDessert(c.dessert);
    Customer& who = Current();
    Transform* base = (c.bossMount ? who.bossReceivePosition : who.revengeReceivePosition).get();
    EXPECT_EQ(who.GetRevengeParent(d.served, c.useBoss), Below(base, c.mount))
        << static_cast<int>(c.kind) << " boss " << c.useBoss << " cone " << static_cast<int>(c.dessert.cone);
  }
}

// A customer made without some of the mount's children holds the dessert on the nearest mount there is.
TEST_F(CustomerMountTest, AMissingMountFallsBackToItsParent) {
  // This customer is built by hand, so it has just the children added here. Mounts are found by
  // index, which makes the order of creation matter and the names of the objects irrelevant.
  Customer* bare = engine::GameObject::Create("Bare")->AddComponent<Customer>();
  Transform* mount = engine::GameObject::Create("Mount", bare->transform())->transform();
  engine::GameObject::Create("Cup", mount);
  bare->itemReceivePosition = mount;
  Dessert cone = MakeDessert({LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Fish});
  // The design is read from the held item, so a Fish cone is put there; with all the children
  // present it would go to 3/0.
  bare->item = cone.served;
  engine::LogCapture log;
  EXPECT_EQ(bare->GetParent(LevelType::Regular, ConeMoldType::None), mount->GetChild(0));
  // The mount has one child, index 0, so child 1 for popsicles does not exist and the search stops
  // at the mount.
  EXPECT_EQ(bare->GetParent(LevelType::Popsicle, ConeMoldType::None), mount);
  EXPECT_EQ(bare->GetParent(LevelType::IceCreamCone, ConeMoldType::Filled), mount) << "no child 3, so no child 3/0";
  // These two take the indices 1 and 2, so that the next child created becomes index 3, the one
  // cones look for.
  engine::GameObject::Create("Popsicle", mount);
  engine::GameObject::Create("Rolled", mount);
  Transform* designs = engine::GameObject::Create("Designs", mount)->transform();
  EXPECT_EQ(bare->GetParent(LevelType::IceCreamCone, ConeMoldType::Filled), designs) << "child 3 without its child 0";
  // The three fallbacks above each leave a message: child 1 for the popsicle, child 3 for the
  // cone, then child 0 of child 3. More messages are tolerated.
  EXPECT_GE(log.Count("has no child"), 3);
  // With no receive position at all, the last resort is the customer's own transform. The revenge
  // and boss positions were never set on this customer, so GetRevengeParent ends there too.
  bare->itemReceivePosition.reset();
  EXPECT_EQ(bare->GetParent(LevelType::Regular, ConeMoldType::None), bare->transform());
  EXPECT_EQ(bare->GetRevengeParent(cone.served, true), bare->transform());
}

TEST_F(CustomerMountTest, MoveCupPutsTheDessertOnItsDisplayMountAndBringCupBackReturnsIt) {
  struct Case {
    DessertLook dessert;
    int child;  // -1: the display mount itself
  };
  // These kinds have no child of their own on the display and use it directly.
  std::vector<Case> cases = {{{LevelType::Regular}, -1}, {{LevelType::SnowCone}, -1}, {{LevelType::Waffle}, -1}};
  auto cone = [](IceCreamConeType t) { return DessertLook{LevelType::IceCreamCone, ConeMoldType::Filled, t}; };
  // The mold is the fourth field, so the cone mold and the cone design before it have to be
  // spelled out as None.
  auto mold = [](PopsicleMoldType t) {
    return DessertLook{LevelType::Popsicle, ConeMoldType::None, IceCreamConeType::None, t};
  };
  using C = IceCreamConeType;
  using M = PopsicleMoldType;
  // The children match those of GetParent's child 3: Fish on 0, the tree, dotted and banana cones
  // on 1, the hand on 2 and the tower on 3. Patterns use the display itself.
  for (auto [t, child] : std::vector<std::pair<C, int>>{{C::None, -1},
                                                        {C::Pattern1, -1},
                                                        {C::Fish, 0},
                                                        {C::Pattern2, -1},
                                                        {C::XmasTree, 1},
                                                        {C::Pattern3, -1},
                                                        {C::Dotted, 1},
                                                        {C::Hand, 2},
                                                        {C::Banana, 1},
                                                        {C::EiffelTower, 3}})
    cases.push_back({cone(t), child});
  // Several molds share a child, and the highest index used is 5, which is why the stand below
  // needs six children.
  for (auto [t, child] : std::vector<std::pair<M, int>>{{M::None, -1},
                                                        {M::Bar, 0},
                                                        {M::Twirl, 0},
                                                        {M::Foot, 1},
                                                        {M::Pineapple, 0},
                                                        {M::Mickey, 2},
                                                        {M::ChocoBar, 0},
                                                        {M::PawHand, 1},
                                                        {M::Cactus, 3},
                                                        {M::Butterfly, 4},
                                                        {M::Flower, 5},
                                                        {M::Unicorn, 5},
                                                        {M::GummyBear, 5}})
    cases.push_back({mold(t), child});

  // The end screen's stand: a display mount with six children, each posed differently.
  Transform* stand = engine::GameObject::Create("Stand")->transform();
  // The display gets a parent because a dessert shown on the display itself is attached beside it,
  // under that parent.
  stand->SetPosition({0, 1, 1});
  Transform* display = engine::GameObject::Create("Display", stand)->transform();
  display->SetLocalPosition({0.5f, 0, 0});
  display->SetLocalScale(Vec3(2));
  // Position, turn and scale change with the index, so landing on a wrong child shows up. Child 3
  // sits 0.4 above the display, which its scale of 2 makes 0.8 in the world, and is turned by 90
  // degrees with a scale of 0.8.
  for (int i = 0; i < 6; ++i) {
    Transform* t = engine::GameObject::Create("Mount " + std::to_string(i), display)->transform();
    t->SetLocalPosition({0, 0.1f * (i + 1), 0});
    t->SetLocalEulerAngles({0, 30.0f * i, 0});
    t->SetLocalScale(Vec3(0.5f + 0.1f * i));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.dessert.kind)) + " cone " +
                 std::to_string(static_cast<int>(c.dessert.cone)) + " mold " +
                 std::to_string(static_cast<int>(c.dessert.mold)));
    Dessert d = Hold(c.dessert);
    Customer& who = Current();
    // Bringing the dessert back uses itemParent, which has to be filled in by hand because no
    // serving took place.
    who.itemParent = who.GetParent(c.dessert.kind, c.dessert.coneMold);
    d.served->transform()->SetParent(who.itemParent.get());
    auto* tail = engine::GameObject::Create("Tail", d.served->transform())->AddComponent<engine::SecondaryMotion>();
    // The held pose is recorded after the dessert is attached to its mount and before it is moved;
    // the way back is compared with it.
    Vec3 position = d.served->transform()->position();
    engine::Quat rotation = d.served->transform()->rotation();
    Vec3 scale = d.served->transform()->localScale();
    // The body starts out movable, so finding it kinematic after the move proves that the move
    // changed it.
    d.served->GetComponent<engine::Rigidbody>()->SetKinematic(false);

    CM().MoveCustomerCup(display);
    Transform* mount = c.child < 0 ? display : display->GetChild(c.child);
    Transform* t = d.served->transform();
    // The dessert becomes a sibling of its mount, not a child. Both then share a parent, and that
    // is what makes comparing their local scales meaningful further down.
    EXPECT_EQ(t->parent(), mount->parent());
    // A popsicle, flat in its mold, stands up on its stick on display, resting on the mount.
    const bool standsUp = c.dessert.kind == LevelType::Popsicle;
    // Height is compared apart from the ground position, since a popsicle may stand higher than
    // its mount but must not sink below it.
    const Vec3 at = t->position(), want = mount->position();
    EXPECT_LT(engine::Distance(Vec3(at.x, 0, at.z), Vec3(want.x, 0, want.z)), 1e-4f);
    if (standsUp)
      EXPECT_GE(at.y, want.y - 1e-4f);
    else
      EXPECT_NEAR(at.y, want.y, 1e-4f);
    // The popsicle's quarter turn about x is applied in the mount's own frame, so it follows
    // whatever way the mount is facing.
    const engine::Quat pose = standsUp ? mount->rotation() * engine::Euler(-90, 0, 0) : mount->rotation();
    EXPECT_LT(engine::Angle(t->rotation(), pose), 0.1f);
    EXPECT_LT(engine::Distance(t->localScale(), mount->localScale()), 1e-5f);
    EXPECT_TRUE(who.canRotate);
    EXPECT_FALSE(tail->enabled()) << "tails stop swinging on display";
    EXPECT_TRUE(d.served->GetComponent<engine::Rigidbody>()->isKinematic());

    // The happy pass has to come first: the sad one leaves the dessert inactive, and nothing here
    // switches it on again.
    for (bool happy : {true, false}) {
      who.isHappy = happy;
      CM().BringCustomerCupBack();
      EXPECT_FALSE(who.canRotate);
      EXPECT_EQ(t->parent(), who.itemParent.get());
      EXPECT_LT(engine::Distance(t->position(), position), 1e-4f);
      EXPECT_LT(engine::Angle(t->rotation(), rotation), 0.1f);
      EXPECT_LT(engine::Distance(t->localScale(), scale), 1e-5f);
      EXPECT_EQ(d.served->activeSelf(), happy) << "a sad customer's dessert is hidden";
      // It goes back on display so that the second pass also has a move to undo.
      if (happy) CM().MoveCustomerCup(display);
    }
    engine::Destroy(d.handed);
  }
}

// On display the dessert turns at 60 degrees a second about its kind's axis.
TEST_F(CustomerMountTest, TheDessertTurnsOnTheEndScreenAboutItsKindsAxis) {
  // The first two both turn about the world's up axis but differ in the point that stays still:
  // the heart for one, the dessert's own origin for the other. Up is the dessert's own up axis,
  // and None means that it does not turn.
  enum class Axis { WorldUpThroughHeart, WorldUp, Up, None };
  struct Case {
    DessertLook dessert;
    Axis axis;
  };
  using C = IceCreamConeType;
  auto cone = [](C t) { return DessertLook{LevelType::IceCreamCone, ConeMoldType::Filled, t}; };
  const Case cases[] = {
      {{LevelType::Regular}, Axis::WorldUpThroughHeart},
      {{LevelType::SnowCone}, Axis::WorldUpThroughHeart},
      {{LevelType::Popsicle}, Axis::WorldUp},  // on its stick: it never swings upside down
      {{LevelType::Waffle}, Axis::Up},
      // Every cone design stands on its tip along its own y, so it turns about that and nothing else.
      {cone(C::Fish), Axis::Up},
      {cone(C::XmasTree), Axis::Up},
      {cone(C::Dotted), Axis::Up},
      {cone(C::Banana), Axis::Up},
      {cone(C::EiffelTower), Axis::Up},
      {cone(C::Pattern1), Axis::Up},
      {cone(C::Pattern2), Axis::Up},
      {cone(C::Pattern3), Axis::Up},
      {cone(C::Hand), Axis::Up},
      {cone(C::None), Axis::None},
  };
  // A tilted display mount, so that the dessert's own axes differ from the world's.
  Transform* display = engine::GameObject::Create("Display")->transform();
  display->SetPosition({0, 1, 0});
  // With an untilted mount the world's up and the dessert's up would be the same, and a turn about
  // the wrong one would go unnoticed.
  display->SetEulerAngles({20, 40, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.dessert.kind)) + " cone " +
                 std::to_string(static_cast<int>(c.dessert.cone)));
    Dessert d = Hold(c.dessert);
    CM().MoveCustomerCup(display);
    Transform* t = d.served->transform();
    // The first child of the dessert's first child serves as the heart, the point that cups and
    // snow cones turn around.
    Transform* heart = t->GetChild(0)->GetChild(0);
    engine::Quat before = t->rotation();
    Vec3 heartBefore = heart->position(), placed = t->position();
    // Taken before any frame runs, so that both the expected axis and the lean are measured
    // against the pose as placed.
    const Vec3 upright = t->up();
    Vec3 expected = c.axis == Axis::Up ? upright : engine::Vectors::Up;
    eng->RunFrames(30);
    // This is the turn in world space that leads from the old rotation to the new one. The x, y, z
    // part of such a quaternion lies along the axis of the turn.
    engine::Quat turn = t->rotation() * engine::Inverse(before);
    float angle = engine::Angle(before, t->rotation());
    if (c.axis == Axis::None) {
      EXPECT_LT(angle, 0.01f);
    } else {
      EXPECT_NEAR(angle, 30, 0.5f) << "60 degrees a second for half a second";
      Vec3 axis = engine::Normalized(Vec3(turn.x, turn.y, turn.z));
      // The absolute value is needed because a quaternion and its negative describe the same turn,
      // so the axis may come out pointing either way. The limit of 0.999 allows about 2.6 degrees
      // of error.
      EXPECT_GT(std::abs(glm::dot(axis, expected)), 0.999f);
    }
    if (c.axis == Axis::Up) {
      EXPECT_GT(glm::dot(t->up(), upright), 0.9999f) << "it leans out of its mount as it turns";
    }
    if (c.axis == Axis::WorldUpThroughHeart) {
      // The dessert's origin is free to move here, as long as the heart stays in place.
      EXPECT_LT(engine::Distance(heart->position(), heartBefore), 1e-3f);
    }
    if (c.axis == Axis::WorldUp) {
      EXPECT_LT(engine::Distance(t->position(), placed), 1e-3f);
    }
    // Turning is stopped before the dessert is destroyed. The next row's MoveCustomerCup switches
    // it on again.
    Current().canRotate = false;
    engine::Destroy(d.handed);
  }
}

}  // namespace
}  // namespace game::testing
