// The waffle level on its real template, played by the finger: every stage in turn, and the
// faults that once completed the mixing twice, left the pour running or kept the topping panel
// polling.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/services/Analytics.h"
#include "game/catalogues/ToppingManager.h"
#include "game/catalogues/WaffleIngredientManager.h"
#include "game/catalogues/WaffleMoldManager.h"
#include "game/catalogues/WaffleSpreadManager.h"
#include "game/catalogues/WaffleWhippedCreamManager.h"
#include "game/core/InputManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "tests/game/levels/WafflePlay.h"

namespace game::testing {
namespace {

using States = WaffleLevelStates;
namespace Analytics = engine::services::Analytics;

// Keeps every state the flow passes through, once each, in order.
class WaffleTrail : public engine::Component {
 public:
  // An entry is added only when the state differs from the last one, so a state held for many
  // frames gives one entry and a state come back to later gives a second. It is read once a frame:
  // a state entered and left between two frames leaves no trace.
  std::vector<States> states;
  void OnFrame() override {
    WaffleLevelManager* flow = WaffleLevelManager::Instance();
    if (flow && (states.empty() || states.back() != flow->currentLevelState)) states.push_back(flow->currentLevelState);
  }
};

// Counts over the whole event log, so an expected 1 proves both that the step was closed and that
// nothing closed it again.
int Ended(const std::string& step) {
  int n = 0;
  for (const Analytics::Record& r : Analytics::Events())
    if (r.name == "miniLevelCompleted" && r.params["miniMissionName"] == step) ++n;
  return n;
}

TEST_F(WaffleLevelTest, EveryStageByTheFingerToTheServing) {
  Start(true);
  // Added right after Start, while the flow is still in NONE, since the expected list below begins
  // with that state.
  auto* trail = engine::GameObject::Create("Trail")->AddComponent<WaffleTrail>();
  ToTheCream();
  Until([] { return Flow().currentLevelState == States::TOPPING; }, "toppings");
  EXPECT_TRUE(Shown(UI().DoneButton)) << "Done from the start of toppings";
  Until([] { return Shown(UI().ToppingMenu); }, "the topping panel");
  ToppingManager::Instance()->Select(0);
  Frames(60);
  // Shakes for at most 30 holds and stops as soon as the stage is left. The limit turns a stage
  // that never ends into a failed check on the next line instead of an endless loop.
  for (int i = 0; i < 30 && Flow().currentLevelState == States::TOPPING; ++i) Hold(270, 480, 1);
  EXPECT_EQ(Flow().currentLevelState, States::SERVING);
  EXPECT_FALSE(Shown(UI().ToppingMenu)) << "the topping panel closes with its stage";
  // The stage is already over here, so this call has to change nothing: after 120 more frames the
  // trail must still end in SERVING and waffle_topping must still be counted once.
  UI().FinishTopping();
  Frames(120);
  const std::vector<States> want{States::NONE,         States::MIXING,  States::WAFFLEMAKING, States::SPREADING,
                                 States::WHIPPEDCREAM, States::TOPPING, States::SERVING};
  EXPECT_EQ(trail->states, want);
  for (const char* step :
       {"waffle_ingredient", "waffle_mix", "waffle_pour", "waffle_spread", "waffle_cream", "waffle_topping"})
    EXPECT_EQ(Ended(step), 1) << step;
  for (auto& piece : Flow().waffle->wafflePieces) EXPECT_TRUE(piece->GetComponent<WafflePiece>()->hapticPlayed);
}

TEST_F(WaffleLevelTest, AReleaseStopsTheMixingAndAPressAtItsEndLeavesTheWhiskOff) {
  Start(false);
  Ingredients();
  Until([] { return Flow().canMix; }, "the whisk");
  const engine::Vec2 c = OnScreen(Flow().bowl->transform()->position());
  Down(c.x, c.y);
  Frames(60);
  EXPECT_TRUE(Flow().isMixing);
  Up(c.x, c.y);
  // Read straight after the release and compared exactly below, so even one more frame of mixing
  // would show.
  const float stopped = Flow().mixingProgress;
  Frames(30);
  EXPECT_FALSE(Flow().isMixing);
  EXPECT_EQ(Flow().mixingProgress, stopped) << "no mixing while the finger is up";
  Down(c.x, c.y);
  // At 60 frames a second the tilt of 0.15 s takes 9 frames: after 5 the whisk is still turning
  // down, after 15 it is done and mixing.
  Frames(5);
  EXPECT_FALSE(Flow().isMixing) << "the whisk turns down first";
  Frames(10);
  EXPECT_TRUE(Flow().isMixing) << "and mixes again after 0.15 s";
  Until([] { return Flow().mixingProgress > 0.3f; }, "mixing under way");
  // A press again just before the end: its tilt of 0.15 s would end after the completion and
  // turn the whisk on again.
  Flow().mixingProgress = 0.985f;
  Down(c.x, c.y);
  Until([] { return !Flow().canMix; }, "mixed", 60);
  // Half a second, well past the 0.15 s tilt, so a tilt that ended late and switched the whisk on
  // would be seen by now.
  Frames(30);
  EXPECT_FALSE(Flow().isMixing) << "the whisk stays off once mixed";
  EXPECT_FALSE(Flow().mixingEffect->activeSelf());
  Up(c.x, c.y);
  EXPECT_EQ(Ended("waffle_mix"), 1);
}

TEST_F(WaffleLevelTest, OnlyASwipeDownPoursAndAnEarlyEndStopsThePour) {
  Start(false);
  Ingredients();
  Mix();
  Until([] { return Shown(UI().WaffleMoldMenu); }, "the mold panel");
  WaffleMoldManager::Instance()->Select(0);
  Until([] { return Flow().canPour; }, "the mold in place");
  // Up, right and left in turn. Screen y grows upwards, so the swipe that pours runs from 700 to
  // 300. All the drags take the same 0.15 s, which leaves the direction as the thing that decides.
  // canPour has to survive each wrong one, or the next would be tried in a different state.
  for (auto [from, to] : {std::pair<engine::Vec2, engine::Vec2>{{270, 300}, {270, 700}},
                          {{100, 480}, {450, 480}},
                          {{450, 480}, {100, 480}}}) {
    Drag(from, to, 0.15f);
    Frames(10);
    EXPECT_TRUE(Flow().canPour) << "not a swipe down";
    EXPECT_FALSE(Flow().isPouring);
  }
  Drag({270, 700}, {270, 300}, 0.15f);
  Frames(5);
  EXPECT_TRUE(Flow().isPouring);
  // The clip's end event, early: the pour stops there, whatever the clip's time.
  Flow().CompletePouring();
  // Time for anything still following the clip to switch the pour on again before the check.
  Frames(30);
  EXPECT_FALSE(Flow().isPouring);
  EXPECT_EQ(Ended("waffle_pour"), 1);
  Flow().CompletePouring();
  EXPECT_EQ(Ended("waffle_pour"), 1) << "once";
}

TEST_F(WaffleLevelTest, APieceIsSpreadAtItsShareTheBarShowsTheMeanAndTheLastEndsTheStage) {
  Start(false);
  Ingredients();
  Mix();
  PourIntoTheMold();
  Until([] { return Shown(UI().WaffleSpreadMenu); }, "the spread panel");
  WaffleSpreadManager::Instance()->Select(0);
  Until([] { return Flow().knife && Flow().knife->inputEnabled; }, "the knife");
  WaffleLevelManager& flow = Flow();
  // One share for each waffle piece. An ASSERT, because the indices 0 to 3 used below depend on
  // it.
  ASSERT_EQ(flow.spreadingProgress.size(), 4u);
  flow.UpdateSpreadingProgress(0.94f, 0);
  EXPECT_FALSE(flow.waffle->finishedSpreads[0]->activeSelf()) << "under 95 %";
  flow.UpdateSpreadingProgress(0.95f, 0);
  EXPECT_TRUE(flow.waffle->finishedSpreads[0]->activeSelf());
  EXPECT_FALSE(flow.waffleSpreads[0]->gameObject()->activeSelf()) << "the blob gives way to the finished spread";
  // Reaching 0.95 stores the share as a full 1, and a lower value coming later must not pull it
  // back, or a finished piece would make the bar fall.
  flow.UpdateSpreadingProgress(0.5f, 0);
  EXPECT_EQ(flow.spreadingProgress[0], 1) << "done stays done";
  flow.UpdateSpreadingProgress(0.5f, 1);
  // The bar is read after some frames. The shares are 1, 0.5, 0 and 0, so it should stand near 1.5
  // / 4 = 0.375.
  Frames(10);
  EXPECT_NEAR(UI().progressBar->fill(), (1 + 0.5f) / 4, 0.02f) << "the mean of the pieces";
  // Piece 0 is done already, so piece 3 is the last one missing. No frame runs before the count,
  // so the stage has to be closed within that very call.
  for (int i = 1; i < 4; ++i) flow.UpdateSpreadingProgress(1, i);
  EXPECT_EQ(Ended("waffle_spread"), 1);
  flow.UpdateSpreadingProgress(1, 3);
  EXPECT_EQ(Ended("waffle_spread"), 1) << "once";
}

// The stacking: piece i leaves i quarter-seconds after the first, from 5 above its stack pose.
TEST_F(WaffleLevelTest, PiecesStackOneAfterAnother) {
  Start(false);
  Ingredients();
  Mix();
  PourIntoTheMold();
  Until([] { return Flow().currentLevelState == States::SPREADING; }, "spreading");
  Waffle& w = *Flow().waffle;
  std::vector<engine::Vec3> before;
  for (auto& p : w.wafflePieces) before.push_back(p->transform()->position());
  // Called directly while the flow is still in SPREADING, so the stacking is timed from a known
  // frame without spreading the pieces first.
  w.StackWaffles(Flow().waffleStackPosition.get());
  Frames(9);  // 0.15 s: piece 0 under way, piece 1 not yet
  EXPECT_NE(w.wafflePieces[0]->transform()->position(), before[0]);
  EXPECT_EQ(w.wafflePieces[1]->transform()->position(), before[1]);
  Frames(60);  // past piece 1's arrival
  // After 69 frames, 1.15 s, piece 1 has had 0.9 s since its own start at 0.25 s. The height
  // expected is kStackDrop above its pose, not the pose itself.
  const engine::Vec3 pose = w.stackPositions->GetChild(1)->position();
  EXPECT_NEAR(w.wafflePieces[1]->transform()->position().y, pose.y + Waffle::kStackDrop, 1.0f);
}

// Stacked, the quarters lie flat one on another, each over the plate, the cream on the top one;
// in one layer they fell through each other to the plate.
TEST_F(WaffleLevelTest, TheQuartersStackOneOnAnotherUnderTheCream) {
  // With the toppings locked the flow goes from the cream straight to SERVING, so no topping stage
  // comes between.
  Start(false);
  ToTheCream();
  Until([] { return Flow().currentLevelState == States::SERVING; }, "serving");
  Waffle& w = *Flow().waffle;
  const engine::Vec3 plate = Flow().plate->transform()->position();
  std::vector<engine::Bounds> pieces;
  for (auto& p : w.wafflePieces) pieces.push_back(p->GetComponent<engine::Renderer>()->bounds());
  ASSERT_EQ(pieces.size(), 4u);
  // Sorted by height, so the checks do not depend on which index in wafflePieces ends up where in
  // the stack.
  std::sort(pieces.begin(), pieces.end(), [](auto& a, auto& b) { return a.center.y < b.center.y; });
  const float thickness = pieces[0].size().y;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i) + " from the bottom");
    // The bounds are aligned to the axes, so a piece tilted more than the bottom one would have a
    // taller box.
    EXPECT_NEAR(pieces[i].size().y, thickness, 0.01f) << "it lies flat";
    EXPECT_LT(std::hypot(pieces[i].center.x - plate.x, pieces[i].center.z - plate.z), 0.3f) << "over the plate";
    // The tolerance counts both ways: a piece sunk into the one below fails as well as one hanging
    // over it.
    if (i > 0) { EXPECT_NEAR(pieces[i].min().y, pieces[i - 1].max().y, 0.03f) << "on the one below"; }
  }
  EXPECT_NEAR(pieces[0].min().y, plate.y + 0.05f, 0.03f) << "the bottom one on the plate";
  const engine::Bounds cream = w.cream->GetComponent<engine::Renderer>()->bounds();
  EXPECT_NEAR(cream.min().y, pieces.back().max().y, 0.05f) << "the cream on the top quarter";
}

// Wherever the finger takes the shaker, its pieces fall onto the top quarter; beside the stack
// they stuck to the edge of the bottom one, down at the plate.
TEST_F(WaffleLevelTest, FromEveryCornerOfItsReachTheShakerShakesOverTheStack) {
  Start(true);
  ToTheCream();
  Until([] { return Flow().currentLevelState == States::TOPPING; }, "toppings");
  // The box the pieces land on, of the top quarter.
  Waffle& w = *Flow().waffle;
  engine::Bounds top = w.wafflePieces[0]->GetComponent<engine::Collider>()->bounds();
  for (auto& p : w.wafflePieces) {
    const engine::Bounds b = p->GetComponent<engine::Collider>()->bounds();
    if (b.center.y > top.center.y) top = b;
  }
  ToppingShaker& shaker = *Flow().toppingController;
  const engine::Bounds reach = shaker.boundry->bounds();
  const engine::Bounds spawn = shaker.toppingSpawnPoint->bounds();
  // Added to any place of the container, this gives the centre of the spawn box there, so the
  // corners can be checked without moving the shaker.
  const engine::Vec3 offset = spawn.center - shaker.toppingContainer->position();
  // Four corners are enough: the reach and the top quarter's box are both aligned to the axes, so
  // if the spawn box fits at each corner it fits everywhere between them.
  for (float x : {reach.min().x, reach.max().x})
    for (float z : {reach.min().z, reach.max().z}) {
      SCOPED_TRACE("shaker at (" + std::to_string(x) + ", " + std::to_string(z) + ")");
      const engine::Vec3 at = engine::Vec3(x, 0, z) + offset, lo = at - spawn.extents, hi = at + spawn.extents;
      EXPECT_GE(lo.x, top.min().x);
      EXPECT_LE(hi.x, top.max().x);
      EXPECT_GE(lo.z, top.min().z);
      EXPECT_LE(hi.z, top.max().z);
    }
}

// A number of pieces, the hits they are shared over, and the batch size expected at each hit.
struct Batches {
  int pieces, hits;
  std::vector<int> sizes;
};

// Each hit frees pieces / hits, rounded down, and the last frees what remains. 11 pieces over 5
// hits give 2 four times and then 3; 3 pieces over 5 give nothing until the last hit, which frees
// all 3.
TEST(WaffleIngredientPieces, ComeLooseInBatchesEveryOtherFromTheTop) {
  for (const Batches& c :
       {Batches{10, 5, {2, 2, 2, 2, 2}}, Batches{3, 5, {0, 0, 0, 0, 3}}, Batches{11, 5, {2, 2, 2, 2, 3}}}) {
    SCOPED_TRACE(std::to_string(c.pieces) + "/" + std::to_string(c.hits));
    // A new engine for each case, so no chunk of one case is left over in the next.
    engine::Engine eng;
    auto* ingredient = engine::GameObject::Create("Pieces")->AddComponent<WaffleIngredient>();
    ingredient->maxHits = c.hits;
    for (int i = 0; i < c.pieces; ++i) {
      auto* chunk = engine::GameObject::Create("Chunk", ingredient->transform());
      // Heights run from c.pieces down to 1 with no two alike, so the order from the top is never
      // a tie.
      chunk->transform()->SetPosition({0, static_cast<float>(c.pieces - i), 0});
      chunk->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    }
    // Called by hand because no frame runs here, and only once maxHits and the chunks are in
    // place.
    ingredient->OnStart();
    std::vector<int> sizes;
    std::vector<engine::Rigidbody*> loose;
    for (int h = 0; h < c.hits; ++h) {
      auto batch = ingredient->GetRandomPieces();
      sizes.push_back(static_cast<int>(batch.size()));
      for (auto& rb : batch) loose.push_back(rb.get());
      // The hit is counted after its batch is taken, so hits is 0 at the first call and maxHits -
      // 1 at the last, the one that must free the rest.
      ++ingredient->hits;
    }
    EXPECT_EQ(sizes, c.sizes);
    // std::unique finds only neighbours that are equal, so the pointers are sorted first. No
    // repeats together with the right total means no piece was left behind.
    std::sort(loose.begin(), loose.end());
    EXPECT_EQ(std::unique(loose.begin(), loose.end()), loose.end()) << "each piece comes loose once";
    EXPECT_EQ(static_cast<int>(loose.size()), c.pieces) << "and every one does";
  }
}

TEST(WaffleIngredientTurn, EachAxisTheValueNamesTurnsAndNoOther) {
  struct Case {
    Axis axis;
    bool x, y, z;
  };
  // All eight combinations of the three axes, so an axis turned by mistake shows as well as one
  // left out.
  const Case cases[] = {{Axis::None, false, false, false}, {Axis::X, true, false, false}, {Axis::Y, false, true, false},
                        {Axis::Z, false, false, true},     {Axis::XY, true, true, false}, {Axis::XZ, true, false, true},
                        {Axis::YZ, false, true, true},     {Axis::All, true, true, true}};
  const engine::Vec3 start{0.5f, 0.5f, 0.5f};  // a whole angle never equals it
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.axis));
    const engine::Vec3 turned = WaffleLevelManager::IngredientRotation(start, c.axis);
    EXPECT_EQ(turned.x != start.x, c.x);
    EXPECT_EQ(turned.y != start.y, c.y);
    EXPECT_EQ(turned.z != start.z, c.z);
    // An axis that does not turn keeps its 0.5, which lies within the range too, so one loop can
    // check all three.
    for (float v : {turned.x, turned.y, turned.z}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 358.5f);
    }
  }
}

}  // namespace
}  // namespace game::testing
