/*
 * Drives the level progression of a booted game and checks the stored counters, goals, unlocks,
 * screens and analytics events that result. Tests place the player by writing stored values
 * directly: before the boot when start-up handling such as migration or clamping is under test,
 * afterwards when only a level change is. A level is then begun with Start and ended with
 * CompleteLevel or ChangeLevel. Stored values outlive Restart, so loops over several cases delete
 * them first.
 */
#include "game/core/LevelManager.h"
#include "game/levels/kinds/IceCreamLevelManager.h"

#include "GameFixture.h"
#include "engine/pool/PoolManager.h"
#include "engine/services/Analytics.h"
#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "game/catalogues/IngredientManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerData.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/RevengeLevelManager.h"
#include "game/core/TimeManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

namespace Analytics = engine::services::Analytics;

// Gives the tests short ways to reach the managers, begin a level and replace the designed data
// with small lists whose outcome can be worked out by hand.
class LevelProgressionTest : public GameFixture {
 protected:
  // The instances are looked up on each call instead of being kept, because a scene load replaces
  // the UIController and a held reference would then dangle.
  static LevelManager& LM() { return *LevelManager::Instance(); }
  static UIController& UI() { return *UIController::Instance(); }

  // Runs StartLevel as the level-kind routing does, and lets its first wait pass.
  void Start(LevelType type) {
    // StartLevel is a routine, so without the step after it the checks would run while it still
    // sits in its first wait.
    UI().StartRoutine(LM().StartLevel(type, 0));
    eng->Step();
  }
  // Replaces the day list of the live LevelManager, so the manager must already exist. In the
  // nested braces, each level is {isVIP, isRevenge}, and {} is a plain level.
  static void Days(std::vector<Days> days) { LevelManager::Instance()->days = std::move(days); }
  // Index and type differ by one: Ingredients(4) creates I0 to I3 with types 1 to 4. Unlock checks
  // use the index, not the type.
  static IngredientManager& Ingredients(int n) {
    auto& im = *IngredientManager::Instance();
    im.ingredientProperties.clear();
    for (int i = 0; i < n; ++i) im.ingredientProperties.push_back({"I" + std::to_string(i), IngredientType(i + 1)});
    return im;
  }
  // Entry i grants ingredient i + 1 (ingredient 0 is unlocked by default).
  static void RevengeTrack(int entries) {
    // Because entry i grants ingredient i + 1, the ingredient list must be one longer than the
    // track: RevengeTrack(12) goes with Ingredients(13).
    auto& t = *RevengeUnlockManager::Instance();
    t.unlockProperties.clear();
    for (int i = 0; i < entries; ++i)
      t.unlockProperties.push_back(
          {"r" + std::to_string(i), "r" + std::to_string(i), {{UnlockType::Ingredient, i + 1}}});
  }
};

// Covers a start with nothing stored. The set flags must be written on this first boot, or a later
// start would take the installation for an older one and migrate it.
TEST_F(LevelProgressionTest, AFreshInstallationStartsDayOneAtTheCounter) {
  ASSERT_TRUE(BootToLevel());
  eng->Step();
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), 0);
  EXPECT_EQ(LevelManager::CURRENTDAY.Get(), 0);
  EXPECT_EQ(LevelManager::CURRENTLEVEL.Get(), 0);
  EXPECT_EQ(LevelManager::DAYCOUNT.Get(), 0);
  EXPECT_EQ(engine::Prefs::GetInt("LevelDataSet"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("RevengeCountSet"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("NUnlockSet"), 1);
  EXPECT_EQ(CustomerData::CUSTOMERSET.Get(), 1);
  EXPECT_EQ(LevelManager::DAYLEVELPROGRESS.Get(), "0,0,0") << "one 0 per level of day 0";
  EXPECT_TRUE(LM().initComplete);
  EXPECT_EQ(UI().daysText->text, "DAY 1");
  EXPECT_EQ(CameraManager::Instance()->activeCamera(), 0);
  ASSERT_GE(UI().levels.size(), 3u);
  // Day 0 has three levels, so three markers show and the remaining ones are switched off.
  for (size_t i = 0; i < UI().levels.size(); ++i) EXPECT_EQ(UI().levels[i]->gameObject()->activeSelf(), i < 3) << i;
  EXPECT_EQ(UI().levels[0]->sprite, UI().dayInProgressSprite[0]);
  EXPECT_EQ(UI().levels[1]->sprite, UI().dayDefaultSprite[0]);
}

TEST_F(LevelProgressionTest, OlderProgressIsMigratedOnce) {
  struct Case {
    int day, level, count;
    int wantDay, wantLevel, wantCount;
  };
  // Day 1, level 0 is moved to day 0, level 1, while day 2 keeps its place. A level count above 1
  // grows by one, so 5 becomes 6 and 9 becomes 10, but 1 stays 1.
  for (Case c : {Case{1, 0, 5, 0, 1, 6}, Case{1, 0, 1, 0, 1, 1}, Case{2, 0, 9, 2, 0, 10}}) {
    engine::Prefs::DeleteAll();
    LevelManager::CURRENTDAY.Set(c.day);
    LevelManager::CURRENTLEVEL.Set(c.level);
    LevelManager::DAYCOUNT.Set(c.day);
    LevelManager::LEVELCOUNT.Set(c.count);
    ASSERT_TRUE(BootToLevel());
    EXPECT_EQ(LevelManager::CURRENTDAY.Get(), c.wantDay) << c.day << "/" << c.count;
    EXPECT_EQ(LevelManager::CURRENTLEVEL.Get(), c.wantLevel) << c.day << "/" << c.count;
    EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), c.wantCount) << c.day << "/" << c.count;
    // The second boot keeps the stored values. If the migration forgot that it had run, the count
    // of the first case would go from 6 to 7 here.
    Restart();
    ASSERT_TRUE(BootToLevel());
    EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), c.wantCount) << "not again";
    Restart();
  }
}

// CURRENTDAY selects the designed day and stops at the last one, while DAYCOUNT feeds the number
// on screen and keeps growing. CompleteLevel returns true only when the completed level ends the
// day.
TEST_F(LevelProgressionTest, TheLastDayRepeatsWhileTheDayCountGrows) {
  ASSERT_TRUE(BootToLevel());
  int last = static_cast<int>(LM().days.size()) - 1;
  int lastLevel = static_cast<int>(LM().days[last].levels.size()) - 1;
  LevelManager::CURRENTDAY.Set(last);
  LevelManager::DAYCOUNT.Set(last);
  LevelManager::CURRENTLEVEL.Set(lastLevel);
  LevelManager::LEVELCOUNT.Set(30);
  EXPECT_TRUE(LM().CompleteLevel(false));
  EXPECT_EQ(LevelManager::CURRENTDAY.Get(), last);
  EXPECT_EQ(LevelManager::CURRENTLEVEL.Get(), 0);
  EXPECT_EQ(LevelManager::TOTALLEVELCOUNT.Get(), 0);
  EXPECT_EQ(LevelManager::DAYCOUNT.Get(), last + 1);
  // The label shows the day count plus one. The count has just become last + 1, which gives last +
  // 2.
  EXPECT_EQ(UI().daysText->text, "DAY " + std::to_string(last + 2));
  EXPECT_EQ(LM().totalLevels.size(), LM().days[last].levels.size());
  EXPECT_FALSE(LM().CompleteLevel(false)) << "within the day";
  EXPECT_EQ(LevelManager::TOTALLEVELCOUNT.Get(), 1);
}

TEST_F(LevelProgressionTest, CountsBeyondReachAreClampedAtStartAndSaturateAtTheEndOfADay) {
  struct Case {
    const char* key;
    int stored;
    int levelDataSet;  // 0 runs the migration, which adds 1 to a level count above 1
    int startDayCount, endDayCount, endLevelCount;
  };
  // Stored values are first brought into 0 to kMaxCount, then three levels are completed. A day
  // count of INT_MIN starts at 0 and ends at 1; a level count of -3 starts at 0 and ends at 3. For
  // INT_MAX the level count must stay at kMaxCount although both the migration and the completed
  // levels would add to it.
  for (const Case& c : {Case{"NDayCount", INT_MAX, 1, kMaxCount, kMaxCount, 3}, Case{"NDayCount", INT_MIN, 1, 0, 1, 3},
                        Case{"NlevelCount", INT_MAX, 0, 0, 1, kMaxCount}, Case{"NlevelCount", -3, 1, 0, 1, 3}}) {
    engine::Prefs::DeleteAll();
    LevelManager::LEVELDATASET.Set(c.levelDataSet);
    engine::Prefs::SetInt(c.key, c.stored);
    engine::LogCapture log;
    // No daily reward due: the day starts at once.
    ASSERT_TRUE(BootToLevel([] { DailyUnlockManager::Instance()->dailyItems.clear(); })) << c.key << " " << c.stored;
    EXPECT_EQ(UI().daysText->text, "DAY " + std::to_string(c.startDayCount + 1)) << c.key << " " << c.stored;
    // The warning has to name the key and the value as it was stored, not the clamped one.
    EXPECT_GE(log.Count(std::string("stored '") + c.key + "' is " + std::to_string(c.stored)), 1) << c.key;
    // Day 0 has three levels; the third begins a new day.
    LM().currentLevelType = LevelType::Regular;
    EXPECT_FALSE(LM().CompleteLevel(false));
    EXPECT_FALSE(LM().CompleteLevel(false));
    EXPECT_TRUE(LM().CompleteLevel(false));
    EXPECT_EQ(LevelManager::DAYCOUNT.Get(), c.endDayCount) << c.key << " " << c.stored;
    EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), c.endLevelCount) << c.key << " " << c.stored;
    EXPECT_EQ(UI().daysText->text, "DAY " + std::to_string(c.endDayCount + 1)) << c.key << " " << c.stored;
    Restart();
  }
}

// Follows one VIP level through: completing slot 0, which has the VIP mark, raises the count from
// 5 to 6 and sets ISVIPLEVEL. The VIP level is played ahead of slot 1 and, when completed, leaves
// the count at 6 and the level index at 1. Only then do the revenge mark of slot 1 and the level
// kind forced at count 6 take effect.
TEST_F(LevelProgressionTest, ACompletedVIPMarkMakesTheNextLevelVIPAndTheVIPLevelCountsNothing) {
  ASSERT_TRUE(BootToLevel());
  Days({{"d", {{true, false}, {false, true}, {}}}});
  LevelManager::LEVELCOUNT.Set(5);
  Start(LevelType::Regular);
  EXPECT_TRUE(LM().ChangeLevel(false) == false);
  EXPECT_EQ(LevelManager::ISVIPLEVEL.Get(), 1);
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), 6);
  EXPECT_FALSE(LM().IsRevengeLevel()) << "a VIP level comes before the revenge slot";
  EXPECT_FALSE(LM().IsScoopLevel()) << "count 6 while a VIP level is due";

  int missions = Analytics::Count("missionStarted");
  Start(LevelType::Popsicle);
  EXPECT_EQ(Analytics::Count("missionStarted"), missions) << "VIP levels send no mission events";
  // The goal is copied before the level ends so it can be compared afterwards. Completing an
  // ordinary level would have cleared it.
  std::string goal = LevelManager::POPSICLEGOAL.Get();
  ASSERT_FALSE(goal.empty());
  EXPECT_FALSE(LM().ChangeLevel(true));
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), 6);
  EXPECT_EQ(LevelManager::CURRENTLEVEL.Get(), 1);
  EXPECT_EQ(LevelManager::POPSICLEGOAL.Get(), goal) << "goals stay";
  EXPECT_EQ(LevelManager::ISVIPLEVEL.Get(), 0);
  EXPECT_EQ(LevelManager::VIPLEVELCOUNT.Get(), 1);
  const auto* ended = Analytics::Last("optionalLevelCompleted");
  ASSERT_NE(ended, nullptr);
  // The event carries the unchanged level count, 6, as the last mission, and the number of VIP
  // levels completed, 1, as its own ID.
  EXPECT_EQ(ended->params["lastMissionID"], 6);
  EXPECT_EQ(ended->params["optionalLevelID"], 1);
  EXPECT_TRUE(LM().IsRevengeLevel());
  EXPECT_TRUE(LM().IsScoopLevel());
}

TEST_F(LevelProgressionTest, TheForcedKindsComeAtTheirCountsUnlessAVIPLevelIsDue) {
  ASSERT_TRUE(BootToLevel());
  for (int count = 0; count <= 10; ++count) {
    LevelManager::LEVELCOUNT.Set(count);
    for (int vip : {0, 1}) {
      LevelManager::ISVIPLEVEL.Set(vip);
      EXPECT_EQ(LM().IsSnowConeLevel(), count == 2 && !vip) << count;
      EXPECT_EQ(LM().IsWaffleLevel(), count == 4 && !vip) << count;
      EXPECT_EQ(LM().IsScoopLevel(), count == 6 && !vip) << count;
      EXPECT_EQ(LM().IsConeLevel(), count == 8 && !vip) << count;
      // No count in this range forces a popsicle level, with or without a VIP level due.
      EXPECT_FALSE(LM().IsPopsicleLevel());
    }
  }
}

// Both tracks are due at the same completed level. Only the revenge entry may be granted; the
// level track still records the progress but keeps its index, so its entry is granted later
// instead of being lost.
TEST_F(LevelProgressionTest, ARevengeUnlockTakesThePlaceOfTheLevelTracksUnlock) {
  ASSERT_TRUE(BootToLevel([] { Ingredients(4); }));
  Days({{"d", {{}, {false, true}, {}, {}}}});
  RevengeTrack(1);
  int lastRevengeLevel = static_cast<int>(RevengeLevelManager::Instance()->revengeLevels.size()) - 1;
  // Starting from the last index of the revenge set makes the completed level wrap the counter to
  // 0.
  LevelManager::REVENGELEVELCOUNT.Set(lastRevengeLevel);
  auto& track = *UnlockManager::Instance();
  // The last number of an entry is levelToUnlock. With 1, e0 is due as soon as the next level is
  // completed; with 3, e1 stays out of the way.
  track.unlockProperties = {{"e0", {{UnlockType::Ingredient, 2}}, "", nullptr, 1},
                            {"e1", {{UnlockType::Ingredient, 3}}, "", nullptr, 3}};
  LevelManager::LEVELCOUNT.Set(1);
  LevelManager::CURRENTLEVEL.Set(1);
  ASSERT_TRUE(LM().IsRevengeLevel());
  Start(LevelType::Regular);
  LM().ChangeLevel(true);
  auto& im = *IngredientManager::Instance();
  EXPECT_TRUE(im.CheckItemUnlocked(1)) << "the revenge entry";
  EXPECT_FALSE(im.CheckItemUnlocked(2)) << "the level track's entry waits";
  EXPECT_EQ(UnlockManager::UNLOCKINDEX.Get(), 0);
  EXPECT_EQ(UnlockManager::CURRENTUNLOCKPROGRESS.Get(), 1);
  EXPECT_EQ(LevelManager::LEVELCOUNT.Get(), 2) << "the level still counts";
  EXPECT_EQ(LevelManager::REVENGELEVELCOUNT.Get(), 0) << "wrapped at the end of the live set";

  // With the revenge track complete, a revenge level ends like any other.
  LevelManager::CURRENTLEVEL.Set(1);
  // The level index was put back to 1 so that the same revenge slot is played again. The one
  // revenge entry is used up, so e0, waiting since the first round, grants ingredient 2 and the
  // index moves to 1.
  Start(LevelType::Regular);
  LM().ChangeLevel(true);
  EXPECT_TRUE(im.CheckItemUnlocked(2));
  EXPECT_EQ(UnlockManager::UNLOCKINDEX.Get(), 1);
}

// At start-up the game works out from the level count which revenge levels have been passed, then
// sets the index and grants what is missing. The index stays inside the revenge set, but the
// grants must match the number of slots passed.
TEST_F(LevelProgressionTest, TheRevengeCheckWrapsItsIndexAndUnlocksEachMissingLevelOnce) {
  LevelManager::LEVELCOUNT.Set(25);  // becomes 26, which covers every designed slot
  ASSERT_TRUE(BootToLevel([] {
    Ingredients(13);
    RevengeTrack(12);
    UnlockManager::Instance()->unlockProperties.clear();  // its catch-up would grant ingredients too
  }));
  int revengeSlots = 0;
  for (const auto& d : LM().days)
    for (const auto& l : d.levels) revengeSlots += l.isRevenge;
  size_t set = RevengeLevelManager::Instance()->revengeLevels.size();
  ASSERT_GE(revengeSlots, static_cast<int>(set)) << "the data must wrap for this test";
  EXPECT_LT(LevelManager::REVENGELEVELCOUNT.Get(), static_cast<int>(set));
  // The remainder gives the position after wrapping: 7 slots over a set of 5 would leave index 2.
  EXPECT_EQ(LevelManager::REVENGELEVELCOUNT.Get(), revengeSlots % static_cast<int>(set));
  int unlocked = 0;
  // Ingredients 1 to 12 are exactly those the track grants. As the track has 12 entries, the
  // designed days cannot hold more than 12 revenge slots without both lists above being
  // lengthened.
  for (int i = 1; i <= 12; ++i) unlocked += IngredientManager::Instance()->CheckItemUnlocked(i);
  EXPECT_EQ(unlocked, revengeSlots) << "one grant per revenge level played, not one per check";
  EXPECT_NE(LM().GetCurrentRevengeLevel(), nullptr);
}

TEST_F(LevelProgressionTest, ALevelIndexPastTheEndOfItsDayIsSafe) {
  // The Boot scene is loaded by hand so that the managers exist and can take the short day list
  // before the Level scene starts and migrates the position.
  engine::SceneManager::LoadScene("Boot");
  Days({{"first", {{false, true}}}, {"second", {{}, {}}}});
  LevelManager::CURRENTDAY.Set(1);
  LevelManager::CURRENTLEVEL.Set(0);
  ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Level"; }));
  eng->Step();
  EXPECT_EQ(LevelManager::CURRENTLEVEL.Get(), 1) << "the migration moved past day 0's only level";
  EXPECT_FALSE(LM().IsRevengeLevel());
  // The migration turns day 1, level 0 into day 0, level 1, but that day has only level 0. The
  // lookup must therefore give null instead of reading past the list, and completing the level
  // must lead on to day 1, level 0.
  EXPECT_EQ(LM().CurrentLevelRecord(), nullptr);
  EXPECT_TRUE(LM().CompleteLevel(false));
  EXPECT_EQ(LevelManager::CURRENTDAY.Get(), 1);
  EXPECT_EQ(LevelManager::CURRENTLEVEL.Get(), 0);
}

TEST_F(LevelProgressionTest, GoalsAreDrawnOnceAndMalformedStoredGoalsAreRedrawn) {
  ASSERT_TRUE(BootToLevel());
  Start(LevelType::Regular);
  EXPECT_EQ(LevelManager::REGULARGOAL.Get(), "1,1,1") << "every seed is 0";
  // A valid stored goal is taken over as it stands, so a level that is started again asks for the
  // same thing.
  LevelManager::REGULARGOAL.Set("3,2,5");
  Start(LevelType::Regular);
  EXPECT_EQ(LM().currentRegularGoal.ingredient, IngredientType::Banana);
  EXPECT_EQ(LM().currentRegularGoal.cutType, CutType::Flower);
  // In turn: a field that is no number, too few fields, a zero, a value beyond the range, too many
  // fields, a leading space and an empty field. Zero is refused because the values of a goal begin
  // at 1.
  for (const char* bad : {"7,x,1", "1,2", "0,1,1", "99,1,1", "1,1,1,1", " 1,1,1", "1,,1"}) {
    engine::LogCapture log;
    LevelManager::REGULARGOAL.Set(bad);
    Start(LevelType::Regular);
    EXPECT_EQ(log.Count("malformed"), 1) << bad;
    EXPECT_EQ(LevelManager::REGULARGOAL.Get(), "1,1,1") << bad;
    EXPECT_EQ(LM().currentRegularGoal.liquid, LiquidType::Milk) << bad;
  }
  Start(LevelType::IceCreamCone);
  EXPECT_EQ(LevelManager::ICECREAMGOAL.Get(), "1,1,1");
  LM().ChangeLevel(false);
  EXPECT_EQ(LevelManager::REGULARGOAL.Get(), "") << "a completed level clears every goal";
  EXPECT_EQ(LevelManager::ICECREAMGOAL.Get(), "");
}

TEST_F(LevelProgressionTest, StarsFollowTheCustomersSatisfaction) {
  ASSERT_TRUE(BootToLevel());
  Days({{"d", {{}, {false, true}}}});
  struct Case {
    int level;
    bool harmfulPick;
    int stars;
  };
  // A harmful pick works in opposite directions: at the ordinary level 0 it lowers 3 stars to 2,
  // while at the revenge level 1 it raises 2 to 3.
  for (Case c : {Case{0, false, 3}, Case{0, true, 2}, Case{1, false, 2}, Case{1, true, 3}}) {
    LevelManager::CURRENTLEVEL.Set(c.level);
    Start(LevelType::Regular);
    if (c.harmfulPick) {
      if (LM().IsRevengeLevel())
        LM().UpdateRevengeCustomerSatisfaction();
      else
        LM().UpdateCustomerSatisfaction();
    }
    EXPECT_EQ(LM().GetStars(), c.stars) << "level " << c.level << " harmful " << c.harmfulPick;
  }
}

TEST_F(LevelProgressionTest, LevelsReportTheirMissionsAndLoadTheirKind) {
  engine::Ref<engine::GameObject> spawned;
  // The popsicle template is registered here under the path the level loads, before the boot. The
  // cone level further down needs no such entry.
  engine::Prefabs::Register("Levels/PopsicleLevel", [] { return engine::GameObject::Create("PopsicleLevel"); });
  ASSERT_TRUE(BootToLevel());
  PlayerData::POPSICLEALERT.Set(1);
  Start(LevelType::Popsicle);
  const auto* started = Analytics::Last("missionStarted");
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->params["missionID"], 1);
  EXPECT_EQ(started->params["missionType"], "popsicle");
  EXPECT_EQ(started->params["missionStartedType"], "new");
  EXPECT_EQ(PlayerData::POPSICLEALERT.Get(), 0);
  spawned = LM().loadedLevel;
  ASSERT_TRUE(spawned);
  EXPECT_TRUE(engine::PoolManager::IsSpawned(spawned.get())) << "templates come out of the object pool";
  EXPECT_EQ(spawned->scene(), engine::SceneManager::GetActiveScene()) << "and belong to the level scene";
  eng->RunFrames(7);
  EXPECT_TRUE(UI().PopsicleMoldMenu->activeSelf()) << "the mold panel opens 0.1 s later";

  LM().ChangeLevel(false);
  eng->Step();
  // The Ref turns false once its object is destroyed, so holding it here does not keep the
  // template alive.
  EXPECT_FALSE(spawned) << "the level's template goes with the level";
  EXPECT_EQ(Analytics::Last("missionComplete")->params["missionType"], "popsicle");
  EXPECT_EQ(Analytics::Last("levelUp")->params["level"], 2);
  EXPECT_EQ(engine::Prefs::GetInt("NShopUnlocked"), 1) << "the first completed level unlocks the shop";

  Start(LevelType::IceCreamCone);
  EXPECT_EQ(CameraManager::Instance()->activeCamera(), 18);
  ASSERT_TRUE(LM().loadedLevel) << "the cone level's template is built in";
  EXPECT_NE(LM().loadedLevel->GetComponentInChildren<IceCreamLevelManager>(), nullptr);
}

TEST_F(LevelProgressionTest, ADueDailyRewardOpensItsScreenBeforeTheDay) {
  engine::DateTime now{2024, 3, 10, 12, 0, 0};
  struct Case {
    int timeSet;
    std::string endTime;
    bool screen;
  };
  // The reward is due when no timer was ever set, when the end time passed a second ago and when
  // the stored time cannot be read. Only an end time 600 seconds ahead holds it back. The fixed
  // clock keeps these distances exact.
  for (const Case& c : {Case{0, "", true}, Case{1, engine::Culture::Format(now.AddSeconds(600)), false},
                        Case{1, engine::Culture::Format(now.AddSeconds(-1)), true}, Case{1, "garbled", true}}) {
    engine::Prefs::DeleteAll();
    engine::Clock::SetNow(now);
    LevelManager::LEVELCOUNT.Set(3);
    // Marks the level data as already migrated, so the stored count of 3 stays as set.
    LevelManager::LEVELDATASET.Set(1);
    TimeManager::TIMESET.Set(c.timeSet);
    TimeManager::ENDTIME.Set(c.endTime);
    engine::SceneManager::LoadScene("Boot");
    DailyUnlockManager::Instance()->dailyItems.push_back({"coins", DailyItemType::Cash, 100, nullptr});
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "Level"; }));
    eng->Step();
    EXPECT_EQ(UI().DailyRewardScreen->activeSelf(), c.screen) << c.timeSet << " " << c.endTime;
    // With the screen open, the start of the day is held back. Closing the screen completes it,
    // which is why initComplete and the day label are checked again after the toggle.
    EXPECT_EQ(LM().initComplete, !c.screen) << c.timeSet << " " << c.endTime;
    if (c.screen) {
      UI().ToggleDailyRewardScreen(false);
      EXPECT_TRUE(LM().initComplete);
      EXPECT_EQ(UI().daysText->text, "DAY 1");
    }
    // The clock setting is global, so the real time is restored before the next case or test.
    engine::Clock::UseSystem();
    Restart();
  }
}

TEST_F(LevelProgressionTest, EveryLevelSceneStartsTheDayAgainButTheTrackShiftsOnce) {
  ASSERT_TRUE(BootToLevel([] {
    // Six equal entries that grant nothing, each with levelToUnlock 10, so any change of that
    // number comes from the shift alone.
    UnlockManager::Instance()->unlockProperties.assign(6, UnlockProperties{"e", {}, "", nullptr, 10});
  }));
  ASSERT_TRUE(SettleScenes());
  // This reference is used across both scene switches, which relies on the UnlockManager outliving
  // them, unlike the UIController.
  auto& track = *UnlockManager::Instance();
  MainManager::SwitchScene("Level");
  engine::Ref<UIController> first = UIController::Instance();
  // Waits until the old controller is gone and a new one is registered. Checking only Instance()
  // could succeed at once with the old scene's controller.
  ASSERT_TRUE(StepUntil([&] { return !first && UIController::Instance(); }));
  eng->Step();
  EXPECT_TRUE(LM().initComplete);
  EXPECT_EQ(UI().daysText->text, "DAY 1") << "the new scene's screen got the day";
  ASSERT_TRUE(SettleScenes());
  MainManager::SwitchScene("Level");
  engine::Ref<UIController> second = UIController::Instance();
  ASSERT_TRUE(StepUntil([&] { return !second && UIController::Instance(); }));
  eng->Step();
  // The shift leaves index 3 at 10 and lowers index 4 to 9. Three level scenes have started by
  // now, so a shift per scene would have brought index 4 down to 7.
  EXPECT_EQ(track.unlockProperties[3].levelToUnlock, 10);
  EXPECT_EQ(track.unlockProperties[4].levelToUnlock, 9) << "shifted once, not once per scene";
}

}  // namespace
}  // namespace game::testing
