// The level track: the share of the way to the next entry and its percent text, the first-run
// catch-up, what each grant writes, and the bar that shows and fills the share.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/progression/UnlockItemLoading.h"
#include "tests/game/catalogues/TrackFixture.h"

namespace game::testing {
namespace {

// Entries granting nothing, reached at those levels as stored (before the start's shift).
std::vector<UnlockProperties> Entries(const std::vector<int>& levels) {
  std::vector<UnlockProperties> out;
  for (size_t i = 0; i < levels.size(); ++i)
    out.push_back({"e" + std::to_string(i), {}, "Entry " + std::to_string(i), nullptr, levels[i]});
  return out;
}

class LevelTrackTest : public TrackFixture {
 protected:
  void MadeScene() override {
    bar = engine::Instantiate(engine::Prefabs::Load("UI/UnlockItemLoading"))->GetComponent<UnlockItemLoading>();
    levels = nullptr;
  }
  // The level progression with one long day of ordinary levels.
  LevelManager& Progression() {
    if (!levels) {
      levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
      levels->days = {{"Day", std::vector<Level>(50)}};
    }
    return *levels;
  }
  // What the end screen of an ordinary level does with the track: shows the bar, which prepares
  // the unlock screen when this level fills it; the level change is told whether it did.
  void EndOrdinaryLevel(bool revengeTookTheUnlock = false) {
    ui->itemUnlocked = false;
    if (!revengeTookTheUnlock) bar->CheckFill();
    Progression().CompleteLevel(ui->itemUnlocked);
  }
  std::string Percent() const { return bar->fillPercent->text; }

  UnlockItemLoading* bar = nullptr;
  LevelManager* levels = nullptr;
};

TEST_F(LevelTrackTest, TheShareIsMeasuredFromThePreviousEntryAndTheFirstFromZero) {
  struct Case {
    const char* label;
    std::vector<int> levels;
    int index, progress;
    float now, after;
    const char* nowText;
  };
  const Case cases[] = {
      {"first entry at 2", {2, 5}, 0, 0, 0, 0.5f, "0%"},
      {"first entry at 2, one level in", {2, 5}, 0, 1, 0.5f, 1, "50%"},
      {"first entry at 5", {5, 9}, 0, 3, 0.6f, 0.8f, "60%"},
      // A revenge level took the first entry's unlock at level 2: the share passes 1.
      {"first entry passed", {2, 5}, 0, 2, 1, 1.5f, "100%"},
      {"gap of 3", {2, 5, 9}, 1, 0, 0, 1 / 3.0f, "0%"},
      {"gap of 3, two in", {2, 5, 9}, 1, 2, 2 / 3.0f, 1, "66%"},
      {"gap of 3 passed", {2, 5, 9}, 1, 3, 1, 4 / 3.0f, "100%"},
      {"gap of 0", {2, 3, 4, 5, 6}, 4, 0, 1, 1, "100%"},  // 6 becomes 5 at start: the same as the one before
      {"falling levels", {2, 6, 4}, 2, 1, 1, 1, "100%"},
      {"every entry granted", {2, 5}, 2, 4, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ResetScene();
    levelTrack->unlockProperties = Entries(c.levels);
    levelTrack->SetLevelsToUnlock();
    UnlockManager::UNLOCKINDEX.Set(c.index);
    UnlockManager::CURRENTUNLOCKPROGRESS.Set(c.progress);
    EXPECT_FLOAT_EQ(levelTrack->GetCurrentUnlockProgress(0), c.now);
    EXPECT_FLOAT_EQ(levelTrack->GetCurrentUnlockProgress(1), c.after);
    EXPECT_TRUE(std::isfinite(levelTrack->GetCurrentUnlockProgress(1)));
    bar->fillPercent->text = "";
    EXPECT_EQ(bar->CheckFill(), c.index < static_cast<int>(c.levels.size()));
    EXPECT_EQ(Percent(), c.nowText);
    EXPECT_EQ(ui->itemUnlocked, c.after >= 1) << "the unlock screen is prepared when this level fills the bar";
  }
}

TEST_F(LevelTrackTest, PercentTextsAreTruncated) {
  struct Case {
    float amount;
    const char* text;
  };
  for (Case c : {Case{0.7f, "70%"}, Case{2 / 3.0f, "66%"}, Case{0.999f, "99%"}, Case{1, "100%"}, Case{0, "0%"},
                 Case{4 / 3.0f, "133%"}, Case{0.29f, "29%"}, Case{NAN, "0%"}})
    EXPECT_EQ(UnlockItemLoading::PercentText(c.amount), c.text) << c.amount;
}

TEST_F(LevelTrackTest, EachLevelMovesTheBarAndTheLevelThatFillsItGrants) {
  levelTrack->unlockProperties = {{"first", {{UnlockType::Ingredient, 1}}, "Candy", nullptr, 2},
                                  {"second", {{UnlockType::CutType, 2}}, "Star", nullptr, 5},
                                  {"third", {{UnlockType::Ingredient, 2}}, "Cookie", nullptr, 9}};
  levelTrack->SetLevelsToUnlock();
  struct Step {
    std::string shown, filledTo;
    bool unlockScreen;
    int index, progress;
  };
  const Step steps[] = {
      {"0%", "50%", false, 0, 1}, {"50%", "100%", true, 1, 0},  // level 2 reaches the first entry
      {"0%", "33%", false, 1, 1}, {"33%", "66%", false, 1, 2}, {"66%", "100%", true, 2, 0}, {"0%", "25%", false, 2, 1},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    ui->itemUnlocked = false;
    ASSERT_TRUE(bar->CheckFill());
    EXPECT_EQ(Percent(), steps[i].shown);
    EXPECT_EQ(UnlockItemLoading::PercentText(bar->amountToFill), steps[i].filledTo);
    EXPECT_EQ(ui->itemUnlocked, steps[i].unlockScreen);
    Progression().CompleteLevel(ui->itemUnlocked);
    EXPECT_EQ(UnlockManager::UNLOCKINDEX.Get(), steps[i].index);
    EXPECT_EQ(UnlockManager::CURRENTUNLOCKPROGRESS.Get(), steps[i].progress);
  }
  EXPECT_TRUE(Unlocked(UnlockType::Ingredient, 1));
  EXPECT_TRUE(Unlocked(UnlockType::CutType, 2));
  EXPECT_FALSE(Unlocked(UnlockType::Ingredient, 2));
}

TEST_F(LevelTrackTest, AnUnlockARevengeLevelTookIsGrantedAtTheNextLevel) {
  struct Case {
    const char* label;
    std::vector<int> levels;
    int levelsBefore;  // ordinary levels before the revenge level that reaches the entry
    const char* filledTo;
  };
  for (const Case& c : {Case{"the first entry", {2, 6}, 1, "150%"}, Case{"a later entry", {1, 4, 9}, 3, "133%"}}) {
    SCOPED_TRACE(c.label);
    ResetScene();
    levelTrack->unlockProperties = Entries(c.levels);
    levelTrack->unlockProperties.back().unlockItem = {{UnlockType::Ingredient, 2}};
    levelTrack->unlockProperties[c.levels.size() - 2].unlockItem = {{UnlockType::Ingredient, 1}};
    levelTrack->SetLevelsToUnlock();
    for (int i = 0; i < c.levelsBefore; ++i) EndOrdinaryLevel();
    int index = UnlockManager::UNLOCKINDEX.Get();
    EndOrdinaryLevel(true);  // the revenge level that reaches the entry
    EXPECT_EQ(UnlockManager::UNLOCKINDEX.Get(), index) << "not granted by the revenge level";
    ASSERT_TRUE(bar->CheckFill());
    EXPECT_EQ(Percent(), "100%");
    EXPECT_EQ(UnlockItemLoading::PercentText(bar->amountToFill), c.filledTo);
    EndOrdinaryLevel();
    EXPECT_EQ(UnlockManager::UNLOCKINDEX.Get(), index + 1);
    EXPECT_EQ(UnlockManager::CURRENTUNLOCKPROGRESS.Get(), 0);
  }
}

// The start step: the later entries shift once, then players whose progress predates the track
// catch up once.
TEST_F(LevelTrackTest, TheFirstStartCatchesUpWithTheLevelsPlayed) {
  struct Case {
    const char* label;
    std::vector<int> levels;
    int count, storedProgress, unlockSet;
    int index, progress;
  };
  const Case cases[] = {
      {"past two entries", {2, 5, 9}, 7, 0, 0, 2, 2},
      {"below the first entry", {2, 5, 9}, 1, 4, 0, 0, 4},
      {"on an entry", {2, 5, 9}, 5, 0, 0, 2, 0},
      {"past every entry", {2, 5, 9}, 12, 3, 0, 3, 3},
      {"the shifted entries", {1, 2, 3, 4, 6, 8}, 6, 0, 0, 5, 1},  // 6 and 8 are reached at 5 and 7
      {"once only", {2, 5, 9}, 7, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ResetScene();
    levelTrack->unlockProperties = Entries(c.levels);
    for (size_t i = 0; i < c.levels.size(); ++i)
      levelTrack->unlockProperties[i].unlockItem = {{UnlockType::PopsicleTopping, static_cast<int>(i % 3)}};
    LevelManager::LEVELCOUNT.Set(c.count);
    UnlockManager::CURRENTUNLOCKPROGRESS.Set(c.storedProgress);
    UnlockManager::UNLOCKSET.Set(c.unlockSet);
    levelTrack->SetLevelsToUnlock();
    levelTrack->SetLevelsToUnlock();  // a later start of the same track changes nothing
    EXPECT_EQ(UnlockManager::UNLOCKSET.Get(), 1);
    EXPECT_EQ(UnlockManager::UNLOCKINDEX.Get(), c.index);
    EXPECT_EQ(UnlockManager::CURRENTUNLOCKPROGRESS.Get(), c.progress);
    for (int id = 0; id < 5; ++id)
      EXPECT_EQ(Unlocked(UnlockType::PopsicleTopping, id), id < std::min(c.index, 3)) << id;
  }
}

TEST_F(LevelTrackTest, EveryGrantTypeWritesItsItemAndFlags) {
  struct Case {
    int type;
    int id;
    Keys written;
  };
  const Case cases[] = {
      {0, 1, {{"Ingredient_B", 1}, {"RegularAlert", 1}}},
      {1, 1, {{"Liquid_B", 1}, {"RegularAlert", 1}}},
      {2, 1, {{"B", 1}, {"RegularAlert", 1}}},
      {3, 0, {{"NToppingsUnlocked", 1}}},
      {4, 1, {{"NUpgradesUnlocked", 1}, {"NHandsUnlocked", 1}, {"Hands_Opened", 0}}},
      {4, 2, {{"NUpgradesUnlocked", 1}, {"NSpatulasUnlocked", 1}, {"Spatulas_Opened", 0}, {"Buttons_0", 0}}},
      {4, 3, {{"NUpgradesUnlocked", 1}, {"NCupsUnlocked", 1}, {"Cups_Opened", 0}, {"Buttons_2", 0}}},
      {5, 0, {{"levelTypesUnlocked", 1}, {"PopsicleUnlocked", 1}, {"PopsicleAlert", 1}}},
      {6, 1, {{"Mold_B", 1}, {"PopsicleAlert", 1}}},
      {7, 0, {{"levelTypesUnlocked", 2}, {"ConeUnlocked", 1}, {"IceCreamAlert", 1}}},
      {8, 1, {{"Ice Cream Cone_B", 1}, {"IceCreamAlert", 1}}},
      {9, 0, {{"dipUnlocked", 1}, {"IceCreamAlert", 1}}},
      {10, 1, {{"Popsicle Ingredient_B", 1}, {"PopsicleAlert", 1}}},
      {11, 1, {{"Topping_B", 1}}},
      {12, 1, {{"Popsicle Topping_B", 1}}},
      {13, 1, {{"Popsicle Syrup_B", 1}}},
      {14, 1, {{"Ice Cream Liquid_B", 1}}},
      {15, 1, {{"Ice Cream Filling_B", 1}}},
      {16, 0, {{"levelTypesUnlocked", 3}, {"SnowConeUnlocked", 1}, {"SnowConeAlert", 1}}},
      {17, 0, {{"levelTypesUnlocked", 4}, {"WaffleUnlocked", 1}, {"WaffleAlert", 1}}},
      {18, 1, {}},
      {-1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " id " + std::to_string(c.id));
    ResetScene();
    Keys before = StoreKeys();
    levelTrack->UnlockItem({"entry", {{static_cast<UnlockType>(c.type), c.id}}, "", nullptr, 1});
    Keys written;
    for (auto& [key, value] : StoreKeys())
      if (!before.count(key) || before[key] != value) written[key] = value;
    EXPECT_EQ(written, c.written);
  }

  // An entry's grants go together: a level kind with its first mold.
  ResetScene();
  levelTrack->unlockProperties = {
      {"popsicle", {{UnlockType::PopsicleGameplay, 0}, {UnlockType::PopsicleMold, 2}}, "Popsicle", nullptr, 1}};
  levelTrack->UnlockNextItem();
  EXPECT_EQ(PlayerData::POPSICLEUNLOCKED.Get(), 1);
  EXPECT_TRUE(Unlocked(UnlockType::PopsicleMold, 2));
  EXPECT_EQ(UnlockManager::UNLOCKINDEX.Get(), 1);

  // With every entry granted there is nothing to do.
  UnlockManager::CURRENTUNLOCKPROGRESS.Set(3);
  Keys before = StoreKeys();
  levelTrack->UnlockNextItem();
  EXPECT_EQ(StoreKeys(), before);
  EXPECT_FALSE(bar->CheckFill());
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "a complete track hides its bar";
}

TEST_F(LevelTrackTest, AnEmptyTrackHidesTheBarAndGrantsNothing) {
  levelTrack->unlockProperties.clear();
  levelTrack->SetLevelsToUnlock();
  EXPECT_TRUE(levelTrack->AllUnlocked());
  EXPECT_EQ(levelTrack->GetCurrentUnlock(), nullptr);
  EXPECT_EQ(levelTrack->GetCurrentUnlockProgress(1), 0);
  EXPECT_FALSE(bar->CheckFill());
  bar->SetUI();
  EXPECT_EQ(ui->unlockText->text, "");
  EXPECT_FALSE(ui->itemUnlocked);
  Keys before = StoreKeys();
  levelTrack->UnlockNextItem();
  EXPECT_EQ(StoreKeys(), before);
}

// The bar's fill, with the bar sound and a star sound that share one pooled template (as the
// end screen's sounds may): the fill's sound is returned once, whoever stops it.
class BarFillTest : public LevelTrackTest {
 protected:
  void SetUp() override {
    LevelTrackTest::SetUp();
    sounds = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    const engine::Prefab* shared = engine::Prefabs::Load("Sounds/Bar");
    sounds->audioProperties = {{"Bar", false, shared, SoundType::Bar}, {"Star", false, shared, SoundType::Star}};
    levelTrack->unlockProperties = Entries({2, 6});
    levelTrack->SetLevelsToUnlock();
    UnlockManager::UNLOCKINDEX.Set(1);
    UnlockManager::CURRENTUNLOCKPROGRESS.Set(1);  // 25% now, 50% after this level
    ASSERT_TRUE(bar->CheckFill());
  }
  float Filled() const { return bar->Fill->fillAmount(); }

  SoundManager* sounds = nullptr;
};

TEST_F(BarFillTest, TheFillIsLinearOverItsTimeWithTheBarSound) {
  sounds->audioProperties.pop_back();  // only the bar sound can play
  bar->fillTime = 0.5f;
  engine::RoutineHandle fill = bar->StartRoutine(bar->FillTool());
  ASSERT_TRUE(bar->sound);
  engine::GameObject* playing = bar->sound.get();
  for (int frame = 1; frame <= 29; ++frame) {
    eng->Step();
    float t = std::min(frame / 30.0f, 1.0f);
    EXPECT_NEAR(Filled(), 0.25f + 0.25f * t, 1e-4) << frame;
    EXPECT_EQ(Percent(), UnlockItemLoading::PercentText(0.25f + 0.25f * t)) << frame;
    EXPECT_TRUE(engine::PoolManager::IsSpawned(playing)) << frame;
  }
  // The 30th frame ends it (one more when the sum of the frame times falls just short of 1).
  for (int frame = 30; frame <= 31 && fill.IsRunning(); ++frame) eng->Step();
  EXPECT_FALSE(fill.IsRunning());
  EXPECT_FLOAT_EQ(Filled(), 0.5f);
  EXPECT_EQ(Percent(), "50%");
  EXPECT_FALSE(bar->sound);
  EXPECT_FALSE(engine::PoolManager::IsSpawned(playing)) << "the sound went back to the pool at the end";
}

TEST_F(BarFillTest, CollectingMidFillShowsTheTargetAndReturnsTheSoundOnce) {
  bar->StartRoutine(bar->FillTool());
  for (int i = 0; i < 20; ++i) eng->Step();
  ASSERT_LT(Filled(), 0.5f);
  engine::GameObject* barSound = bar->sound.get();
  ASSERT_NE(barSound, nullptr);
  // The end screen's collect: its routines stop, then the fill.
  bar->StopAllRoutines();
  bar->StopFill();
  EXPECT_FLOAT_EQ(Filled(), 0.5f);
  EXPECT_EQ(Percent(), "50%");
  EXPECT_FALSE(engine::PoolManager::IsSpawned(barSound));
  // The stars' sound takes the pooled object back; stopping the fill again leaves it playing.
  engine::GameObject* star = sounds->PlaySound(SoundType::Star);
  ASSERT_EQ(star, barSound) << "the pool reuses the object";
  bar->StopFill();
  eng->Step();
  EXPECT_TRUE(engine::PoolManager::IsSpawned(star));
  EXPECT_TRUE(star->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(Filled(), 0.5f) << "the stopped fill does not go on";
}

}  // namespace
}  // namespace game::testing
