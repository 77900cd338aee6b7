// The revenge ending: the giver passes the dessert to its victim, who reacts; the end of the level
// follows the giver's animation.
#include "CustomerFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Shapes.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/RevengeLevelManager.h"
#include "game/progression/UpgradeItem.h"

namespace game::testing {
namespace {

using engine::Transform;
using engine::Vec3;
using Scenario = RevengeLevelScenario;

class CustomerRevengeTest : public CustomerFixture {
 protected:
  // The day and the revenge level are put in place by a callback handed to the boot. The level is
  // captured by value, so the callback does not depend on the caller's object.
  bool BootRevenge(const RevengeLevel& level) {
    return BootPastFirstLevel(3, [level] {
      LevelManager::Instance()->days = {Days{"revenge", {Level{false, true}, Level{}}}};
      RevengeLevelManager::Instance()->revengeLevels = {level};
    });
  }
  // The suffix completes both prefab paths, so giver and receiver always come as a pair: "Boss"
  // gives RevengeGiverBoss and RevengeReceiverBoss.
  static RevengeLevel Revenge(Scenario scenario, LevelType kind, RevengeType type, const std::string& who) {
    RevengeLevel level;
    level.revengeLevelScenario = scenario;
    level.revengeLevelType = kind;
    level.revengeType = type;
    level.customerGiver = "Customers/RevengeGiver" + who;
    level.customerReceiver = "Customers/RevengeReceiver" + who;
    return level;
  }
};

// RevengeTriggersFor is called as a plain function, without booting a level. Boss has its own
// prefix and Nerd shares the one of Regular. The giver's trigger depends on scenario, satisfaction
// and dessert kind, while the harm can change the receiver's trigger alone.
TEST_F(CustomerRevengeTest, TheTriggersFollowScenarioSatisfactionKindAndHarm) {
  struct Case {
    Scenario scenario;
    // True means that the revenge worked, so the victim suffers; false means that the victim
    // enjoyed the dessert.
    bool satisfied;
    // True for a Regular dessert. Otherwise the triggers take the _Popsicle ending, with the
    // exception of Revenge_Receive_Fire and Boss_Receive_Fire, which have no such variant in this
    // table.
    bool regular;
    RevengeType type;
    const char* giver;
    const char* receiver;
  };
  using T = RevengeType;
  // One combination breaks the pattern: in the Regular scenario, a dessert that is not Regular
  // gives Revenge_Receive_Vomit_Popsicle whatever the harm. With HotPepper, the same dessert gives
  // Revenge_Receive_Fire in the Nerd scenario.
  const Case cases[] = {
      // The victim liked it: the harm plays no part.
      {Scenario::Regular, false, true, T::Poop, "Revenge_Give_Happy", "Revenge_Receive_Happy"},
      {Scenario::Regular, false, false, T::HotPepper, "Revenge_Give_Happy_Popsicle", "Revenge_Receive_Happy_Popsicle"},
      {Scenario::Nerd, false, true, T::None, "Revenge_Give_Happy", "Revenge_Receive_Happy"},
      {Scenario::Nerd, false, false, T::Poop, "Revenge_Give_Happy_Popsicle", "Revenge_Receive_Happy_Popsicle"},
      {Scenario::Boss, false, true, T::HotPepper, "Boss_Give_Happy", "Boss_Receive_Happy"},
      {Scenario::Boss, false, false, T::None, "Boss_Give_Happy_Popsicle", "Boss_Receive_Happy_Popsicle"},
      // The revenge worked.
      {Scenario::Regular, true, true, T::Poop, "Revenge_Give_Vomit", "Revenge_Receive_Vomit"},
      {Scenario::Regular, true, true, T::HotPepper, "Revenge_Give_Vomit", "Revenge_Receive_Fire"},
      {Scenario::Regular, true, true, T::None, "Revenge_Give_Vomit", ""},
      {Scenario::Regular, true, false, T::Poop, "Revenge_Give_Vomit_Popsicle", "Revenge_Receive_Vomit_Popsicle"},
      {Scenario::Regular, true, false, T::HotPepper, "Revenge_Give_Vomit_Popsicle", "Revenge_Receive_Vomit_Popsicle"},
      {Scenario::Regular, true, false, T::None, "Revenge_Give_Vomit_Popsicle", "Revenge_Receive_Vomit_Popsicle"},
      {Scenario::Nerd, true, true, T::Poop, "Revenge_Give_Vomit", "Revenge_Receive_Vomit"},
      {Scenario::Nerd, true, true, T::HotPepper, "Revenge_Give_Vomit", "Revenge_Receive_Fire"},
      {Scenario::Nerd, true, true, T::None, "Revenge_Give_Vomit", ""},
      {Scenario::Nerd, true, false, T::Poop, "Revenge_Give_Vomit_Popsicle", "Revenge_Receive_Vomit_Popsicle"},
      {Scenario::Nerd, true, false, T::HotPepper, "Revenge_Give_Vomit_Popsicle", "Revenge_Receive_Fire"},
      {Scenario::Nerd, true, false, T::None, "Revenge_Give_Vomit_Popsicle", ""},
      {Scenario::Boss, true, true, T::Poop, "Boss_Give_Vomit", "Boss_Receive_Vomit"},
      {Scenario::Boss, true, true, T::HotPepper, "Boss_Give_Vomit", "Boss_Receive_Fire"},
      {Scenario::Boss, true, true, T::None, "Boss_Give_Vomit", ""},
      {Scenario::Boss, true, false, T::Poop, "Boss_Give_Vomit_Popsicle", "Boss_Receive_Vomit_Popsicle"},
      {Scenario::Boss, true, false, T::HotPepper, "Boss_Give_Vomit_Popsicle", "Boss_Receive_Fire"},
      {Scenario::Boss, true, false, T::None, "Boss_Give_Vomit_Popsicle", ""},
  };
  for (const Case& c : cases) {
    auto triggers = CustomerManager::RevengeTriggersFor(c.scenario, c.satisfied, c.regular, c.type);
    // Names the failing row by its four inputs, since the expected strings repeat between rows.
    std::string row = std::to_string(static_cast<int>(c.scenario)) + " " + std::to_string(c.satisfied) + " " +
                      std::to_string(c.regular) + " " + std::to_string(static_cast<int>(c.type));
    EXPECT_EQ(triggers.giver, c.giver) << row;
    EXPECT_EQ(triggers.receiver, c.receiver) << row;
  }
  // The plain numbers are pinned here, because the playthrough below compares the active camera
  // with this same function and would not notice a changed number.
  EXPECT_EQ(CustomerManager::RevengeCamera(Scenario::Regular), 19);
  EXPECT_EQ(CustomerManager::RevengeCamera(Scenario::Boss), 21);
  EXPECT_EQ(CustomerManager::RevengeCamera(Scenario::Nerd), 22);
}

// Over frames with the real templates and clips: the hand-over and the drop come from the giver's
// clip, and the end of the level opens 0.25 s plus that clip's length after serving.
TEST_F(CustomerRevengeTest, TheRevengeEndingPlaysOutAndTheEndOfTheLevelFollowsTheGiversClip) {
  struct Case {
    RevengeLevel level;
    DessertLook dessert;
    bool satisfied;
    // A scenario's list can hold more than one pair of places: in the Regular scenario the cup
    // uses 0 and 1 and the popsicle 2 and 3.
    int giverSpot, receiverSpot;  // in the scenario's list
    const char* giverState;
    const char* receiverState;
  };
  // The rows cover each scenario, both outcomes, and the three kinds Regular, Popsicle and
  // IceCreamCone. The cone in the last row plays the _Popsicle states, as would any dessert that
  // is not Regular.
  const Case cases[] = {
      {Revenge(Scenario::Regular, LevelType::Regular, RevengeType::Poop, "Ex"),
       {LevelType::Regular},
       true,
       0,
       1,
       "Revenge_Give_Vomit",
       "Revenge_Receive_Vomit"},
      {Revenge(Scenario::Regular, LevelType::Popsicle, RevengeType::HotPepper, "Ex"),
       {LevelType::Popsicle, ConeMoldType::None, IceCreamConeType::None, PopsicleMoldType::Flower},
       false,
       2,
       3,
       "Revenge_Give_Happy_Popsicle",
       "Revenge_Receive_Happy_Popsicle"},
      {Revenge(Scenario::Boss, LevelType::Popsicle, RevengeType::HotPepper, "Boss"),
       {LevelType::Popsicle, ConeMoldType::None, IceCreamConeType::None, PopsicleMoldType::Bar},
       true,
       0,
       1,
       "Boss_Give_Vomit_Popsicle",
       "Boss_Receive_Fire"},
      {Revenge(Scenario::Nerd, LevelType::IceCreamCone, RevengeType::Poop, "Nerd"),
       {LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Hand},
       true,
       0,
       1,
       "Revenge_Give_Vomit_Popsicle",
       "Revenge_Receive_Vomit_Popsicle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.giverState);
    // Each row boots the game again within one test, so saved values from the row before have to
    // go first.
    engine::Prefs::DeleteAll();
    ASSERT_TRUE(BootRevenge(c.level));
    ASSERT_TRUE(WaitStanding());
    // Held through a Ref because the customer is destroyed before the row ends; the Ref then tests
    // false, which the wait near the end relies on.
    engine::Ref<Customer> giver = CM().customer;
    EXPECT_EQ(giver->gameObject()->sourcePrefab()->path(), c.level.customerGiver);
    Scenario scenario = c.level.revengeLevelScenario;
    const auto& spots = scenario == Scenario::Boss   ? CM().bossRevengePositions
                        : scenario == Scenario::Nerd ? CM().nerdRevengePositions
                                                     : CM().revengePositions;
    // The Regular scenario has no set of its own, hence the null and the guarded checks further
    // down.
    engine::Ref<engine::GameObject> set = scenario == Scenario::Boss   ? CM().bossOffice
                                          : scenario == Scenario::Nerd ? CM().nerdBackground
                                                                       : nullptr;

    // The kind and the outcome are written directly, standing in for a level that was really
    // played.
    LM().currentLevelType = c.dessert.kind;
    LM().revengeSatisfied = c.satisfied;
    Dessert d = MakeDessert(c.dessert);
    engine::Ref<engine::GameObject> dessert = d.served;
    CM().Receive();
    // Cones are served through ServePopsicle as well, which is why it also takes the kind and the
    // cone mold.
    if (c.dessert.kind == LevelType::Regular)
      Run(CM().ServeCustomers(d.handed));
    else
      Run(CM().ServePopsicle(d.handed, c.dessert.kind, {}, c.dessert.coneMold));
    // Serving is over when the dessert rests at the origin of its mount. The times measured below
    // count from this moment.
    ASSERT_TRUE(StepUntil([&] { return engine::Distance(dessert->transform()->localPosition(), Vec3(0)) < 1e-3f; }));
    double servedAt = Now();
    const int endsBefore = LevelEnds();
    eng->RunFrames(3);
    // Three frames are well inside the wait before the ending, so the customer must still be in
    // the receiving state.
    EXPECT_EQ(StateName(*giver), c.dessert.kind == LevelType::Regular ? "ReceiveCup" : "ReceivePopsicle")
        << "no reaction on a revenge level";
    // The victim's appearance marks the start of the ending. The tolerance of 0.05 s is three
    // frames at 1/60 s.
    ASSERT_TRUE(StepUntil([] { return CustomerManager::Instance()->revengeCustomer; }, 60));
    EXPECT_NEAR(Now() - servedAt, CustomerManager::kRevengeServedWait, 0.05);
    double endingAt = Now();

    engine::Ref<Customer> receiver = CM().revengeCustomer;
    EXPECT_EQ(receiver->gameObject()->sourcePrefab()->path(), c.level.customerReceiver);
    EXPECT_LT(engine::Distance(giver->transform()->position(), spots[c.giverSpot]->position()), 1e-4f);
    EXPECT_LT(engine::Distance(receiver->transform()->position(), spots[c.receiverSpot]->position()), 1e-4f);
    EXPECT_LT(engine::Angle(receiver->transform()->rotation(), spots[c.receiverSpot]->rotation()), 0.1f);
    if (set) {
      EXPECT_TRUE(set->activeSelf());
    }
    EXPECT_EQ(CameraManager::Instance()->activeCamera(), CustomerManager::RevengeCamera(scenario));
    EXPECT_EQ(CM().revengeItem.get(), dessert.get());
    // The giver's mount is asked for with the boss flag set in every scenario, whereas the
    // receiver's further down takes it from the scenario. Using the same flag for both would give
    // a wrong mount outside the Boss scenario.
    EXPECT_EQ(dessert->transform()->parent(), giver->GetRevengeParent(dessert.get(), true));
    EXPECT_TRUE(CM().rotateRevengeItem);
    // The world rotation to be kept while rotateRevengeItem is on. The dessert hangs from a hand
    // that the clip moves, so without this correction it would tilt along.
    engine::Quat held = CM().revengeCupRot;
    EXPECT_EQ(StateName(*giver), c.giverState);
    EXPECT_EQ(StateName(*receiver), c.receiverState);
    eng->RunFrames(20);
    EXPECT_LT(engine::Angle(dessert->transform()->rotation(), held), 0.1f) << "the giver's hand does not tip it";

    Transform* receiverMount = receiver->GetRevengeParent(dessert.get(), scenario == Scenario::Boss);
    // A change of parent is the sign that the hand-over has happened. It is expected 0.9 s after
    // the ending began.
    ASSERT_TRUE(StepUntil([&] { return dessert->transform()->parent() == receiverMount; }, 120))
        << "the giver's clip hands it over";
    EXPECT_NEAR(Now() - endingAt, 0.9, 0.05);
    EXPECT_LT(engine::Distance(dessert->transform()->localPosition(), Vec3(0)), 1e-4f);
    // From here on a popsicle or cone follows the receiver's hand, so the fixed rotation is
    // released.
    if (c.dessert.kind != LevelType::Regular) {
      EXPECT_FALSE(CM().rotateRevengeItem);
      // The Flower mold has to be rolled by half a turn in the receiver's hand; the other rows sit
      // unrotated.
      float z = c.dessert.mold == PopsicleMoldType::Flower ? 180 : 0;
      EXPECT_LT(engine::Angle(dessert->transform()->localRotation(), engine::Euler(0, 0, z)), 0.1f);
    }

    if (c.satisfied) {
      // Dropping detaches the dessert from any parent, so that the receiver's hand no longer
      // carries it along.
      ASSERT_TRUE(StepUntil([&] { return dessert->transform()->parent() == nullptr; }, 200))
          << "the vomit clips drop the dessert";
      EXPECT_FALSE(CM().rotateRevengeItem);
      auto* body = dessert->GetComponent<engine::Rigidbody>();
      EXPECT_FALSE(body->isKinematic());
      eng->RunFrames(2);
      // Two frames of 1/60 s under ordinary gravity of 9.81 would give about 0.33 downwards, so a
      // speed above 1 needs the extra push.
      EXPECT_LT(body->velocity().y, -1.0f) << "it falls with the downward push";
    }

    // Read while the giver is still in its ending state, because the length belongs to the state
    // that is current on layer 0.
    float clip = giver->animator()->GetCurrentAnimatorStateInfo(0).length;
    ASSERT_TRUE(StepUntil([&] { return LevelEnds() > endsBefore; }, 400));
    EXPECT_NEAR(Now() - servedAt, CustomerManager::kRevengeServedWait + clip, 0.08);
    EXPECT_FALSE(UI().fadeScreen->gameObject()->activeSelf()) << "the screen controller's fade ran first";
    EXPECT_EQ(UI().fadeScreen->color.a, 0);
    // The exact count shows that the end of the level was announced once and not again while the
    // fade ran.
    EXPECT_EQ(LevelEnds(), endsBefore + 1);

    // The end screen finishes the reaction and sends the pair away; the next customer comes.
    CM().VomitFinish(true, c.satisfied);
    // After a revenge that worked, the receiver's animator is switched off; otherwise it keeps
    // playing.
    EXPECT_EQ(receiver->animator()->enabled(), !c.satisfied);
    CM().CustomerExit();
    // Both Refs turn false once the two customers have been destroyed, and the dessert has to be
    // gone with them.
    ASSERT_TRUE(StepUntil([&] { return !giver && !receiver; }, 200));
    EXPECT_FALSE(dessert);
    if (set) {
      EXPECT_FALSE(set->activeSelf());
    }
    ASSERT_TRUE(CM().customer);
    EXPECT_FALSE(CM().revengeCustomer);
    // Closes the running game so that the next row can boot its own.
    Restart();
  }
}

// Of the four combinations, two act. A revenge that worked stops the receiver, and an ordinary
// customer who was not satisfied recovers. The other two must leave both customers alone.
TEST_F(CustomerRevengeTest, VomitFinishEndsTheReactionOfTheRightCustomer) {
  struct Case {
    bool revenge, satisfied;
    bool receiverStops, customerRecovers;
  };
  for (Case c : {Case{true, true, true, false}, Case{true, false, false, false}, Case{false, false, false, true},
                 Case{false, true, false, false}}) {
    engine::Prefs::DeleteAll();
    ASSERT_TRUE(BootPastFirstLevel());
    ASSERT_TRUE(WaitStanding());
    Customer& customer = Current();
    // The receiver is made and registered by hand, which spares the test from playing through a
    // whole ending.
    auto* receiverObject = engine::Instantiate(engine::Prefabs::Load("Customers/RevengeReceiverEx"));
    Customer* receiver = receiverObject->GetComponent<Customer>();
    CM().revengeCustomer = receiver;
    // Effects are switched on for both customers, so ending the reaction of the wrong one would
    // show as well.
    for (Customer* who : {&customer, receiver})
      for (auto& effect : who->revengeEffects) effect->SetActive(true);
    eng->Step();

    CM().VomitFinish(c.revenge, c.satisfied);
    // The animator needs a frame to enter the state that VomitFinish asks for.
    eng->Step();
    EXPECT_EQ(!receiver->animator()->enabled(), c.receiverStops) << c.revenge << c.satisfied;
    EXPECT_EQ(!receiver->revengeEffects[0]->activeSelf(), c.receiverStops);
    EXPECT_EQ(!customer.revengeEffects[0]->activeSelf(), c.customerRecovers);
    EXPECT_EQ(StateName(customer) == "Vomit Finish", c.customerRecovers);
    Restart();
  }
}

// The dessert falls out of the receiver's hands as a body of its own.
TEST_F(CustomerRevengeTest, DropCupMakesTheDessertFallWithConvexShapes) {
  ASSERT_TRUE(BootPastFirstLevel());
  auto mesh = engine::Shapes::Box(Vec3(0.3f));
  for (bool skin : {true, false}) {
    engine::GameObject* dessert = engine::GameObject::Create("Dessert");
    dessert->transform()->SetPosition({0, 1, -3});
    auto* own = dessert->AddComponent<engine::BoxCollider>();
    // The dessert's own box starts disabled, so in the pass without a skin DropCup has to switch
    // it on.
    own->SetEnabled(false);
    engine::MeshCollider* current = nullptr;
    if (skin) {
      // The holder carries two skins, and its level of 1 selects the second. That is the shape
      // expected to be made convex.
      auto* holder = engine::GameObject::Create("Cup Skins", dessert->transform())->AddComponent<UpgradeItem>();
      for (int i = 0; i < 2; ++i) {
        auto* shape = engine::GameObject::Create("Skin", holder->transform())->AddComponent<engine::MeshCollider>();
        shape->SetSharedMesh(mesh);
        if (i == 1) current = shape;
      }
      holder->level = 1;
    }
    // The filling is present in both passes, which shows that mesh shapes outside the skins are
    // made convex too.
    auto* filling = engine::GameObject::Create("Filling", dessert->transform())->AddComponent<engine::MeshCollider>();
    filling->SetSharedMesh(mesh);
    engine::Transform* hand = engine::GameObject::Create("Hand")->transform();
    dessert->transform()->SetParent(hand);
    // DropCup works on revengeItem, so the dessert is handed over through that field as a running
    // ending would leave it.
    CM().revengeItem = dessert;
    CM().rotateRevengeItem = true;

    CM().DropCup();
    EXPECT_FALSE(CM().rotateRevengeItem);
    EXPECT_EQ(dessert->transform()->parent(), nullptr);
    // The two values must be opposite: with a skin the box stays off, and without one it is
    // enabled.
    EXPECT_NE(own->enabled(), skin) << "a cup skin collides through its model instead";
    if (current) {
      EXPECT_TRUE(current->convex());
    }
    EXPECT_TRUE(filling->convex());
    auto* body = dessert->GetComponent<engine::Rigidbody>();
    // The dessert was made without a body, and the checks that follow read from it.
    ASSERT_NE(body, nullptr) << "a body is added";
    EXPECT_FALSE(body->isKinematic());
    eng->RunFrames(2);
    EXPECT_LT(body->velocity().y, -1.0f);
    engine::Destroy(dessert);
  }
}

// The decline of a VIP level waits for the head shake itself, not for the pose before it.
TEST_F(CustomerRevengeTest, CustomerDenialLastsTheDenialAnimation) {
  ASSERT_TRUE(BootPastFirstLevel());
  ASSERT_TRUE(WaitStanding());
  // A decline that judged by the time played in the current state would end at once here, because
  // the idle clip has already run past its end.
  eng->RunFrames(400);  // long past the idle clip's first pass
  double start = Now();
  engine::RoutineHandle denial = Run(CM().CustomerDenial());
  // One frame lets the animator enter the new state; before that, the length read below would be
  // the idle clip's.
  eng->Step();
  EXPECT_EQ(StateName(Current()), "Denial");
  float length = Current().animator()->GetCurrentAnimatorStateInfo(0).length;
  // A length near zero would let a decline that does not wait at all pass the last check.
  ASSERT_GT(length, 0.5f);
  ASSERT_TRUE(StepUntil([&] { return !denial.IsRunning(); }, 300));
  EXPECT_NEAR(Now() - start, length, 0.05);
}

}  // namespace
}  // namespace game::testing
