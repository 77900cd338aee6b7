// The regular level's topping shaker on the topping scene, played by the finger: the counts with
// the bar on and off, Done pressed while a shake is in the air, the drag's clamps, the random turns
// of the axes, the colours of reused pieces and the revenge toppings.
#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "StageSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/core/RevengeLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/PaperCup.h"
#include "game/levels/regular/RegularToppingController.h"
#include "game/levels/regular/Topping.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

// The middle of a 540 by 960 screen. A finger held here stays well clear of kDone, so holding a
// shake cannot press the button.
constexpr engine::Vec2 kCentre{270, 480};
// The scene's Done button, in screen pixels.
constexpr engine::Vec2 kDone{270, 100};

// Drives one shaker through held-finger shakes. The raw pointers below belong to the loaded scene,
// so a test that calls TearDown and SetUp between passes must call ShakerIn again before using
// them.
class ShakerTest : public StageSceneFixture {
 protected:
  // The topping scene with the shaker in and listening, holding `topping` when one is given.
  void ShakerIn(const ToppingProperties* topping = nullptr) {
    // A test may open the scene several times. A flag left true from the last pass would make
    // OneShake skip its press and wait for a count that does not move.
    held_ = false;
    Open("ToppingDemo");
    shaker = engine::FindObjectOfType<RegularToppingController>(true);
    level = IngredientLevelManager::Instance();
    ui = UIController::Instance();
    ASSERT_TRUE(shaker && level && ui);
    // The given topping goes in once the shaker listens but before the finger goes down, so the
    // first shake already uses it.
    Until([this] { return shaker->inputEnabled; }, "the shaker takes input");
    if (topping) shaker->SetTopping(*topping);
  }
  // The pieces in play under the cup.
  std::vector<Topping*> Pieces() const {
    std::vector<Topping*> out;
    for (auto* t : shaker->cup->gameObject()->GetComponentsInChildren<Topping>())
      if (engine::PoolManager::IsSpawned(t->gameObject())) out.push_back(t);
    return out;
  }
  // Holds the finger still until the count moves on; returns the pieces that one shake spawned.
  std::vector<Topping*> OneShake() {
    // A piece is new when it was not in play before the shake, so a pooled piece that comes back
    // counts as spawned too.
    std::set<Topping*> before;
    for (Topping* t : Pieces()) before.insert(t);
    int count = shaker->currentToppingCount;
    // The finger goes down once and stays down across calls, so successive calls follow successive
    // shakes of a single hold.
    if (!held_) {
      Down(kCentre.x, kCentre.y);
      held_ = true;
    }
    // Stops as soon as the count passes its old value, so the difference below holds one shake's
    // pieces. The limit of 120 frames is far above the 18 or so between shakes. A fatal assertion
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(StepUntil([&] { return shaker->currentToppingCount > count; }, 120));
    std::vector<Topping*> spawned;
    for (Topping* t : Pieces())
      if (!before.count(t)) spawned.push_back(t);
    return spawned;
  }
  // Counts over the whole history, so a test with several passes can expect 1 in each because
  // TearDown and SetUp come between them.
  int PostToppings() const {
    int n = 0;
    for (const auto& shown : engine::services::Ads::History()) n += shown.placement == "post_topping";
    return n;
  }
  bool DoneShown() const { return ui->DoneButton && ui->DoneButton->activeInHierarchy(); }
  float Bar() const { return ui->progressBar->fill(); }

  RegularToppingController* shaker = nullptr;
  IngredientLevelManager* level = nullptr;
  UIController* ui = nullptr;
  // Set by OneShake alone: a test that presses the finger itself leaves it false.
  bool held_ = false;
};

TEST_F(ShakerTest, ItShakesAtItsCadenceFillsTheBarAndShowsDoneAtEightAndEndsAtTwelve) {
  for (int barDisabled : {0, 1}) {
    SCOPED_TRACE(barDisabled ? "bar off" : "bar on");
    // Set before the scene opens, because the flow decides at the start whether Done is shown.
    PlayerData::TOPPINGBARDISABLED.Set(barDisabled);
    ToppingProperties gems = Named<ToppingProperties>("Gems");
    ShakerIn(&gems);
    EXPECT_EQ(DoneShown(), barDisabled == 1) << "the flow shows Done at once when the bar is off";
    Down(kCentre.x, kCentre.y);
    std::vector<long> at;  // frame of each shake
    int seen = 0;
    // Leaves room for more than twelve shakes, so a stage that fails to end in time shows up as a
    // wrong size of `at` rather than being cut off at twelve.
    while (!shaker->finished && at.size() < 20) {
      Frames(1);
      if (shaker->currentToppingCount == seen) continue;
      seen = shaker->currentToppingCount;
      at.push_back(engine::Time::frameCount());
      SCOPED_TRACE("shake " + std::to_string(seen));
      if (barDisabled == 0) {
        // The bar is full at eight shakes and stays full: shake 4 gives 0.5, shake 8 gives 1, and
        // shakes 9 to 12 still give 1.
        EXPECT_NEAR(Bar(), std::min(seen / 8.0f, 1.0f), 1e-4f);
        // The twelfth shake ends the stage, which hides Done again, so the button is checked up to
        // the eleventh.
        if (seen < 12) {
          EXPECT_EQ(DoneShown(), seen >= 8);
        }
      } else {
        EXPECT_EQ(Bar(), 0);
        if (seen < 12) {
          EXPECT_TRUE(DoneShown());
        }
      }
      // An upper bound, not an exact count, since pieces that miss the dessert may already be back
      // in the pool.
      EXPECT_LE(static_cast<int>(Pieces().size()), seen * gems.toppingAmount);
    }
    Up(kCentre.x, kCentre.y);
    ASSERT_EQ(at.size(), 12u);
    // At 60 frames a second 0.3 s is 18 frames; one frame either way is allowed for rounding.
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 18, 1) << "one shake every 0.3 s held still";
    Frames(60);
    EXPECT_EQ(shaker->currentToppingCount, 12);
    EXPECT_FALSE(DoneShown());
    EXPECT_EQ(PostToppings(), 1);
    EXPECT_EQ(StepsClosed("regular_topping"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_NEAR(shaker->toppingContainer->position().x, ToppingShaker::kExitX, 1e-3f) << "it left";
    TearDown();
    SetUp();
  }
}

struct DoneRow {
  const char* name;
  int barDisabled;
  // Counted from 1: a value of 9 means eight shakes are completed first and Done is pressed during
  // the next.
  int pressDuringShake;  // Done is pressed while this shake is in the air
};
// Lets GoogleTest print a failing row by its name instead of its raw bytes.
void PrintTo(const DoneRow& r, std::ostream* os) { *os << r.name; }

class ShakerDoneTest : public ShakerTest, public ::testing::WithParamInterface<DoneRow> {};

TEST_P(ShakerDoneTest, DoneWhileAShakeIsInTheAirEndsTheStageOnceAndThatShakeSpawnsNothing) {
  const DoneRow& row = GetParam();
  PlayerData::TOPPINGBARDISABLED.Set(row.barDisabled);
  ToppingProperties sprinkles = Named<ToppingProperties>("Sprinkles");
  ShakerIn(&sprinkles);
  // With the bar on, at least eight completed shakes are needed before Done shows, so those rows
  // start at 9. With the bar off Done is there from the start, and the first shake will do.
  for (int i = 1; i < row.pressDuringShake; ++i) OneShake();
  // The next shake's first tween: its pieces come out 0.2 s from its start.
  if (!held_) Down(kCentre.x, kCentre.y);
  // An active tween with the count unmoved is the window wanted: the shake has begun and its
  // pieces are still to come.
  ASSERT_TRUE(StepUntil([&] { return shaker->pourTween.IsActive(); }, 60));
  const int count = shaker->currentToppingCount;
  const size_t pieces = Pieces().size();
  ASSERT_TRUE(DoneShown());
  Up(kCentre.x, kCentre.y);
  Down(kDone.x, kDone.y);
  Up(kDone.x, kDone.y);
  ASSERT_TRUE(shaker->finished) << "Done pressed by the finger";
  // One second, well past the 0.2 s at which the interrupted shake would have released its pieces.
  Frames(60);
  EXPECT_EQ(shaker->currentToppingCount, count);
  EXPECT_LE(Pieces().size(), pieces) << "no piece after the end";
  EXPECT_FALSE(DoneShown());
  EXPECT_EQ(PostToppings(), 1);
  EXPECT_EQ(StepsClosed("regular_topping"), 1);
  // Neither another Done nor the finger does anything more.
  shaker->Finish();
  Down(kCentre.x, kCentre.y);
  Frames(60);
  Up(kCentre.x, kCentre.y);
  EXPECT_EQ(shaker->currentToppingCount, count);
  EXPECT_EQ(PostToppings(), 1);
  EXPECT_EQ(StepsClosed("regular_topping"), 1);
}

// In the last row eleven shakes are done and the twelfth is in the air. If it still counted after
// Done, it would reach the stage's own end and show a second interstitial.
INSTANTIATE_TEST_SUITE_P(Done, ShakerDoneTest,
                         ::testing::Values(DoneRow{"bar_off_during_the_first_shake", 1, 1},
                                           DoneRow{"bar_on_during_the_ninth", 0, 9},
                                           DoneRow{"bar_on_during_the_twelfth_which_would_end_it_again", 0, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShakerTest, DraggingKeepsTheShakerOverTheWorkAreaAndItFollowsTheFinger) {
  ShakerIn();
  EXPECT_FALSE(InputManager::Instance()->isRotated) << "the shaker reads touches at the camera's z";
  const engine::Bounds area = shaker->boundry->bounds();
  struct Row {
    const char* what;
    engine::Vec2 from, to;
    char axis;
    float pinnedAt;
  };
  // Each drag starts near the edge opposite its target and overshoots the work area, so the shaker
  // must stop at the bound itself. Upward on the screen is towards larger z.
  const Row rows[] = {{"right", {1, 480}, {539, 480}, 'x', area.max().x},
                      {"left", {539, 480}, {1, 480}, 'x', area.min().x},
                      {"up", {270, 200}, {270, 959}, 'z', area.max().z},
                      {"down", {270, 959}, {270, 200}, 'z', area.min().z}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Down(row.from.x, row.from.y);
    Move(row.to.x, row.to.y);
    Frames(2);
    Vec3 p = shaker->toppingContainer->position();
    EXPECT_NEAR(row.axis == 'x' ? p.x : p.z, row.pinnedAt, 1e-4f);
    Up(row.to.x, row.to.y);
    Frames(2);
  }
  engine::Camera* camera = engine::Camera::main();
  Down(kCentre.x, kCentre.y);
  // A move to the same spot gives the shaker a frame to settle under the finger before its place
  // is measured.
  Move(kCentre.x, kCentre.y);
  Vec3 before = camera->WorldToScreenPoint(shaker->toppingContainer->position());
  Move(kCentre.x + 30, kCentre.y + 30);
  Frames(1);
  Vec3 after = camera->WorldToScreenPoint(shaker->toppingContainer->position());
  // The finger went 30 pixels each way; asking for more than 10 proves the shaker follows without
  // fixing its exact lag or offset.
  EXPECT_GT(after.x - before.x, 10);
  EXPECT_GT(after.y - before.y, 10);
  Up(kCentre.x + 30, kCentre.y + 30);
}

TEST_F(ShakerTest, ARandomTurnTurnsThePiecesOnlyAboutTheAxesTheRecordNames) {
  struct Row {
    Axis axis;
    bool randomRotation;
    Vec3 kept;  // a local axis every piece keeps pointing as the template does; zero: none
    bool turned;
  };
  // Single axes and All turn the pieces. None and the two-axis values leave them as spawned even
  // with randomRotation set, and All does nothing when it is off.
  const Row rows[] = {
      {Axis::None, true, Vec3(0), false}, {Axis::X, true, {1, 0, 0}, true}, {Axis::Y, true, {0, 1, 0}, true},
      {Axis::Z, true, {0, 0, 1}, true},   {Axis::All, true, Vec3(0), true}, {Axis::XY, true, Vec3(0), false},
      {Axis::XZ, true, Vec3(0), false},   {Axis::YZ, true, Vec3(0), false}, {Axis::All, false, Vec3(0), false}};
  ToppingProperties gems = Named<ToppingProperties>("Gems");
  ShakerIn(&gems);
  for (const Row& row : rows) {
    SCOPED_TRACE("axis " + std::to_string(static_cast<int>(row.axis)) + (row.randomRotation ? "" : ", no turn"));
    ToppingProperties r = gems;
    r.rotateAxis = row.axis;
    r.randomRotation = row.randomRotation;
    // OneShake returns when the count moves, so the new record is in place before the next shake
    // spawns its pieces.
    shaker->SetTopping(r);
    std::vector<Topping*> spawned = OneShake();
    ASSERT_EQ(spawned.size(), static_cast<size_t>(r.toppingAmount));
    bool anyTurned = false;
    for (Topping* t : spawned) {
      engine::Quat q = t->transform()->rotation();
      // One clearly turned piece is enough, as a random angle can fall near zero by chance.
      anyTurned |= engine::Angle(q, engine::QuatIdentity) > 0.5f;
      if (row.kept != Vec3(0)) {
        // The dot product is 1 while the axis stays put. A turn about y leaves (0, 1, 0) at 1,
        // whereas a tilt of one degree gives about 0.99985 and fails.
        EXPECT_GT(glm::dot(q * row.kept, row.kept), 0.9999f);
      }
    }
    EXPECT_EQ(anyTurned, row.turned);
  }
}

TEST_F(ShakerTest, PiecesTakeOneOfTheRecordsColoursOrTheTemplatesEvenWhenReused) {
  ToppingProperties gems = Named<ToppingProperties>("Gems");
  ShakerIn(&gems);
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  GameObject* copy = engine::Instantiate(engine::Prefabs::Load(gems.toppingPrefab));
  // Read from a throwaway copy of the prefab, so the expected colour follows the template if that
  // is changed.
  const engine::Color own = copy->GetComponentInChildren<engine::Renderer>()->sharedMaterial()->color();
  engine::Destroy(copy);
  struct Row {
    const char* what;
    std::vector<engine::Color> colours;
  };
  // The order matters: the empty list comes after a coloured shake, so a reused piece that kept
  // its old red or blue would fail.
  const Row rows[] = {{"two colours", {red, blue}}, {"none: the template's", {}}, {"two again", {red, blue}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Back to the pool first, so this shake's pieces are the last shake's, coloured before.
    for (Topping* t : Pieces()) engine::PoolManager::Despawn(t->gameObject());
    ToppingProperties r = gems;
    r.colours = row.colours;
    shaker->SetTopping(r);
    for (Topping* t : OneShake()) {
      engine::Color c = t->GetComponentInChildren<engine::Renderer>()->material()->color();
      if (row.colours.empty())
        EXPECT_EQ(c, own);
      else
        EXPECT_TRUE(c == red || c == blue);
    }
  }
}

TEST_F(ShakerTest, RevengeToppingsCountAgainstTheCustomerStinkAndPlayTheGoalOnce) {
  struct Row {
    const char* what;
    const char* topping;
    bool revengeLevel;
    bool customerSatisfied;  // afterwards, on an ordinary level
    bool revengeSatisfied;   // afterwards, on a revenge level
    bool stink;
    int goalAnimations;
  };
  // The level's kind decides which flag moves. Nails clears customerSatisfied on an ordinary level
  // but sets revengeSatisfied on a revenge one. Worms satisfies a revenge level as well, but as it
  // is not the goal it plays no animation.
  const Row rows[] = {
      {"an ordinary topping", "Sprinkles", false, true, false, false, 0},
      {"a poop topping on an ordinary level", "Nails", false, false, false, true, 0},
      {"a hot-pepper topping on an ordinary level", "Hot Pepper", false, false, false, false, 0},
      {"the goal topping on a revenge level", "Nails", true, true, true, true, 1},
      {"another revenge topping on a revenge level", "Worms", true, true, true, true, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ToppingProperties topping = Named<ToppingProperties>(row.topping);
    ShakerIn(&topping);
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    // A single day with a single level, whose second field makes it a revenge level or an ordinary
    // one.
    levels->days = {{"day", {Level{false, row.revengeLevel}}}};
    auto* revenge = GameObject::Create("RevengeLevelManager")->AddComponent<RevengeLevelManager>();
    RevengeLevel goal;
    goal.goalType = RevengeGoalType::Topping;
    goal.goal = "Nails";
    revenge->revengeLevels = {goal};
    // Gives the managers just created a frame before the first shake depends on them.
    Frames(1);
    int ticks = 0;
    // Three shakes, so a goal animation replayed on every shake would count 3 where the goal row
    // expects 1.
    for (int i = 0; i < 3; ++i) {
      OneShake();
      Frames(1);
      // Each goal animation shows the tick; hidden again here, it tells the next one apart.
      ticks += GoalTick()->activeSelf();
      GoalTick()->SetActive(false);
    }
    Frames(5);
    EXPECT_EQ(levels->customerSatisfied, row.customerSatisfied);
    EXPECT_EQ(levels->revengeSatisfied, row.revengeSatisfied);
    EXPECT_EQ(level->PaperCups->GetComponentInChildren<PaperCup>()->stinkEffects->activeSelf(), row.stink);
    EXPECT_EQ(ticks, row.goalAnimations);
    // A fresh scene for each row, so satisfaction flags, stink and managers do not carry over to
    // the next.
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace game::testing
