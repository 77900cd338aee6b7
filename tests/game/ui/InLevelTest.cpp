// The in-level overlays on the real screens: stage dots, praise and its stage sound, tutorial
// hands, the revenge goal panel's entry and exits, and the Flip and Done buttons by level kind.
#include <algorithm>

#include "ScreenFixture.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/PopsicleLevelManager.h"
#include "game/levels/kinds/SnowConeLevelManager.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/ui/ScreenObjects.h"

namespace game::testing {
namespace {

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
  ASSERT_EQ(dots, 6);
  for (int count : {0, 1, 3, 6, 9}) {
    UI().SetStageProgress(count);
    EXPECT_TRUE(Shown(UI().stageProgressParent));
    for (int i = 0; i < dots; ++i) EXPECT_EQ(UI().stages[i]->gameObject()->activeSelf(), i < count) << count;
    const int last = std::min(count, dots) - 1;
    for (int completed = 0; completed <= count + 2; ++completed) {
      SCOPED_TRACE(::testing::Message() << count << " stages, " << completed << " completed");
      for (int i = 0; i < dots; ++i) {
        const auto& sprite = UI().stages[i]->sprite;
        bool done = i < completed && i <= last;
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

TEST_F(InLevelTest, PraiseIsAWordOfTheTableShownForASecondWithOneStageSound) {
  struct Case {
    bool regular, popsicle;
    int regularSounds, popsicleSounds;
  };
  for (const Case& c : {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{false, false, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.regular << c.popsicle);
    auto* regular = c.regular ? engine::GameObject::Create("Flow")->AddComponent<IngredientLevelManager>() : nullptr;
    auto* popsicle = c.popsicle ? engine::GameObject::Create("Flow")->AddComponent<PopsicleLevelManager>() : nullptr;
    eng->Step();
    UI().ShowGreetText();
    const auto& words = UI().greetings;
    EXPECT_NE(std::find(words.begin(), words.end(), UI().greetText->text), words.end());
    EXPECT_TRUE(Shown(UI().greetText));
    if (regular) {
      // The regular flow makes its stage sound on first use and keeps it.
      EXPECT_EQ(regular->stageCompleteSound ? 1 : 0, c.regularSounds);
    }
    if (popsicle) {
      EXPECT_EQ(popsicle->stageSounds, c.popsicleSounds);
    }
    Seconds(1.1f);
    EXPECT_FALSE(Shown(UI().greetText));
    if (regular) engine::Destroy(regular->gameObject());
    if (popsicle) engine::Destroy(popsicle->gameObject());
    eng->Step();
  }
}

TEST_F(InLevelTest, PraiseIsTranslated) {
  Restart();
  Boot(3, "ru");
  UI().ShowGreetText();
  std::string shown = UI().greetText->text;
  bool translated = false;
  for (const std::string& word : UI().greetings)
    translated |= shown == *LocalizationManager::Instance()->GetLocalizedValue(LocalizationManager::NormaliseKey(word));
  EXPECT_TRUE(translated) << shown;
}

TEST_F(InLevelTest, TutorialsHideAtOnceOrTwoSecondsLater) {
  ASSERT_EQ(UI().Tutorials.size(), 7u);
  UI().ShowTutorial(1);
  UI().DisableTutorial(true);
  Seconds(1);
  UI().ShowTutorial(5);
  UI().ShowTutorial(99);  // no such overlay
  EXPECT_TRUE(Shown(UI().Tutorials[1]));
  Seconds(1.1f);
  EXPECT_FALSE(Shown(UI().Tutorials[1]));
  EXPECT_FALSE(Shown(UI().Tutorials[5])) << "shown in between, hidden all the same";
  UI().ShowTutorial(0);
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
      moved |= glm::distance(hand->localPosition(), start) > 50 || std::abs(hand->localScale().x - startScale.x) > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(UI().Tutorials[i]->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).loop);
    UI().DisableTutorial(false);
  }
}

TEST_F(InLevelTest, LiquidGoalPicturesOnlyForLiquidTypes) {
  ASSERT_EQ(UI().liquidGoalSprites.size(), 14u);
  EXPECT_EQ(UI().GetLiquidGoalImage(1), UI().liquidGoalSprites.front());
  EXPECT_EQ(UI().GetLiquidGoalImage(14), UI().liquidGoalSprites.back());
  for (int none : {0, 15, -3}) EXPECT_EQ(UI().GetLiquidGoalImage(none), nullptr) << none;
  UI().SetStageGoalImage(UI().GetLiquidGoalImage(2));
  EXPECT_EQ(UI().levelGoalImage->sprite, UI().liquidGoalSprites[1]);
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
  UI().StartRoutine(UI().GoalExit(0.5f, false));
  Seconds(0.1f);
  EXPECT_NE(GoalState(), "Goal_In");
}

TEST_F(InLevelTest, AnExitEndsWhenThePanelHidesOrItsAnimatorStops) {
  for (bool hidePanel : {true, false}) {
    SCOPED_TRACE(hidePanel ? "panel hidden" : "animator off");
    UI().StartRoutine(UI().GoalEnter());
    Seconds(0.5f);
    auto exit = UI().StartRoutine(UI().GoalExit(0, false));
    Seconds(0.25f);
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
  Seconds(1.1f);
  EXPECT_FALSE(tickAnim->enabled());
  EXPECT_TRUE(tick->activeSelf()) << "the tick stays until the panel hides";
  Seconds(0.4f);
  EXPECT_EQ(GoalState(), "Goal_Out_Right");
  Seconds(1.5f);
  EXPECT_FALSE(Shown(UI().goalAnim));
}

TEST_F(InLevelTest, FlipAndDoneGoToTheRunningLevelKind) {
  auto* regular = engine::GameObject::Create("Regular")->AddComponent<IngredientLevelManager>();
  regular->toppingController = engine::GameObject::Create("Shaker")->AddComponent<RegularToppingController>();
  auto* popsicle = engine::GameObject::Create("Popsicle")->AddComponent<PopsicleLevelManager>();
  popsicle->popsicleToppingController = engine::GameObject::Create("Shaker")->AddComponent<PopsicleToppingController>();
  auto* cone = engine::GameObject::Create("Cone")->AddComponent<IceCreamLevelManager>();
  auto* snowCone = engine::GameObject::Create("SnowCone")->AddComponent<SnowConeLevelManager>();
  auto* waffle = engine::GameObject::Create("Waffle")->AddComponent<WaffleLevelManager>();
  eng->Step();
  // The regular shaker ends its stage once and for good: its flag counts as its one finish.
  int regularFinishes = 0;
  auto refresh = [&] { regularFinishes = regular->toppingController->finished ? 1 : 0; };
  struct Case {
    LevelType type;
    int* finishes;
    int* flips;
  };
  const Case cases[] = {
      {LevelType::Regular, &regularFinishes, nullptr},
      {LevelType::Popsicle, &popsicle->popsicleToppingController->finishes,
       &popsicle->popsicleToppingController->flips},
      {LevelType::IceCreamCone, &cone->finishes, &cone->flips},
      {LevelType::SnowCone, &snowCone->finishes, nullptr},
      {LevelType::Waffle, &waffle->finishes, nullptr},
      {LevelType::None, nullptr, nullptr},
  };
  auto total = [&] {
    refresh();
    return regularFinishes + popsicle->popsicleToppingController->finishes + cone->finishes + snowCone->finishes +
           waffle->finishes + popsicle->popsicleToppingController->flips + cone->flips;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    LM().currentLevelType = c.type;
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
    EXPECT_EQ(total(), before + (c.finishes ? 1 : 0) + (c.flips ? 1 : 0)) << "no other kind is touched";
  }
  EXPECT_EQ(popsicle->popsicleToppingController->lastFlipDelay, 0) << "the button flips at once";
}

// Until the end screen lands, the end of a level shows its interstitial and opens the end screen.
TEST_F(InLevelTest, TheEndOfALevelShowsItsInterstitialFirst) {
  int count = LevelManager::LEVELCOUNT.Get();
  size_t shown = engine::services::Ads::History().size();
  UI().CompleteLevel();
  ASSERT_EQ(engine::services::Ads::History().size(), shown + 1);
  EXPECT_EQ(engine::services::Ads::History().back().placement, "post_level");
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count) << "recording the level is the end screen's";
  for (int i = 0; i < 3; ++i) eng->Step();
  EXPECT_TRUE(Shown(UI().EndScreen)) << "once the level is recorded";
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), count + 1);
}

}  // namespace
}  // namespace game::testing
