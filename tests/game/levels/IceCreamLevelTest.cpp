// The cone level on its real template, played by the finger: the branches of the cone kinds and
// of the locked and unlocked stages, dipping, and the faults that once undid a dip or served twice.
#include <algorithm>
#include <vector>

#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/services/Analytics.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/InputManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "tests/game/levels/ConePlay.h"

namespace game::testing {
namespace {

using States = IceCreamLevelStates;
namespace Analytics = engine::services::Analytics;

// One path through the level: the cone kind and the unlocks going in, and what the trail, the
// analytics and the dots must show coming out.
struct Branch {
  ConeMoldType type;
  bool dip, toppings;
  std::vector<States> states;  // after the cone pick
  // The mission names in the order their steps end. The size is also the expected number of lit
  // dots.
  std::vector<std::string> steps;
  // Dots visible, which can exceed the steps played: the Regular cone with both stages locked
  // shows 4 and lights 3.
  int dots;
};

class ConeBranchTest : public IceCreamLevelTest, public ::testing::WithParamInterface<Branch> {};

// Plays the stages the branch calls for, then compares the whole run with the expected lists.
// Rolling is played for a Regular cone alone, dipping and toppings when unlocked.
TEST_P(ConeBranchTest, EveryStageItsDotItsStepAndTheServing) {
  const Branch& b = GetParam();
  Start(b.dip, b.toppings);
  Pour(b.type);
  EXPECT_EQ(DotsShown(), b.dots);
  if (b.type == ConeMoldType::Regular) Roll();
  if (b.dip) {
    ToDipPose();
    Drag({270, 600}, {270, 200}, 1.0f);
    Frames(30);
    // Done is what ends the dip; the drag by itself leaves the level in DIPPING.
    UI().FinishTopping();
  }
  Until([] { return Cone().currentLevelState == States::FILLING; }, "filling");
  Fill();
  if (b.toppings) {
    Until([] { return Cone().currentLevelState == States::TOPPING; }, "toppings");
    Toppings();
  }
  Until([] { return Cone().currentLevelState == States::SERVING; }, "the serving");
  Frames(120);
  // Cuts off the states before the cone pick. If POURING was never seen, the list is empty and the
  // comparison fails.
  std::vector<States> states(std::find(trail->states.begin(), trail->states.end(), States::POURING),
                             trail->states.end());
  EXPECT_EQ(states, b.states);
  EXPECT_EQ(StepsEnded(), b.steps);
  EXPECT_EQ(DotsShown(), b.dots);
  EXPECT_EQ(DotsLit(), static_cast<int>(b.steps.size())) << "each played stage lights its dot";
  EXPECT_EQ(Cone().cone->coneType, IceCreamConeManager::Instance()->coneProperties[ConeIndex(b.type)].coneType);
  EXPECT_TRUE(Cone().cone->gameObject()->activeInHierarchy()) << "the finished cone is handed over";
  EXPECT_EQ(Analytics::Count("miniLevelCompleted"), static_cast<int>(b.steps.size())) << "each step ends once";
  // Done pressed again with the level already serving: the event count must stay where it was.
  UI().FinishTopping();
  Frames(30);
  EXPECT_EQ(Analytics::Count("miniLevelCompleted"), static_cast<int>(b.steps.size())) << "a late Done ends nothing";
}

// Both cone kinds and both settings of each unlock appear, though not all eight combinations.
// PRESSING has no step name, so it is in the states and not in the steps.
const Branch kBranches[] = {
    {ConeMoldType::Regular,
     true,
     true,
     {States::POURING, States::PRESSING, States::ROLLING, States::DIPPING, States::FILLING, States::TOPPING,
      States::SERVING},
     {"cone_pour", "cone_roll", "cone_dip", "cone_cream", "cone_topping"},
     5},
    {ConeMoldType::Regular,
     false,
     false,
     {States::POURING, States::PRESSING, States::ROLLING, States::FILLING, States::SERVING},
     {"cone_pour", "cone_roll", "cone_cream"},
     4},
    {ConeMoldType::Filled,
     true,
     false,
     {States::POURING, States::PRESSING, States::DIPPING, States::FILLING, States::SERVING},
     {"cone_pour", "cone_dip", "cone_cream"},
     4},
    {ConeMoldType::Filled,
     false,
     true,
     {States::POURING, States::PRESSING, States::FILLING, States::TOPPING, States::SERVING},
     {"cone_pour", "cone_cream", "cone_topping"},
     3},
};

INSTANTIATE_TEST_SUITE_P(Cones, ConeBranchTest, ::testing::ValuesIn(kBranches));

// Over the bowl, a Filled cone (no rolling) with dipping unlocked.
class DipTest : public IceCreamLevelTest {
 protected:
  // Toppings stay locked, and the wait for DIPPING comes before the dip panel's pick. A test body
  // starts with the cone at its pose and canDip true.
  void SetUp() override {
    IceCreamLevelTest::SetUp();
    Start(true, false);
    Pour(ConeMoldType::Filled);
    Until([] { return Cone().currentLevelState == States::DIPPING; }, "dipping");
    ToDipPose();
  }
  float ConeY() { return Cone().cone->transform()->position().y; }
};

// Three presses, each starting from the pose. The finger stays down while the height is measured,
// since letting go would start the lift.
TEST_F(DipTest, TheConeFollowsTheFingerDownAndStaysBetweenItsPoseAndItsLowestPoint) {
  struct Case {
    float dragDown;  // pixels, negative up
    const char* what;
  };
  // Both limits are read before the first drag, while the cone rests at its pose.
  const float start = ConeY(), lowest = Cone().cone->GetLowerHeight(true);
  ASSERT_LT(lowest, start);
  float last = start;
  for (const Case& c :
       {Case{-200, "up: held at the pose"}, Case{40, "a little down"}, Case{600, "far down: the bottom"}}) {
    SCOPED_TRACE(c.what);
    // Screen y grows upwards, so dragDown is subtracted: -200 ends at 700, 40 at 460, and 600 at
    // -100, below the screen's edge.
    Drag({270, 500}, {270, 500 - c.dragDown}, 0.3f, false);
    const float y = ConeY();
    EXPECT_LE(y, start + 1e-4f);
    EXPECT_GE(y, lowest - 1e-4f);
    if (c.dragDown < 0) {
      EXPECT_NEAR(y, start, 1e-4f);
    } else {
      // Compared with the previous case's height: 40 pixels must go below the pose, and 600 pixels
      // below where 40 reached.
      EXPECT_LT(y, last);
    }
    if (c.dragDown > 300) {
      EXPECT_NEAR(y, lowest, 1e-4f);
    }
    last = y;
    Up(270, 500 - c.dragDown);
    // Half a second at 60 frames a second for the lift; the next case needs the cone back at its
    // pose.
    Frames(30);
    EXPECT_NEAR(ConeY(), start, 1e-3f) << "lifted back after the release";
  }
}

// Follows one press from the start of the dip to the end of the lift: the flags, particles and
// Done button as it goes in, the coat on the way back up, and input refused until the cone is
// home.
TEST_F(DipTest, ADipPlaysInAndOutAndTheCoatOnlyDeepens) {
  EXPECT_FALSE(Shown(UI().DoneButton));
  Drag({270, 500}, {270, 100}, 0.5f, false);
  EXPECT_TRUE(Cone().isDipping);
  EXPECT_TRUE(Shown(UI().DoneButton)) << "Done once the dip began";
  EXPECT_TRUE(Cone().dippingParticles->isPlaying());
  // Read with the finger at its lowest. The twelve moves below bring it from 100 back up to 400
  // without a release, and the value must be exactly the same.
  const float deepest = Cone().cone->currentTopDipValue;
  for (int i = 1; i <= 12; ++i) Move(270, 100 + 25.0f * i);  // back up while still held
  EXPECT_EQ(Cone().cone->currentTopDipValue, deepest) << "the coat does not recede";
  Up(270, 400);
  EXPECT_FALSE(Cone().isDipping);
  EXPECT_FALSE(Cone().canDip) << "no input while the cone lifts";
  // A second press while the lift is running, dragged down as a dip would be. The cone must still
  // be higher five frames later.
  Down(270, 500);
  Move(270, 100);
  const float lifting = ConeY();
  Frames(5);
  EXPECT_GT(ConeY(), lifting) << "the lift ignores the finger";
  Up(270, 100);
  Until([] { return Cone().canDip; }, "back at the pose");
}

// canDip guards the flip: the first turn clears it, a flip asked for during the turn changes
// nothing, and one asked for after it returns turns the cone down again.
TEST_F(DipTest, FlipTurnsTheConeOnlyWhenItMayDip) {
  Cone().FlipCone();
  EXPECT_TRUE(Cone().isDown == false) << "turned to the fill pose";
  EXPECT_FALSE(Cone().canDip);
  const bool down = Cone().isDown;
  UI().FlipPopsicle();
  EXPECT_EQ(Cone().isDown, down) << "no flip while turning";
  Until([] { return Cone().canDip; }, "turned");
  UI().FlipPopsicle();
  EXPECT_TRUE(Cone().isDown);
}

// Done arrives while the release's lift is still moving the cone. That lift must neither restore
// canDip when it would have finished nor pull the cone away from the fill pose.
TEST_F(DipTest, DoneJustAfterAReleaseStaysDone) {
  Drag({270, 500}, {270, 100}, 0.5f);  // lifted: the lift runs
  UI().FinishTopping();
  // Taken after Done, so it already holds whatever Done recorded; the count must be unchanged once
  // FILLING is reached.
  const int dipIns = Analytics::Count("miniLevelCompleted");
  Down(270, 500);
  // Sixty moves of five pixels, from 500 down to 205, a drag that would dip the cone if input were
  // open.
  for (int i = 0; i < 60; ++i) Move(270, 500 - 5.0f * i);
  EXPECT_FALSE(Cone().canDip) << "the stopped lift does not hand the dip back";
  EXPECT_FALSE(Cone().isDipping);
  Up(270, 200);
  Until([] { return Cone().currentLevelState == States::FILLING; }, "filling");
  EXPECT_EQ(Analytics::Count("miniLevelCompleted"), dipIns);
  EXPECT_NEAR(ConeY(), Cone().cone->fillPosition.y, 1e-3f) << "at the fill pose, not fought back to the bowl";
}

// A single press lasts from rolling until the cone is over the bowl. Dipping must wait for a new
// press, or the cone would sink under a finger that was never put down for it.
TEST_F(IceCreamLevelTest, AFingerHeldFromRollingIntoDippingDoesNotSinkTheCone) {
  Start(true, false);
  Pour(ConeMoldType::Regular);
  Until([] { return Cone().currentLevelState == States::ROLLING && Cone().rollingController->canRoll; }, "rolling");
  Down(100, 480);
  // The finger sweeps right one pixel a move, from 100 to 439, then jumps back to 100 without
  // lifting. The 1200 moves cap a roll that never completes.
  for (int i = 0; i < 1200 && Cone().rollingController->canRoll; ++i) Move(100 + static_cast<float>(i % 340), 480);
  ASSERT_FALSE(Cone().rollingController->canRoll) << "rolled";
  // Still held: down the screen, as a dip would go.
  Until([] { return Shown(UI().IceCreamDipMenu); }, "the dip panel");
  IceCreamDipManager::Instance()->Select(0);
  // The held finger keeps moving down while the cone travels to the bowl, so it is well away from
  // where it was pressed when canDip turns true.
  for (int i = 0; i < 300 && !Cone().canDip; ++i) Move(440, 480 - i);
  ASSERT_TRUE(Cone().canDip);
  const float y = Cone().cone->transform()->position().y;
  Frames(30);
  EXPECT_NEAR(Cone().cone->transform()->position().y, y, 1e-4f);
  EXPECT_FALSE(Cone().isDipping);
  // The release ends the old press; the next drag is the one allowed to lower the cone.
  Up(440, 180);
  Drag({270, 500}, {270, 200}, 0.3f, false);
  EXPECT_LT(Cone().cone->transform()->position().y, y) << "a fresh press dips";
}

// At the cream machine of a Filled cone, with a cream body of our own: a row of dollops.
class FillTest : public IceCreamLevelTest {
 protected:
  // With dipping locked and no rolling for a Filled cone, the filling panel is the next thing
  // after the pour. The tests feed the nozzle directly instead of picking from the panel.
  void SetUp() override {
    IceCreamLevelTest::SetUp();
    Start(false, false);
    Pour(ConeMoldType::Filled);
    Until([] { return Shown(UI().IceCreamFillingMenu); }, "the filling panel");
  }
  // Builds a body whose inactive children mark where dollops go. With 0 dollops it is an empty
  // body, which the test of a cream without dollops uses.
  static engine::GameObject* CreamOf(int dollops) {
    engine::GameObject* body = engine::GameObject::Create("Cream");
    for (int i = 0; i < dollops; ++i) {
      // The cone's own dollop, as its cream bodies hold them, each its own piece of the swirl:
      // laying copies it.
      engine::GameObject* d =
          engine::PoolManager::Spawn(engine::Prefabs::Load("IceCreamCones/Dollop"), body->transform());
      // Steps of 0.1 along x, far more than the 1e-3 tolerance used later, so a copy laid at the
      // wrong position is noticed.
      d->transform()->SetPosition(Cone().cone->fillPosition + engine::Vec3(0.1f * i, 0.8f, 0));
      auto* shape = d->GetComponent<engine::MeshFilter>();
      // A mesh of its own lets the later sharedMesh comparison tell one dollop from another.
      shape->SetSharedMesh(shape->sharedMesh()->Clone());
      d->SetActive(false);
    }
    return body;
  }
  // Red rises by 0.1 per colour while green and blue stay fixed, so comparing red is enough to
  // identify the colour. Zero colours gives an empty list.
  static IceCreamFillingProperties Filling(int colours, IceCreamFillingType type = IceCreamFillingType::Milk) {
    IceCreamFillingProperties r{"Test", type};
    for (int i = 0; i < colours; ++i) r.fillingColours.push_back({0.1f * i, 0.2f, 0.3f, 1});
    return r;
  }
};

struct Laying {
  int dollops, colours;
};

class LayingTest : public FillTest, public ::testing::WithParamInterface<Laying> {};

// Lays a body of known size with one interruption, checking the progress bar as it goes and then
// each copy's colour, place and mesh.
TEST_P(LayingTest, EachDollopFillsItsShareAndTakesItsColourInTurn) {
  const Laying c = GetParam();
  IceCreamFilling& nozzle = *Cone().fillingController;
  engine::GameObject* body = CreamOf(c.dollops);
  // Replaces the body the nozzle would lay with ours, before the filling is set and the finger
  // comes down.
  nozzle.Init(body);
  nozzle.SetFilling(Filling(c.colours));
  Down(270, 480);
  // Released after the first dollop, then held again: the laying goes on from there.
  Until([&] { return nozzle.index >= 1; }, "the first dollop");
  Up(270, 480);
  // At least one dollop is down by now. For a single-dollop body the laying may already be
  // complete, and the checks below hold then too.
  const int laidAtRelease = nozzle.index;
  Frames(30);
  EXPECT_EQ(nozzle.index, laidAtRelease) << "a release stops the laying";
  EXPECT_FALSE(nozzle.isPouring);
  Down(270, 480);
  // Steps frame by frame and checks the bar when the index moves: with 7 dollops, the third laid
  // should show about 3/7, or 0.43. The last one is left to the check after the loop.
  for (int laid = nozzle.index, frames = 0; !nozzle.finished; ++frames) {
    Frames(1);
    if (nozzle.index != laid && !nozzle.finished) {
      laid = nozzle.index;
      EXPECT_NEAR(UI().progressBar->fill(), static_cast<float>(laid) / c.dollops, 0.02f);
    }
    ASSERT_LT(frames, 1200) << "never finished";
  }
  Up(270, 480);
  EXPECT_NEAR(UI().progressBar->fill(), 1.0f, 0.02f);
  Frames(30);
  // The laid copies follow the positions, in their order.
  ASSERT_EQ(body->transform()->childCount(), 2 * c.dollops);
  // The first half of the children are the positions and the second half the copies: with 3
  // dollops, the copy of child 0 is child 3.
  for (int i = 0; i < c.dollops; ++i) {
    auto* laid = body->transform()->GetChild(c.dollops + i)->GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(laid, nullptr);
    // Without colours a copy keeps its position's own colour; the position is inactive, hence the
    // lookup that includes inactive children. Otherwise colours go round: with 7 dollops and 6
    // colours, dollop 6 takes colour 0 again.
    const engine::Color want =
        c.colours == 0
            ? body->transform()->GetChild(i)->GetComponentInChildren<engine::Renderer>(true)->material()->color()
            : Filling(c.colours).fillingColours[static_cast<size_t>(i % c.colours)];
    EXPECT_NEAR(laid->material()->color().r, want.r, 1e-3f) << "dollop " << i;
    EXPECT_NEAR(laid->transform()->position().x, body->transform()->GetChild(i)->position().x, 1e-3f);
    EXPECT_EQ(laid->GetComponent<engine::MeshFilter>()->sharedMesh(),
              body->transform()->GetChild(i)->GetComponent<engine::MeshFilter>()->sharedMesh())
        << "dollop " << i << " is not its position's piece";
  }
  // SetUp's pour accounts for the first event. The release and second press during laying must not
  // add another.
  EXPECT_EQ(Analytics::Count("miniLevelCompleted"), 2) << "pouring, then the filling once";
}

// A single dollop with no colours, as many colours as dollops, and one dollop more than colours so
// that the list wraps.
INSTANTIATE_TEST_SUITE_P(Dollops, LayingTest, ::testing::Values(Laying{1, 0}, Laying{3, 3}, Laying{7, 6}));

// With nothing to lay, the stage must finish by itself instead of waiting for a dollop that never
// comes.
TEST_F(FillTest, ACreamWithoutDollopsEndsTheStageAtOnceWithALogLine) {
  // Created before Init so that lines logged from there on are captured.
  engine::LogCapture log;
  IceCreamFilling& nozzle = *Cone().fillingController;
  nozzle.Init(CreamOf(0));
  nozzle.SetFilling(Filling(3));
  Hold(270, 480, 0.2f);
  EXPECT_TRUE(nozzle.finished);
  EXPECT_EQ(log.Count("no dollop positions"), 1);
}

// The harmful filling's body is laid in place of the plain one, and the panel closes for good.
void ExpectSwapped(IceCreamFillingType type, engine::Ref<engine::GameObject> IceCreamCone::*laid,
                   engine::Ref<engine::GameObject> IceCreamCone::*other) {
  // The two bodies are passed as member pointers, so the poop and fire tests share these checks
  // with the roles exchanged.
  IceCreamLevelManager& level = *IceCreamLevelManager::Instance();
  IceCreamCone& cone = *level.cone;
  IceCreamFillingProperties record{"Harm", type};
  // Goes through the level manager, not the nozzle as in the laying tests, because choosing the
  // body and closing the panel are checked here.
  level.SetFilling(record);
  EXPECT_EQ(level.fillingController->creamParent.get(), (cone.*laid)->transform());
  EXPECT_FALSE(UIController::Instance()->IceCreamFillingMenu->activeInHierarchy()) << "the harmful pick is final";
  EXPECT_FALSE(cone.cream->activeSelf());
  EXPECT_FALSE((cone.*other)->activeSelf());
  // The nozzle must have counted the new body's positions, not kept the count of the plain cream.
  EXPECT_EQ(level.fillingController->creamPositions, (cone.*laid)->transform()->childCount());
}

TEST_F(FillTest, APoopFillingLaysThePoopCream) {
  ExpectSwapped(IceCreamFillingType::Poop, &IceCreamCone::poopCream, &IceCreamCone::fireCream);
}

// The same checks the other way round: the fire body is laid and the poop one must stay inactive.
TEST_F(FillTest, AFireFillingLaysTheFireCream) {
  ExpectSwapped(IceCreamFillingType::Fire, &IceCreamCone::fireCream, &IceCreamCone::poopCream);
}

}  // namespace
}  // namespace game::testing
