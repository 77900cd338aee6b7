// The openings with more than one item or a step of their own: two bananas, three chocolate bars,
// the jelly's tap and its drops, the knife's slices, and when the pack pieces are handed over.
#include <algorithm>
#include <string>
#include <vector>

#include "OpeningFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Vibration.h"
#include "game/core/LevelManager.h"

namespace game::testing {
namespace {

using engine::Transform;

// Plays whole openings with a simulated finger and checks what each one leaves behind. A callback
// given to PlayToEnd samples the view, the flow and the services during play, and the tests turn
// those samples into transitions, such as the moment an item stops being live or a piece joins the
// flow's list. After the run they compare the recorded order and timing, then look at the final
// hierarchy, haptics and placements. The jelly tap test drives the finger by hand first, because
// it depends on what happens before the lid is live.
class OpeningItemsTest : public OpeningFixture {};

TEST_F(OpeningItemsTest, TwoBananasArePeeledInTurnEachFillingHalfTheBar) {
  Load("Banana");
  auto* peeling = view.root->GetComponent<BananaPeeling>();
  std::vector<float> barAtEachEnd;
  // Starting at false keeps the intro, when nothing is live yet, from counting as an end. The bar
  // is recorded only on the sample where live turns from true to false, so each peeled banana adds
  // one entry.
  bool wasLive = false;
  ASSERT_TRUE(PlayToEnd(ScrubDirection::Down, 200, 2400, [&] {
    if (wasLive && !view.live()) barAtEachEnd.push_back(Bar());
    wasLive = view.live();
  }));
  // Exact comparison works here because 0.5 and 1 have exact binary forms; the thirds in the
  // chocolate test need a tolerance.
  EXPECT_EQ(barAtEachEnd, (std::vector<float>{0.5f, 1.0f}));

  Transform* places = peeling->bananaPiecesParent.get();
  ASSERT_EQ(places->childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    Transform* banana = peeling->peelAnims[i]->transform();
    EXPECT_FALSE(banana->gameObject()->activeSelf());
    // The fruit lies at its own place, the strips are thrown far off.
    Transform* place = places->GetChild(i);
    // The fruit has to have left the banana by now, since the banana object is inactive and would
    // hide anything still under it.
    ASSERT_EQ(place->childCount(), 1);
    EXPECT_EQ(place->GetChild(0)->name(), "Fruit");
    EXPECT_LT(glm::length(place->GetChild(0)->position() - place->position()), 1e-4f);
    for (int k = 0; k < BananaPeeling::kStrips; ++k)
      EXPECT_EQ(banana->GetChild(k)->localPosition(), BananaPeeling::kStripsGone);
  }
  ASSERT_EQ(Flow()->IngredientPieces.size(), 1u);
  EXPECT_EQ(Flow()->IngredientPieces[0].get(), places->gameObject()) << "the bananas' parent, as one piece";
  EXPECT_EQ(Placements(), std::vector<std::string>{"post_banana_peel"});
  const auto& played = engine::services::Vibration::Played();
  EXPECT_NE(std::find(played.begin(), played.end(), HapticKind::MediumImpact), played.end())
      << "the peel clip's haptics";
}

TEST_F(OpeningItemsTest, ThreeBarsMakeThreeSoundsInTurnAndOneInterstitialHalfASecondAfterTheLast) {
  Load("Chocolate");
  auto* chocolate = view.root->GetComponent<ChocolateOpening>();
  int soundsMade = 0;
  bool hadSound = false;
  std::vector<float> barAtEachEnd;
  bool wasLive = false;
  // Minus one means not seen yet. The checks for a negative value latch the first frame of each
  // event, so later samples cannot overwrite it.
  long stepClosedAt = -1, shownAt = -1;
  ASSERT_TRUE(PlayToEnd(ScrubDirection::Right, 200, 2400, [&] {
    bool has = view.sound() != nullptr;
    // Counts the change from no sound to a sound, so one that lasts many samples counts once. The
    // three bars are told apart only because the sound is gone between them.
    if (has && !hadSound) ++soundsMade;
    // Each bar's sound goes with its bar.
    if (!view.live()) {
      EXPECT_FALSE(has);
    }
    hadSound = has;
    if (wasLive && !view.live()) barAtEachEnd.push_back(Bar());
    wasLive = view.live();
    if (stepClosedAt < 0 && StepsClosed("regular_ingredient") == 1) {
      stepClosedAt = engine::Time::frameCount();
      // On the very sample that closes the step, no interstitial may have been asked for yet; this
      // catches one shown without the delay.
      EXPECT_TRUE(Placements().empty());
    }
    if (shownAt < 0 && !Placements().empty()) shownAt = engine::Time::frameCount();
  }));
  EXPECT_EQ(soundsMade, 3);
  ASSERT_EQ(barAtEachEnd.size(), 3u);
  EXPECT_NEAR(barAtEachEnd[0], 1 / 3.0f, 1e-5f);
  EXPECT_NEAR(barAtEachEnd[1], 2 / 3.0f, 1e-5f);
  EXPECT_NEAR(barAtEachEnd[2], 1, 1e-5f);
  EXPECT_EQ(Placements(), std::vector<std::string>{"post_chocolate_open"});
  EXPECT_EQ(DotsLit(), 1);
  ASSERT_GT(stepClosedAt, 0);
  // Frames become seconds at 60 steps a second, so half a second is 30 frames. The tolerance of
  // 0.03 s is under two frames: 29 to 31 pass, 28 or 32 fail.
  EXPECT_NEAR((shownAt - stepClosedAt) / 60.0f, 0.5f, 0.03f);

  // Each wrapper's own bar is a piece, in wrapper order; the emptied wrappers are gone.
  ASSERT_EQ(Flow()->IngredientPieces.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Flow()->IngredientPieces[i]->name, "Bar");
    EXPECT_FALSE(Flow()->IngredientPieces[i]->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(chocolate->openAnims[i]->gameObject()->activeSelf());
  }
}

TEST_F(OpeningItemsTest, AJellyTapSeenBeforeTheLidIsLiveDoesNotCount) {
  // Another listener (a panel, say) lets a tap during the intro set the input's tap flag.
  Load("Jelly");
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  InputManager* input = InputManager::Instance();
  int panelTaps = 0;
  // The panel object is the owner of this subscription, which lets the test remove it later
  // without touching the jelly's own.
  input->OnTap.Subscribe(panel, [&] { ++panelTaps; });
  auto* jelly = view.root->GetComponent<JellyPeeling>();
  Tap({270, 500});
  ASSERT_EQ(panelTaps, 1);
  ASSERT_TRUE(input->IsTapped);
  ASSERT_FALSE(jelly->isPeeling) << "the tap came during the intro";

  ASSERT_TRUE(StepUntil([&] { return jelly->isPeeling; }));
  // Thirty more steps give the stale tap flag every chance to be taken for the lid's tap after
  // peeling has begun.
  for (int i = 0; i < 30; ++i) eng->Step();
  EXPECT_FALSE(jelly->canPeel);
  EXPECT_FALSE(input->IsSwiping) << "still waiting for its own tap";

  // The next touch is the lid's tap, and the same finger's drag then peels it.
  Drag({270, 600}, {0, -200}, 4);
  // The drag ends at 600 - 200 = 400, so these moves hold the finger still there while the lid
  // goes on opening.
  for (int i = 0; i < 10; ++i) MoveTo({270, 400});
  EXPECT_TRUE(jelly->canPeel);
  EXPECT_GT(T(jelly->PeelAnim.get()), 0);
  Lift();
  // The panel has to let go first, or its own subscription would keep OnTap from being empty in
  // the last check.
  input->OnTap.UnsubscribeAll(panel);
  ASSERT_TRUE(PlayToEnd(ScrubDirection::Down));
  EXPECT_TRUE(input->OnTap.empty()) << "the jelly stops listening once its lid is off";
}

TEST_F(OpeningItemsTest, OnTheFirstRegularLevelOnlyTheLidShowsItsHint) {
  struct Case {
    int levelCount, regularLevelCount;
    const char* lidState;
  };
  for (const Case& c :
       {Case{0, 0, "JellyBox_Wrapper_Start"}, Case{1, 0, "JellyBox_Wrapper_Start"}, Case{3, 1, "Closed"}}) {
    SCOPED_TRACE(std::to_string(c.levelCount) + " levels, " + std::to_string(c.regularLevelCount) + " regular");
    // Both counters are set before the load, so the opening starts with this case's values. With
    // one regular level already counted, the lid begins in "Closed" instead of the hint state.
    LevelManager::LEVELCOUNT.Set(c.levelCount);
    LevelManager::REGULARLEVELCOUNT.Set(c.regularLevelCount);
    Load("Jelly");
    auto* jelly = view.root->GetComponent<JellyPeeling>();
    ASSERT_TRUE(StepUntil([&] { return jelly->isPeeling; }));
    EXPECT_EQ(jelly->PeelAnim->GetCurrentAnimatorStateInfo(0).name, c.lidState);
  }
}

TEST_F(OpeningItemsTest, TheTurnedTubDropsItsCubesOneEveryFifthOfASecond) {
  Load("Jelly");
  auto* jelly = view.root->GetComponent<JellyPeeling>();
  ASSERT_EQ(jelly->rbBodies.size(), 6u);
  double lidOffAt = -1;
  std::vector<double> dropTimes;
  ASSERT_TRUE(PlayToEnd(ScrubDirection::Down, 200, 2400, [&] {
    if (lidOffAt < 0 && jelly->isDropping) lidOffAt = engine::Time::time();
    size_t n = Flow()->IngredientPieces.size();
    // At most one time is added per sample. If two cubes dropped together, the second would be
    // recorded a sample later, and the gap of about 0.02 s would fail the spacing check below.
    if (n > dropTimes.size()) dropTimes.push_back(engine::Time::time());
  }));
  ASSERT_EQ(dropTimes.size(), 6u);
  // The first cube comes 0.3 s plus one 0.2 s interval after isDropping is first seen; the
  // tolerance is three frames.
  EXPECT_NEAR(dropTimes[0] - lidOffAt, 0.3 + 0.2, 0.05);
  for (size_t i = 1; i < dropTimes.size(); ++i) EXPECT_NEAR(dropTimes[i] - dropTimes[i - 1], 0.2, 0.05);
  for (const auto& body : jelly->rbBodies) EXPECT_FALSE(body) << "every boxed cube is replaced";
  for (const auto& piece : Flow()->IngredientPieces) {
    EXPECT_EQ(piece->name, "JellyCube");
    EXPECT_EQ(piece->transform()->parent(), view.root->transform()->parent()) << "beside the opening";
  }
}

TEST_F(OpeningItemsTest, TheKnifeTipsEachSliceInOrderAsItCutsIt) {
  Load("Watermelon");
  auto* slicing = view.root->GetComponent<WatermelonSlicing>();
  Transform* slices = slicing->watermelonPiece->transform()->Find("Slices");
  ASSERT_TRUE(slices);
  // Writes one digit per slice in child order, 1 once its animator is enabled, so "110000" means
  // the first two have begun to fall.
  auto falling = [&] {
    std::string out;
    for (Transform* s : slices->children())
      out += s->gameObject()->GetComponent<engine::Animator>()->enabled() ? "1" : "0";
    return out;
  };
  std::vector<std::string> seen{falling()};
  ASSERT_TRUE(PlayToEnd(ScrubDirection::Right, 200, 2400, [&] {
    if (falling() != seen.back()) seen.push_back(falling());
  }));
  // Only changes are recorded, so a skipped, repeated or out-of-order slice would alter this list.
  // Five cuts free five slices, and the sixth stays at 0 to the end.
  EXPECT_EQ(seen, (std::vector<std::string>{"000000", "100000", "110000", "111000", "111100", "111110"}));
  ASSERT_EQ(Flow()->IngredientPieces.size(), 1u);
  EXPECT_EQ(Flow()->IngredientPieces[0], slicing->watermelonPiece);
  EXPECT_EQ(slicing->watermelonPiece->transform()->parent(), view.root->transform()->parent());
  EXPECT_FALSE(slicing->sliceAnim->enabled());
}

TEST_F(OpeningItemsTest, ChipsAreHandedOverWhenSpawnedCookiesWhenThePourReleasesThem) {
  struct Case {
    const char* opening;
    size_t piecesWhenLive;
    size_t piecesAtEnd;
  };
  for (const Case& c : {Case{"Doritos", 20, 20}, Case{"Cookie", 0, 4}}) {
    SCOPED_TRACE(c.opening);
    Load(c.opening);
    // Waits without touching the screen, so the count below shows what the opening hands over
    // before any swipe.
    ASSERT_TRUE(StepUntil([&] { return view.live(); }));
    EXPECT_EQ(Flow()->IngredientPieces.size(), c.piecesWhenLive);
    for (const auto& piece : Flow()->IngredientPieces)
      EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->isKinematic()) << "frozen in the pack";
    ASSERT_TRUE(PlayToEnd(ScrubDirection::Down));
    // The chips' count must not grow from 20, which would mean they were handed over twice, while
    // the cookies go from 0 to 4.
    ASSERT_EQ(Flow()->IngredientPieces.size(), c.piecesAtEnd);
    for (const auto& piece : Flow()->IngredientPieces) {
      EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->isKinematic());
      EXPECT_TRUE(piece->activeInHierarchy());
    }
  }
}

}  // namespace
}  // namespace game::testing
