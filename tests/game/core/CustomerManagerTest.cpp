/*
 * Drives the customer manager through the real "Level" scene, frame by frame, and checks where the
 * customer stands, which animation plays and when. A customer spawns, walks in, turns and opens
 * the menu; a served dessert is mounted, the reaction plays and the level ends; then the customer
 * leaves and the next one comes. The stored counters and the customer state are shared by all
 * these steps, so tests set them before the boot or ahead of the scene's first frame. Durations
 * are taken by noting the engine time at one change and comparing it at the next.
 */
#include "game/core/CustomerManager.h"

#include "CustomerFixture.h"
#include "engine/services/Analytics.h"
#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/core/TimeManager.h"
#include "game/progression/DailyUnlockManager.h"

namespace game::testing {
namespace {

using engine::Vec3;
namespace Analytics = engine::services::Analytics;

// Positions count as equal within a thousandth of a unit and rotations within half a degree, so
// rounding at the end of a move does not fail a test.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-3f) { return engine::Distance(a, b) < eps; }
bool Near(const engine::Quat& a, const engine::Quat& b, float degrees = 0.5f) { return engine::Angle(a, b) < degrees; }

class CustomerManagerTest : public CustomerFixture {};

// Follows one arrival through its phases: half a second of waiting, the walk, the turn, and only
// then the standing state and the menu.
TEST_F(CustomerManagerTest, ACustomerWalksInTurnsToTheCounterAndOpensTheMenu) {
  ASSERT_TRUE(BootPastFirstLevel());
  ASSERT_TRUE(CM().customer);
  Customer& c = Current();
  EXPECT_TRUE(Near(c.transform()->position(), Point(CM().start)->position())) << "spawned at the start point";
  EXPECT_TRUE(Near(c.transform()->rotation(), engine::Euler(0, 270, 0))) << "facing the way it walks";
  EXPECT_EQ(State(), CustomerData::CustomerState::Start);

  double spawned = Now();
  // The first frame in which the position differs from the start point marks the beginning of the
  // walk; the walk's length is measured from there.
  ASSERT_TRUE(StepUntil([&] { return !Near(c.transform()->position(), Point(CM().start)->position()); }));
  double walking = Now();
  EXPECT_NEAR(walking - spawned, 0.5, 0.05) << "it waits half a second before it walks";
  EXPECT_EQ(StateName(c), "Walk");
  Vec3 spot = Point(CM().stand)->position();
  ASSERT_TRUE(StepUntil([&] { return Near(c.transform()->position(), spot); }));
  EXPECT_NEAR(Now() - walking, CM().customerMoveTime, 0.05) << "the walk takes the move time";
  // Arriving at the spot is not yet standing. Code that waits for Stand can rely on the turn being
  // finished too.
  EXPECT_NE(State(), CustomerData::CustomerState::Stand) << "it still has to turn";
  EXPECT_FALSE(MenuOpen());

  double arrived = Now();
  ASSERT_TRUE(WaitStanding());
  EXPECT_NEAR(Now() - arrived, CM().customerRotateTime, 0.05) << "the turn takes the rotate time";
  EXPECT_TRUE(Near(c.transform()->rotation(), Point(CM().stand)->rotation()));
  EXPECT_TRUE(Near(c.transform()->position(), spot));
  EXPECT_EQ(StateName(c), "Idle");
  EXPECT_TRUE(MenuOpen()) << "the main menu opens for the new customer";
  EXPECT_EQ(LM().currentLevelType, LevelType::None) << "past the first level nothing starts by itself";
}

// Boots without presetting any counter, so the first-level path runs: a woman is drawn and, once
// she stands, the level begins unasked.
TEST_F(CustomerManagerTest, TheFirstCustomerOfAFreshInstallIsAWomanAndThePopsicleLevelStartsByItself) {
  engine::Ref<engine::GameObject> gameplay;
  // The callback runs before the scene's first frame. It gives the UI an inactive gameplay screen,
  // so that finding it active later proves the level start switched it on.
  ASSERT_TRUE(BootToLevel([&] {
    gameplay = engine::GameObject::Create("GameplayScreen");
    gameplay->SetActive(false);
    UI().GameplayScreen = gameplay;
  }));
  ASSERT_TRUE(StepUntil([] { return CustomerManager::Instance()->customer; }, 5));
  int index = CustomerData::CUSTOMER.Get();
  // The range is asserted first, because the index is used on the list right after.
  ASSERT_GE(index, 0);
  ASSERT_LT(index, static_cast<int>(CM().customerProperties.size()));
  EXPECT_FALSE(CM().customerProperties[index].isMale);
  EXPECT_EQ(Current().gameObject()->sourcePrefab()->path(), CM().customerProperties[index].prefab);

  ASSERT_TRUE(WaitStanding());
  // One more frame lets whatever the arrival sets off run before the screen is looked at.
  eng->Step();
  EXPECT_TRUE(gameplay->activeSelf()) << "the gameplay screen shows";
  EXPECT_EQ(LM().currentLevelType, LevelType::Popsicle);
  const auto* started = Analytics::Last("missionStarted");
  ASSERT_NE(started, nullptr) << "the level started with no tap on the start screen";
  EXPECT_EQ(started->params["missionID"], 1);
  EXPECT_EQ(started->params["missionType"], "popsicle");
}

// Serving: the dessert goes onto the customer's mount, the reaction follows, and the end of the
// level opens three seconds later.
TEST_F(CustomerManagerTest, EachServingOperationMountsTheDessertAndTheReactionFollows) {
  // One way of serving: the routine to call, the dessert, and what should come of it. A mount of
  // {3, 2} means child 3 of itemReceivePosition, then child 2 of that.
  struct Case {
    const char* how;
    DessertLook dessert;
    Vec3 rotationOffset;
    bool satisfied;
    std::vector<int> mount;  // child indices below itemReceivePosition
    bool turns;              // the dessert's local rotation goes to the offset
  };
  const Vec3 flip{0, 0, 180};
  // The mount follows the dessert: cups, snow cones and waffles use child 0, popsicles child 1,
  // regular cones child 2, and filled cones a child of child 3 chosen by cone type. Popsicles and
  // cones turn to the offset; the others keep the rotation they had.
  const Case cases[] = {
      {"ServeCustomers", {LevelType::Regular}, {}, true, {0}, false},
      {"ServeCustomers", {LevelType::Regular}, {}, false, {0}, false},
      {"ServePopsicle",
       {LevelType::Popsicle, ConeMoldType::None, IceCreamConeType::None, PopsicleMoldType::Unicorn},
       flip,
       true,
       {1},
       true},
      {"ServePopsicle", {LevelType::SnowCone}, {}, false, {0}, false},
      {"ServePopsicle", {LevelType::Waffle}, {}, true, {0}, false},
      {"ServeIceCream",
       {LevelType::Popsicle, ConeMoldType::None, IceCreamConeType::None, PopsicleMoldType::Bar},
       {},
       true,
       {1},
       true},
      {"ServeIceCream", {LevelType::IceCreamCone, ConeMoldType::Regular, IceCreamConeType::Fish}, {}, true, {2}, true},
      {"ServeIceCream",
       {LevelType::IceCreamCone, ConeMoldType::Filled, IceCreamConeType::Hand},
       {0, 90, 0},
       false,
       {3, 2},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " kind " + std::to_string(static_cast<int>(c.dessert.kind)));
    // Each row boots from empty prefs and restarts at its end, so counters written by one level's
    // end cannot change the next row.
    engine::Prefs::DeleteAll();
    ASSERT_TRUE(BootPastFirstLevel());
    ASSERT_TRUE(WaitStanding());
    Customer& customer = Current();
    LM().currentLevelType = c.dessert.kind;
    LM().customerSatisfied = c.satisfied;
    CM().customerServeTime = 0.9f;  // unlike the cones' fixed half second
    Dessert d = MakeDessert(c.dessert);
    CM().Receive();
    std::string how = c.how;
    // ServeIceCream takes its own half second even for the popsicle row. With the manager's serve
    // time set to 0.9, a routine using the wrong duration misses the 0.05 tolerance.
    float serveTime = how == "ServeIceCream" ? 0.5f : 0.9f;
    double served = Now();
    // Ends are compared with this count, so any recorded earlier are not mistaken for this one.
    const int endsBefore = LevelEnds();
    if (how == "ServeCustomers") Run(CM().ServeCustomers(d.handed));
    if (how == "ServePopsicle") Run(CM().ServePopsicle(d.handed, c.dessert.kind, c.rotationOffset, c.dessert.coneMold));
    if (how == "ServeIceCream") Run(CM().ServeIceCream(d.handed, c.dessert.kind, c.rotationOffset, c.dessert.coneMold));
    // Read after mounting, so it is relative to the mount. No frame is stepped between starting
    // the routine and the checks below: the new parent, the kinematic bodies and the disabled
    // collider must be in place at once, and only the slide takes time.
    engine::Quat heldAt = d.served->transform()->localRotation();

    engine::Transform* mount = customer.itemReceivePosition.get();
    for (int i : c.mount) mount = mount->GetChild(i);
    EXPECT_EQ(customer.item.get(), d.served);
    EXPECT_EQ(d.served->transform()->parent(), mount);
    // A body left under physics control would be pulled away from the hand while the customer
    // moves.
    EXPECT_TRUE(d.served->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(d.inner->GetComponent<engine::Rigidbody>()->isKinematic()) << "every body under it";
    EXPECT_FALSE(d.served->GetComponent<engine::BoxCollider>()->enabled()) << "its own collider";
    EXPECT_TRUE(d.inner->GetComponent<engine::BoxCollider>()->enabled()) << "only its own";

    // The slide is over when the dessert sits at the mount's own origin, whatever point it was
    // served from.
    ASSERT_TRUE(StepUntil([&] { return Near(d.served->transform()->localPosition(), Vec3(0)); }));
    EXPECT_NEAR(Now() - served, serveTime, 0.05);
    if (c.turns)
      EXPECT_TRUE(Near(d.served->transform()->localRotation(), engine::Euler(c.rotationOffset)));
    else
      EXPECT_TRUE(Near(d.served->transform()->localRotation(), heldAt)) << "keeps its rotation";
    std::string reaction = c.satisfied ? "Happy" : "Sad";
    // The reaction has to follow within five frames of the slide's end; the wait for the level's
    // end is measured from it.
    ASSERT_TRUE(StepUntil([&] { return StateName(customer) == reaction; }, 5));
    EXPECT_EQ(customer.isHappy, c.satisfied);
    double reacted = Now();
    ASSERT_TRUE(StepUntil([&] { return LevelEnds() > endsBefore; }, 400));
    EXPECT_NEAR(Now() - reacted, CustomerManager::kServedWait, 0.05);
    Restart();
  }
}

// Runs a whole change of customers: serve, leave, destroy, spawn the next and wait for it to
// stand. It also checks that a second hand-over cannot cut in.
TEST_F(CustomerManagerTest, TheCustomerLeavesWithTheDessertAndTheNextOneWalksIn) {
  // Past the counts that ask for a rating, so the end screen's record opens no rate-us screen.
  ASSERT_TRUE(BootPastFirstLevel(3));
  ASSERT_TRUE(WaitStanding());
  // A Ref turns false once its object is destroyed, which is how the test sees that the customer
  // and the cup are gone.
  engine::Ref<Customer> first = CM().customer;
  LM().currentLevelType = LevelType::Regular;
  Dessert d = MakeDessert({LevelType::Regular});
  engine::Ref<engine::GameObject> cup = d.served;
  Run(CM().ServeCustomers(d.handed));
  ASSERT_TRUE(StepUntil([] { return LevelEnds() > 0; }));

  UI().ToggleMainMenuScreen(false, false);  // as Play closed it
  CM().CustomerExit();
  ASSERT_TRUE(StepUntil([&] { return StateName(*first) == "WalkWithCup"; }));
  EXPECT_TRUE(Near(first->transform()->rotation(), engine::Euler(0, 270, 0))) << "it turned before walking";
  double walking = Now();
  Vec3 exit = Point(CM().end)->position();
  // The customer may be destroyed in the very frame it reaches the exit, so the Ref is tested
  // before the position is read.
  ASSERT_TRUE(StepUntil([&] { return !first || Near(first->transform()->position(), exit); }));
  EXPECT_NEAR(Now() - walking, CM().customerMoveTime, 0.05);
  ASSERT_TRUE(StepUntil([&] { return !first; }, 3)) << "the customer is destroyed at the exit";
  EXPECT_FALSE(cup) << "with the dessert";
  ASSERT_TRUE(CM().customer);
  // The flag is raised while the new customer is still on its way and drops only when it stands;
  // this is what turns the second StartLoop below into a no-op.
  EXPECT_TRUE(CM().loopStarted);
  EXPECT_EQ(State(), CustomerData::CustomerState::Start);
  EXPECT_EQ(engine::FindObjectsOfType<Customer>().size(), 1u);

  // A second hand-over while this one runs does nothing.
  engine::Ref<Customer> second = CM().customer;
  Run(CM().StartLoop());
  eng->Step();
  EXPECT_TRUE(second);
  EXPECT_EQ(CM().customer.get(), second.get());
  EXPECT_EQ(engine::FindObjectsOfType<Customer>().size(), 1u);

  ASSERT_TRUE(WaitStanding());
  EXPECT_FALSE(CM().loopStarted);
  EXPECT_TRUE(Near(second->transform()->position(), Point(CM().stand)->position()));
  EXPECT_TRUE(MenuOpen()) << "it opens again for the next customer";
}

// A VIP sent away shakes its head and walks off empty-handed while the next customer comes in: the
// counter is not left empty for a whole walk out and a whole walk in.
TEST_F(CustomerManagerTest, ADeclinedVipWalksOffAsTheNextCustomerComesIn) {
  // The VIP flag is set ahead of the scene's first frame, so that the customer who walks in is
  // already the VIP.
  ASSERT_TRUE(BootPastFirstLevel(3, [] { LevelManager::ISVIPLEVEL.Set(1); }));
  ASSERT_TRUE(WaitStanding());
  engine::Ref<Customer> vip = CM().customer;
  const double declined = Now();
  UI().RejectVIPLevel();
  // The same walking state serves for leaving with or without a dessert.
  ASSERT_TRUE(StepUntil([&] { return StateName(*vip) == "WalkWithCup"; })) << "it shakes its head, then goes";
  const double denied = Now();
  ASSERT_TRUE(CM().customer);
  EXPECT_NE(CM().customer.get(), vip.get()) << "the next customer is already on its way";
  engine::Ref<Customer> next = CM().customer;
  // For the length of the walk out both customers exist, but the manager's customer already refers
  // to the new one.
  EXPECT_EQ(engine::FindObjectsOfType<Customer>().size(), 2u);
  ASSERT_TRUE(WaitStanding());
  EXPECT_EQ(CM().customer.get(), next.get());
  // With a move time of 2 and a rotate time of 0.5 the limit is 0.5 + 2 + 0.5 + 0.1 = 3.1 seconds.
  // Waiting for the VIP to walk off first would add about two more and fail.
  EXPECT_LT(Now() - denied, CM().customerRotateTime + CM().customerMoveTime + CM().customerRotateTime + 0.1)
      << "it came in while the other walked off";
  EXPECT_LT(Now() - declined, 5.0);
  EXPECT_TRUE(MenuOpen());
  ASSERT_TRUE(StepUntil([&] { return !vip; })) << "the declined customer is gone at the exit";
  EXPECT_EQ(engine::FindObjectsOfType<Customer>().size(), 1u);
  EXPECT_TRUE(next);
}

// The return from the shop finds the customer standing: it is placed at once, without the walk.
TEST_F(CustomerManagerTest, AfterTheShopTheCustomerIsAtTheCounterAtOnce) {
  ASSERT_TRUE(BootPastFirstLevel(3));
  ASSERT_TRUE(WaitStanding());
  ASSERT_TRUE(SettleScenes());
  MainManager::SwitchScene("Shop");
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Shop"; }));
  ASSERT_TRUE(SettleScenes());
  MainManager::SwitchScene("Level");
  // The scene can be active before its manager and customer exist, so all three are awaited before
  // Current() is used.
  ASSERT_TRUE(StepUntil(
      [] { return ActiveScene() == "Level" && CustomerManager::Instance() && CustomerManager::Instance()->customer; }));
  EXPECT_TRUE(Near(Current().transform()->position(), Point(CM().stand)->position()));
  EXPECT_TRUE(Near(Current().transform()->rotation(), Point(CM().stand)->rotation()));
  EXPECT_TRUE(MenuOpen()) << "the new scene's menu";
  // The position is checked again after sixty frames, to catch a walk that would begin late.
  eng->RunFrames(60);
  EXPECT_TRUE(Near(Current().transform()->position(), Point(CM().stand)->position())) << "no walk";
}

// Both the standing state and the single revenge day are set before the first frame. The customer
// is thus placed without a walk, and one step is enough to see the angry state and the giver's
// template.
TEST_F(CustomerManagerTest, OnARevengeLevelTheStandingCustomerIsAngry) {
  ASSERT_TRUE(BootPastFirstLevel(3, [] {
    CustomerData::Instance()->currentCustomerState = CustomerData::CustomerState::Stand;
    LevelManager::Instance()->days = {Days{"revenge", {Level{false, true}}}};
  }));
  eng->Step();
  ASSERT_TRUE(CM().customer);
  EXPECT_TRUE(Near(Current().transform()->position(), Point(CM().stand)->position()));
  EXPECT_EQ(StateName(Current()), "Revenge Angry");
  EXPECT_EQ(Current().gameObject()->sourcePrefab()->path(), "Customers/RevengeGiverEx") << "the giver comes";
}

// At the counter the daily-reward screen opens when a reward is due and not all are taken.
TEST_F(CustomerManagerTest, TheDailyScreenOpensOnArrivalWhenARewardIsDue) {
  // The screen should open only if the day ran out during the walk and a reward is still left to
  // take.
  struct Case {
    bool overDuringTheWalk;
    bool allTaken;
    bool screen;
  };
  for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    engine::Prefs::DeleteAll();
    // The clock is set two seconds before the timer's end. Arriving takes about three seconds, so
    // the row that expects no screen depends on this clock moving only through Advance.
    engine::Clock::SetNow({2024, 3, 10, 23, 59, 58});
    TimeManager::TIMESET.Set(1);
    TimeManager::ENDTIME.Set(engine::Culture::Format({2024, 3, 11, 0, 0, 0}));
    // With a single item in the list, an index of 1 lies past its end: everything has been taken.
    if (c.allTaken) DailyUnlockManager::DAILYITEMINDEX.Set(1);
    ASSERT_TRUE(BootPastFirstLevel(3, [] {
      // The boot helper clears the daily items just before it runs this callback, so the item put
      // in here stays.
      DailyUnlockManager::Instance()->dailyItems = {{"coins", DailyItemType::Cash, 100, nullptr}};
    }));
    EXPECT_FALSE(UI().DailyRewardScreen->activeSelf()) << "the timer runs: the day starts";
    // Sixty seconds on, it is 00:00:58 of the next day and the timer has run out while the
    // customer is still walking.
    if (c.overDuringTheWalk) engine::Clock::Advance(60);
    ASSERT_TRUE(WaitStanding());
    EXPECT_EQ(UI().DailyRewardScreen->activeSelf(), c.screen) << c.overDuringTheWalk << c.allTaken;
    // Gives the real time back, so that the fixed date does not carry over into the next row or a
    // later test.
    engine::Clock::UseSystem();
    Restart();
  }
}

}  // namespace
}  // namespace game::testing
