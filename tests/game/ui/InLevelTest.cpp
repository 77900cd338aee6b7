// The in-level overlays on the real screens: stage dots, praise and its stage sound, tutorial
// hands, the revenge goal panel's entry and exits, and the Flip and Done buttons by level kind.
#include <algorithm>

#include "ScreenFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerData.h"
#include "game/core/CustomerManager.h"
#include "game/core/ProgressBar.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/ScreenObjects.h"

namespace game::testing {
namespace {

// Calls the in-level overlay methods on the booted screens, lets engine time pass with Seconds or
// eng->Step, then reads back what is shown: sprites, texts, active objects and animator states.
// The fixture boots first and then turns the gameplay screen on, so a test can go straight to
// UI(). Timing is part of what is checked, so the waits sit just before or just after the moment
// at which a delay ends. Tests that need a level flow build its component themselves and do not
// play a level.
class InLevelTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Boot(3);
    UI().GameplayScreen->SetActive(true);
  }
  static engine::Animator& Goal() { return *UI().goalAnim; }
  static std::string GoalState() { return UIController::Instance()->goalAnim->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(InLevelTest, StageDotsStopAtTheLastDotWhateverTheStageCount) {
  const int dots = static_cast<int>(UI().stages.size());
  // The counts below are chosen around a row of six: none, one, part of it, exactly full and three
  // too many.
  ASSERT_EQ(dots, 6);
  for (int count : {0, 1, 3, 6, 9}) {
    UI().SetStageProgress(count);
    EXPECT_TRUE(Shown(UI().stageProgressParent));
    for (int i = 0; i < dots; ++i) EXPECT_EQ(UI().stages[i]->gameObject()->activeSelf(), i < count) << count;
    // Index of the last dot in use, or -1 for a count of 0. A count of 3 gives 2, and a count of 9
    // is capped by the row and gives 5.
    const int last = std::min(count, dots) - 1;
    // The check comes before the CompleteStage call, so the first pass sees the row as
    // SetStageProgress left it. The loop runs two past the count to cover completions that have no
    // stage left.
    for (int completed = 0; completed <= count + 2; ++completed) {
      SCOPED_TRACE(::testing::Message() << count << " stages, " << completed << " completed");
      for (int i = 0; i < dots; ++i) {
        const auto& sprite = UI().stages[i]->sprite;
        bool done = i < completed && i <= last;
        // With 3 stages and 1 completed, dot 0 is done, dot 1 current and the rest default. With 3
        // completed, the index is held at 2, but that dot is already done, so none is current.
        // With a count of 0, dot 0 keeps the current sprite although it is hidden.
        bool current = !done && i == std::min(completed, std::max(last, 0));
        EXPECT_EQ(sprite, done      ? UI().completedStageSprite
                          : current ? UI().currentStageSprite
                                    : UI().defaultStageSprite)
            << "dot " << i;
      }
      UI().CompleteStage();
    }
    EXPECT_LE(UI().currentStage, std::max(last, 0)) << "the index never passes the row";
  }
  UI().DisableGameplayScreen();
  EXPECT_FALSE(Shown(UI().stageProgressParent));
  EXPECT_FALSE(Shown(UI().progressBar));
  // A row without dots shows nothing and never reaches past it.
  UI().stages.clear();
  UI().SetStageProgress(4);
  UI().CompleteStage();
  EXPECT_EQ(UI().currentStage, 0);
}

// The screen bounds of what the renderers under t draw, through the main camera; empty when any of
// it is behind the camera.
engine::Rect ProjectedBounds(engine::Transform* t) {
  engine::Camera* camera = engine::Camera::main();
  // Starting the corners inside out lets the first projected point replace both. If nothing is
  // drawn they stay inverted, and the final test returns an empty rectangle.
  engine::Vec2 lo(1e9f), hi(-1e9f);
  for (engine::Renderer* r : t->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
    const engine::Bounds b = r->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner pick max or min for x, y and z. Corner 5, binary 101, is max x,
      // min y, max z.
      engine::Vec3 c{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                     corner & 4 ? b.max().z : b.min().z};
      engine::Vec3 p = camera->WorldToScreenPoint(c);
      // A point at or behind the camera plane has no usable screen position, so one such corner
      // discards the whole result. Overlap then reports false for the empty rectangle, and the
      // caller skips that shot.
      if (p.z <= 0) return {};
      lo = glm::min(lo, engine::Vec2(p.x, p.y));
      hi = glm::max(hi, engine::Vec2(p.x, p.y));
    }
  }
  return hi.x > lo.x ? engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : engine::Rect{};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap: one spanning
  // x 0 to 10 is clear of one starting at 10. An empty rectangle overlaps nothing.
  return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

TEST_F(InLevelTest, TheStageDotsAndBarCoverNoFaceAtAnyShot) {
  // The head can be measured only once a customer has arrived and is standing, so the test waits
  // for that state and fails here if the limit runs out.
  ASSERT_TRUE(StepUntil(
      [] {
        CustomerManager* c = CustomerManager::Instance();
        return c && c->customer && CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
      },
      900));
  engine::Transform* head = CustomerManager::Instance()->customer->transform()->Find("Body/Spine/Head");
  ASSERT_TRUE(head);
  // Six stages light the whole row, so the dots are tested at their widest. The frame is stepped
  // before the rectangles are read, and those two readings serve for every shot.
  UI().SetStageProgress(6);
  UI().progressBar->gameObject()->SetActive(true);
  eng->Step();
  const engine::Rect hud[] = {UI().stageProgressParent->GetComponent<engine::RectTransform>()->WorldRect(),
                              UI().progressBar->GetComponent<engine::RectTransform>()->WorldRect()};
  engine::Camera* camera = engine::Camera::main();
  const auto& shots = CameraManager::Instance()->vCams;
  ASSERT_FALSE(shots.empty());
  int facesSeen = 0;
  for (size_t i = 0; i < shots.size(); ++i) {
    engine::Transform* pose = shots[i]->transform();
    // The main camera takes on the shot's pose and lens directly. No frame is stepped inside this
    // loop, so no camera update can move it before the head is projected.
    camera->transform()->SetPositionAndRotation(pose->position(), pose->rotation());
    camera->fieldOfView = shots[i]->lens.fieldOfView;
    const engine::Rect face = ProjectedBounds(head);
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    if (!Overlap(face, screen)) continue;
    ++facesSeen;
    for (const engine::Rect& r : hud)
      EXPECT_FALSE(Overlap(face, r)) << "shot " << i << " " << shots[i]->gameObject()->name << ": the head at ("
                                     << face.x << ", " << face.y << ", " << face.width << " x " << face.height
                                     << ") is under the HUD at (" << r.x << ", " << r.y << ", " << r.width << " x "
                                     << r.height << ")";
  }
  // Shots without the head are skipped, so without this count the test would pass even if no shot
  // ever showed a face.
  EXPECT_GT(facesSeen, 0) << "no shot shows the customer";
}

// A finished stage's full bar shows a moment, then the next stage starts on an empty one; a
// stage that writes the bar in that moment keeps what it wrote.
TEST_F(InLevelTest, TheBarStartsEveryStageEmpty) {
  ProgressBar& bar = *UI().progressBar;
  bar.gameObject()->SetActive(true);
  UI().SetStageProgress(3);
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(::testing::Message() << "stage " << stage);
    // On the first pass this checks the reset by SetStageProgress, on later passes the emptying
    // that follows CompleteStage.
    EXPECT_EQ(bar.fill(), 0);
    EXPECT_EQ(bar.BarText->text, "0/100");
    bar.UpdateProgress(1);
    UI().CompleteStage();
    // The text is read halfway through the full moment. The second wait brings the total to one
    // and a half times kFullSeconds, so the next pass must find the bar empty.
    Seconds(ProgressBar::kFullSeconds / 2);
    EXPECT_EQ(bar.BarText->text, "100/100") << "the full bar shows a moment";
    Seconds(ProgressBar::kFullSeconds);
  }
  // A bar running on its own stops with its stage.
  UI().SetStageProgress(2);
  // The bar is still filling by itself when its stage completes. Waiting two full moments shows
  // that it is emptied and also that it does not start filling again.
  bar.Speed = 2;
  bar.SetState(ProgressState::Progress_Start);
  Seconds(0.6f);
  UI().CompleteStage();
  Seconds(2 * ProgressBar::kFullSeconds);
  EXPECT_EQ(bar.fill(), 0);
  // The next stage's first progress is kept, and a bar hidden in the moment comes back empty.
  bar.UpdateProgress(1);
  UI().CompleteStage();
  // This write lands while the emptying is still pending. The 30 must survive it, or a quick
  // player would lose the first progress of the new stage.
  bar.UpdateProgress(0.3f);
  Seconds(2 * ProgressBar::kFullSeconds);
  EXPECT_EQ(bar.BarText->text, "30/100");
  bar.UpdateProgress(1);
  UI().CompleteStage();
  // No time passes between hiding the bar and reading its text, so the emptying has to come from
  // the toggle itself and not from the pending wait.
  bar.gameObject()->SetActive(false);
  bar.gameObject()->SetActive(true);
  EXPECT_EQ(bar.BarText->text, "0/100");
}

TEST_F(InLevelTest, PraiseIsAWordOfTheTableShownForASecondWithOneStageSound) {
  struct Case {
    bool regular, popsicle;
    int regularSounds, popsicleSounds;
  };
  // With both flows present only the regular one makes the sound, the popsicle flow sounds when it
  // is alone, and with neither the word still appears.
  for (const Case& c : {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{false, false, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.regular << c.popsicle);
    auto* regular = c.regular ? engine::GameObject::Create("Flow")->AddComponent<IngredientLevelManager>() : nullptr;
    auto* popsicle = c.popsicle ? engine::GameObject::Create("Flow")->AddComponent<PopsicleLevelManager>() : nullptr;
    eng->Step();
    UI().ShowGreetText();
    const auto& words = UI().greetings;
    // Any word of the table is accepted, so the test does not depend on which one is picked.
    EXPECT_NE(std::find(words.begin(), words.end(), UI().greetText->text), words.end());
    EXPECT_TRUE(Shown(UI().greetText));
    if (regular) {
      // The regular flow makes its stage sound on first use and keeps it.
      EXPECT_EQ(regular->stageCompleteSound.exists() ? 1 : 0, c.regularSounds);
    }
    if (popsicle) {
      EXPECT_EQ(popsicle->stageCompleteSound.exists() ? 1 : 0, c.popsicleSounds);
    }
    Seconds(1.1f);
    EXPECT_FALSE(Shown(UI().greetText));
    if (regular) engine::Destroy(regular->gameObject());
    if (popsicle) engine::Destroy(popsicle->gameObject());
    // The destroyed flows must be gone before the next case, which relies on finding only the
    // flows it creates.
    eng->Step();
  }
}

TEST_F(InLevelTest, PraiseIsTranslated) {
  // SetUp has already booted without naming a language, so the game is restarted before it boots
  // in Russian.
  Restart();
  Boot(3, "ru");
  UI().ShowGreetText();
  std::string shown = UI().greetText->text;
  bool translated = false;
  // The word picked is not known here, so the shown text is compared with the translation of each
  // greeting and one match is enough.
  for (const std::string& word : UI().greetings)
    translated |= shown == *LocalizationManager::Instance()->GetLocalizedValue(LocalizationManager::NormaliseKey(word));
  EXPECT_TRUE(translated) << shown;
}

TEST_F(InLevelTest, TutorialsHideAtOnceOrTwoSecondsLater) {
  ASSERT_EQ(UI().Tutorials.size(), 7u);
  UI().ShowTutorial(1);
  // The delayed hide is asked for at 0 s. Overlay 5 is shown at 1 s, and both must be gone at 2.1
  // s, so the delay runs from the request and takes whatever is showing when it ends.
  UI().DisableTutorial(true);
  Seconds(1);
  UI().ShowTutorial(5);
  UI().ShowTutorial(99);  // no such overlay
  EXPECT_TRUE(Shown(UI().Tutorials[1]));
  Seconds(1.1f);
  EXPECT_FALSE(Shown(UI().Tutorials[1]));
  EXPECT_FALSE(Shown(UI().Tutorials[5])) << "shown in between, hidden all the same";
  UI().ShowTutorial(0);
  // No frame is stepped before the check, so the immediate hide has to take effect within the
  // call.
  UI().DisableTutorial(false);
  EXPECT_FALSE(Shown(UI().Tutorials[0]));
}

TEST_F(InLevelTest, EveryTutorialHandRepeatsItsGesture) {
  for (size_t i = 0; i < UI().Tutorials.size(); ++i) {
    SCOPED_TRACE(i);
    UI().ShowTutorial(static_cast<int>(i));
    engine::Transform* hand = UI().Tutorials[i]->transform()->GetChild(0);
    engine::Vec3 start = hand->localPosition(), startScale = hand->localScale();
    bool moved = false;
    for (int f = 0; f < 120; ++f) {
      eng->Step();
      // A gesture may be a move or a press, so either a shift of more than 50 local units or a
      // change of scale above 0.1 counts.
      moved |= glm::distance(hand->localPosition(), start) > 50 || std::abs(hand->localScale().x - startScale.x) > 0.1f;
    }
    EXPECT_TRUE(moved);
    // Movement within 120 frames would also be seen in a gesture played once, so the loop flag is
    // checked as well.
    EXPECT_TRUE(UI().Tutorials[i]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).loop);
    UI().DisableTutorial(false);
  }
}

TEST_F(InLevelTest, LiquidGoalPicturesOnlyForLiquidTypes) {
  ASSERT_EQ(UI().liquidGoalSprites.size(), 14u);
  // Liquid types count from 1 and the sprites from 0: type 1 is the first, type 14 the last, and
  // type 2 below is sprite 1. Numbers outside 1 to 14 give no picture.
  EXPECT_EQ(UI().GetLiquidGoalImage(1), UI().liquidGoalSprites.front());
  EXPECT_EQ(UI().GetLiquidGoalImage(14), UI().liquidGoalSprites.back());
  for (int none : {0, 15, -3}) EXPECT_EQ(UI().GetLiquidGoalImage(none), nullptr) << none;
  UI().SetStageGoalImage(UI().GetLiquidGoalImage(2));
  EXPECT_EQ(UI().levelGoalImage->sprite, UI().liquidGoalSprites[1]);
  // Child 1 is the tick that a right goal turns on, so setting a new goal picture must leave it
  // off.
  EXPECT_FALSE(ScreenObjects::Child(UI().goalAnim->gameObject(), 1)->activeSelf());
  EXPECT_FALSE(ScreenObjects::Child(UI().goalAnim->gameObject(), 2)->activeSelf());
}

TEST_F(InLevelTest, GoalEntersAfterATenthAndExitsOnce) {
  UI().StartRoutine(UI().GoalEnter());
  EXPECT_TRUE(Shown(UI().goalAnim));
  Seconds(0.15f);
  EXPECT_EQ(GoalState(), "Goal_In");
  Seconds(0.5f);
  auto first = UI().StartRoutine(UI().GoalExit(0, false));
  // The first exit claims the goal before its first wait, so a second one started in the same
  // frame ends at once, even though it asks for the other ending.
  auto second = UI().StartRoutine(UI().GoalExit(0, true));
  EXPECT_FALSE(second.IsRunning()) << "the goal has exited already";
  Seconds(0.3f);
  EXPECT_EQ(GoalState(), "Goal_Out");
  Seconds(0.6f);
  EXPECT_FALSE(first.IsRunning());
  EXPECT_FALSE(Shown(UI().goalAnim));
}

TEST_F(InLevelTest, AnExitWithinATenthKeepsTheGoalFromEntering) {
  UI().StartRoutine(UI().GoalEnter());
  Seconds(0.05f);
  // The entry is still in its tenth of a second. At 0.15 s that would be over, while the exit's
  // own half second is not, so only the exit request itself can have stopped the entry.
  UI().StartRoutine(UI().GoalExit(0.5f, false));
  Seconds(0.1f);
  EXPECT_NE(GoalState(), "Goal_In");
}

TEST_F(InLevelTest, AnExitEndsWhenThePanelHidesOrItsAnimatorStops) {
  // The animator case comes second because this test never switches the animator back on.
  for (bool hidePanel : {true, false}) {
    SCOPED_TRACE(hidePanel ? "panel hidden" : "animator off");
    UI().StartRoutine(UI().GoalEnter());
    Seconds(0.5f);
    auto exit = UI().StartRoutine(UI().GoalExit(0, false));
    Seconds(0.25f);
    // Both cases need the routine to be in its wait for the animation, otherwise the checks below
    // would pass on an exit that had simply finished.
    ASSERT_TRUE(exit.IsRunning()) << "waiting for the exit animation";
    if (hidePanel) {
      UI().goalAnim->gameObject()->SetActive(false);
    } else {
      UI().goalAnim->SetEnabled(false);
    }
    eng->Step();
    eng->Step();
    EXPECT_FALSE(exit.IsRunning()) << "the wait does not run for good";
    EXPECT_FALSE(Shown(UI().goalAnim));
  }
}

TEST_F(InLevelTest, ARightGoalTicksAndCheersOut) {
  UI().StartRoutine(UI().GoalEnter());
  Seconds(0.6f);
  UI().StartRoutine(UI().PlayGoalAnim(true));
  engine::GameObject* tick = ScreenObjects::Child(UI().goalAnim->gameObject(), 1);
  auto* tickAnim = tick->GetComponent<engine::Animator>();
  EXPECT_TRUE(tick->activeSelf());
  EXPECT_TRUE(tickAnim->enabled());
  // Counted from PlayGoalAnim, the tick's animator is off by 1.1 s, the cheering exit is playing
  // at 1.5 s and the panel is hidden by 3 s.
  Seconds(1.1f);
  EXPECT_FALSE(tickAnim->enabled());
  EXPECT_TRUE(tick->activeSelf()) << "the tick stays until the panel hides";
  Seconds(0.4f);
  EXPECT_EQ(GoalState(), "Goal_Out_Right");
  Seconds(1.5f);
  EXPECT_FALSE(Shown(UI().goalAnim));
}

TEST_F(InLevelTest, FlipAndDoneGoToTheRunningLevelKind) {
  // All five flows are alive at once, so the current level type alone must decide which one a
  // button reaches.
  auto* regular = engine::GameObject::Create("Regular")->AddComponent<IngredientLevelManager>();
  regular->toppingController = engine::GameObject::Create("Shaker")->AddComponent<RegularToppingController>();
  auto* popsicle = engine::GameObject::Create("Popsicle")->AddComponent<PopsicleLevelManager>();
  popsicle->popsicleToppingController = engine::GameObject::Create("Shaker")->AddComponent<PopsicleToppingController>();
  auto* cone = engine::GameObject::Create("Cone")->AddComponent<IceCreamLevelManager>();
  cone->toppingController = engine::GameObject::Create("Shaker")->AddComponent<IceCreamToppingController>();
  auto* snowCone = engine::GameObject::Create("SnowCone")->AddComponent<SnowConeLevelManager>();
  auto* waffle = engine::GameObject::Create("Waffle")->AddComponent<WaffleLevelManager>();
  waffle->toppingController = engine::GameObject::Create("Shaker")->AddComponent<WaffleToppingController>();
  eng->Step();
  // Done on a snow cone ends a syrup stage that has had a pour.
  snowCone->currentState = SnowConeLevelStates::SYRUP;
  snowCone->syrupController = engine::GameObject::Create("Bottle")->AddComponent<SnowConeSyrupController>();
  snowCone->syrupController->pourStarted = true;
  // Done reaches the cone and the waffle in their topping stage.
  cone->currentLevelState = IceCreamLevelStates::TOPPING;
  waffle->currentLevelState = WaffleLevelStates::TOPPING;
  // The shakers end their stage once and for good: the flag counts as the one finish.
  int regularFinishes = 0, popsicleFinishes = 0, snowConeFinishes = 0, coneFinishes = 0, waffleFinishes = 0;
  // The finish marks are of different kinds, a flag or a bottle state, so they are copied into
  // integers that the cases can point to. The copies are stale until this runs again.
  auto refresh = [&] {
    regularFinishes = regular->toppingController->finished ? 1 : 0;
    popsicleFinishes = popsicle->popsicleToppingController->finished ? 1 : 0;
    snowConeFinishes = snowCone->syrupController->bottleState == BottleState::FINISHED ? 1 : 0;
    coneFinishes = cone->toppingController->finished ? 1 : 0;
    waffleFinishes = waffle->toppingController->finished ? 1 : 0;
  };
  struct Case {
    LevelType type;
    int* finishes;
    int* flips;
  };
  const Case cases[] = {
      {LevelType::Regular, &regularFinishes, nullptr},   {LevelType::Popsicle, &popsicleFinishes, nullptr},
      {LevelType::IceCreamCone, &coneFinishes, nullptr}, {LevelType::SnowCone, &snowConeFinishes, nullptr},
      {LevelType::Waffle, &waffleFinishes, nullptr},     {LevelType::None, nullptr, nullptr},
  };
  auto total = [&] {
    refresh();
    // The cone's isDown is added so that a flip reaching the cone during its topping stage would
    // also show up as a change.
    return regularFinishes + popsicleFinishes + coneFinishes + snowConeFinishes + waffleFinishes +
           (cone->isDown ? 1 : 0);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    LM().currentLevelType = c.type;
    // total() refreshes the copies, so it has to run before the case's own count is read on the
    // next line.
    int before = total();
    int finishes = c.finishes ? *c.finishes : 0, flips = c.flips ? *c.flips : 0;
    UI().FinishTopping();
    UI().FlipPopsicle();
    refresh();
    if (c.finishes) {
      EXPECT_EQ(*c.finishes, finishes + 1);
    }
    if (c.flips) {
      EXPECT_EQ(*c.flips, flips + 1);
    }
    // Finishes add up from case to case. For the popsicle the sum goes from 1, left by the regular
    // case, to 2, and for None it must not move.
    EXPECT_EQ(total(), before + (c.finishes ? 1 : 0) + (c.flips ? 1 : 0)) << "no other kind is touched";
  }

  // Flip suspends a started shaker's input while the popsicle turns; the button turns it at once.
  auto* shaker = engine::GameObject::Create("Shaker")->AddComponent<PopsicleToppingController>();
  popsicle->popsicleToppingController = shaker;
  eng->Step();
  shaker->started = shaker->inputEnabled = true;
  LM().currentLevelType = LevelType::Popsicle;
  UI().FlipPopsicle();
  EXPECT_FALSE(shaker->inputEnabled);
  Seconds(0.3f);
  EXPECT_TRUE(shaker->inputEnabled) << "the button flips at once";

  // The cone flips while it waits to be dipped.
  cone->currentLevelState = IceCreamLevelStates::DIPPING;
  cone->cone = engine::GameObject::Create("DippedCone")->AddComponent<IceCreamCone>();
  cone->canDip = true;
  LM().currentLevelType = LevelType::IceCreamCone;
  UI().FlipPopsicle();
  EXPECT_TRUE(cone->isDown);
  EXPECT_FALSE(cone->canDip) << "no dip while the cone turns";
}

// Until the end screen lands, the end of a level shows its interstitial and opens the end screen.
TEST_F(InLevelTest, TheEndOfALevelShowsItsInterstitialFirst) {
  int count = LevelManager::LEVELCOUNT.Get();
  // The history may already hold earlier entries, so only its growth by one is checked.
  size_t shown = engine::services::Ads::History().size();
  UI().CompleteLevel();
  ASSERT_EQ(engine::services::Ads::History().size(), shown + 1);
  EXPECT_EQ(engine::services::Ads::History().back().placement, "post_level");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // The count is read before any frame is stepped, which separates the interstitial from the
  // recording. Three frames later the end screen is up and the count has risen by one.
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count) << "recording the level is the end screen's";
  for (int i = 0; i < 3; ++i) eng->Step();
  EXPECT_TRUE(Shown(UI().EndScreen)) << "once the level is recorded";
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count + 1);
}

}  // namespace
}  // namespace game::testing
