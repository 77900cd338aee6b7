// The tracks the game ships, read as the game reads them, and a play-through of the shipped days
// with VIP and revenge levels: when level kinds open, on which day each item unlocks, and that
// every item the tracks can grant is granted by day 15.
#include <map>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/catalogues/IngredientManager.h"
#include "game/core/LevelData.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerData.h"
#include "game/core/RevengeLevelManager.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockItemLoading.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/UnlockTrackData.h"
#include "game/progression/VIPUnlockManager.h"
#include "game/ui/UIController.h"
#include "tests/game/core/GameFixture.h"

namespace game::testing {
namespace {

using Record = std::pair<ItemType, int>;

// The catalogue kinds the tracks grant, by grant type.
std::map<ItemType, UnlockType> GrantKinds() {
  std::map<ItemType, UnlockType> out;
  for (size_t t = 0; t < kUnlockTypeNames.size(); ++t)
    if (auto kind = CatalogueRegistry::KindOf(static_cast<UnlockType>(t))) out[*kind] = static_cast<UnlockType>(t);
  return out;
}

// The records of a granted kind, as the catalogues of the "Level" scene hold them.
struct RecordInfo {
  std::string name;
  bool unlocked, vip, revenge, daily;
  int day;
};
RecordInfo Info(ItemType kind, int id) {
  Catalogue* c = CatalogueRegistry::Get(kind);
  // The liquids' registry knows no revenge items; the liquid catalogue does, id for id.
  Catalogue* revenge = kind == ItemType::LiquidUnlock ? CatalogueRegistry::Get(ItemType::Liquid) : c;
  bool daily = kind == ItemType::Ingredient && IngredientManager::Instance()->ingredientProperties[id].dailyUnlock;
  return {c->RecordName(id),    c->CheckItemUnlocked(id), c->RecordIsVIP(id), revenge->IsRevenge(id), daily,
          c->GetDayToUnlock(id)};
}
std::set<Record> Unlocked() {
  std::set<Record> out;
  for (auto [kind, type] : GrantKinds())
    for (int id = 0; id < CatalogueRegistry::Get(kind)->Count(); ++id)
      if (Info(kind, id).unlocked) out.insert({kind, id});
  return out;
}

template <class Entry>
std::set<Record> GrantedBy(const std::vector<Entry>& entries) {
  std::set<Record> out;
  for (const Entry& e : entries)
    for (const UnlockItem& g : e.unlockItem)
      if (auto kind = CatalogueRegistry::KindOf(g.unlockType)) {
        EXPECT_TRUE(out.insert({*kind, g.unlockID}).second) << e.name << ": granted twice";
      }
  return out;
}

// The completed-level counts at which a revenge level of the shipped days ends.
std::set<int> RevengeEnds(const std::vector<Days>& days, int upTo) {
  std::set<int> out;
  int count = 0;
  for (size_t d = 0; count < upTo; d = std::min(d + 1, days.size() - 1))
    for (const Level& l : days[d].levels) {
      ++count;
      if (l.isRevenge) out.insert(count);
    }
  return out;
}

class ShippedTracksTest : public GameFixture {
 protected:
  static UnlockManager& LevelTrack() { return *UnlockManager::Instance(); }
  static VIPUnlockManager& VIP() { return *VIPUnlockManager::Instance(); }
  static RevengeUnlockManager& Revenge() { return *RevengeUnlockManager::Instance(); }
};

TEST_F(ShippedTracksTest, TheTracksLoadWithoutErrorAndEachEntryHasAPictureAndTexts) {
  engine::LogCapture log;
  ASSERT_TRUE(BootToLevel());
  EXPECT_EQ(log.Errors(), 0);
  ASSERT_FALSE(LevelTrack().unlockProperties.empty());
  ASSERT_FALSE(VIP().unlockProperties.empty());
  ASSERT_FALSE(Revenge().unlockProperties.empty());
  std::vector<std::pair<std::string, Icon>> shown;  // text key and picture of each entry
  for (const auto& e : LevelTrack().unlockProperties) shown.push_back({e.itemName, e.itemImage});
  for (const auto& e : VIP().unlockProperties) shown.push_back({e.name, e.itemImage});
  for (const auto& e : Revenge().unlockProperties) shown.push_back({e.name, e.itemImage});
  auto& texts = *LocalizationManager::Instance();
  for (int language = 0; language < kLanguageCount; ++language) {
    SCOPED_TRACE(LanguageName(static_cast<LocalizationLanguageEnum>(language)));
    texts.LoadLocalizationText(static_cast<LocalizationLanguageEnum>(language));
    for (const auto& [key, picture] : shown) {
      EXPECT_TRUE(texts.GetLocalizedValue(LocalizationManager::NormaliseKey(key))) << key;
      EXPECT_TRUE(picture && picture != engine::Assets<engine::Sprite>::Fallback()) << key;
    }
  }
  for (const auto& e : VIP().unlockProperties) {
    EXPECT_FALSE(e.levelName.empty()) << e.name;
    for (char ch : e.levelName)
      EXPECT_TRUE((ch >= 'a' && ch <= 'z') || ch == '_') << "placement names: " << e.levelName;
  }
}

// Which records each track grants: the level track the items locked after the first run that
// no other way grants, the VIP track the VIP items, the revenge track the revenge items led by
// the revenge levels' goals.
TEST_F(ShippedTracksTest, EachTrackGrantsItsOwnRecordsOnce) {
  ASSERT_TRUE(BootToLevel());
  std::set<Record> level = GrantedBy(LevelTrack().unlockProperties);
  std::set<Record> vip = GrantedBy(VIP().unlockProperties);
  std::set<Record> revenge = GrantedBy(Revenge().unlockProperties);
  for (auto [kind, type] : GrantKinds())
    for (int id = 0; id < CatalogueRegistry::Get(kind)->Count(); ++id) {
      RecordInfo r = Info(kind, id);
      SCOPED_TRACE(r.name);
      Record record{kind, id};
      bool locked = !r.unlocked && !r.daily;
      EXPECT_EQ(level.count(record) == 1, locked && !r.vip && !r.revenge);
      EXPECT_EQ(vip.count(record) == 1, locked && r.vip);
      EXPECT_EQ(revenge.count(record) == 1, locked && r.revenge && !r.vip);
      if (level.count(record)) {
        EXPECT_TRUE(kind == ItemType::Ingredient || kind == ItemType::CutType || kind == ItemType::IceCreamCone ||
                    kind == ItemType::PopsicleMold);
      }
    }
  for (const auto& e : VIP().unlockProperties) {
    EXPECT_GE(e.unlockItem.size(), 2u) << e.name;
    EXPECT_LE(e.unlockItem.size(), 3u) << e.name;
  }

  // The revenge levels' goals, of both sets, lead the revenge track.
  std::set<std::pair<UnlockType, std::string>> goals;
  for (const char* set : {"normal", "narrative"})
    for (const RevengeLevel& l : LevelData::LoadRevengeLevels(set)) {
      UnlockType type = l.goalType == RevengeGoalType::Ingredient       ? UnlockType::Ingredient
                        : l.goalType == RevengeGoalType::Topping        ? UnlockType::Topping
                        : l.goalType == RevengeGoalType::PopsicleLiquid ? UnlockType::PopsicleSyrup
                                                                        : UnlockType::IceCreamFilling;
      goals.insert({type, l.goal});
    }
  const auto& entries = Revenge().unlockProperties;
  size_t lastWithGoal = 0, firstWithout = entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    bool hasGoal = false;
    for (const UnlockItem& g : entries[i].unlockItem)
      hasGoal |= goals.erase({g.unlockType, CatalogueRegistry::ForGrant(g.unlockType)->RecordName(g.unlockID)}) != 0;
    if (hasGoal) lastWithGoal = i;
    if (!hasGoal) firstWithout = std::min(firstWithout, i);
    EXPECT_EQ(entries[i].unlockItem.front().unlockType == UnlockType::Ingredient, i == 0) << entries[i].name;
  }
  EXPECT_TRUE(goals.empty()) << "a goal no entry grants";
  EXPECT_LT(lastWithGoal, firstWithout);
  EXPECT_EQ(CatalogueRegistry::ForGrant(UnlockType::Ingredient)->RecordName(entries[0].unlockItem[0].unlockID), "Poop");
}

// Plays the shipped days level by level, as the end screen records each level: an ordinary
// level lets the bar decide whether its level change unlocks the level track's next entry; a VIP
// or revenge level prepares its own track's unlock screen. On revenge levels the player picks
// the goal (which marks a goal ingredient's video as watched).
TEST_F(ShippedTracksTest, APlayThroughOfTheDaysUnlocksEachItemOnItsDay) {
  ASSERT_TRUE(BootToLevel());
  LevelManager& lm = *LevelManager::Instance();
  UIController& ui = *UIController::Instance();
  auto* bar = engine::Instantiate(engine::Prefabs::Load("UI/UnlockItemLoading"))->GetComponent<UnlockItemLoading>();
  std::set<int> revengeEnds = RevengeEnds(lm.days, 100);
  std::map<std::string, int> opened;  // level kind switch -> count at which it turned on
  std::map<std::string, PersistedInt*> kinds = {
      {"toppings", &PlayerData::TOPPINGSUNLOCKED}, {"snow cone", &PlayerData::SNOWCONEUNLOCKED},
      {"popsicle", &PlayerData::POPSICLEUNLOCKED}, {"cone", &PlayerData::CONEUNLOCKED},
      {"waffle", &PlayerData::WAFFLEUNLOCKED},     {"dipping", &PlayerData::DIPUNLOCKED}};
  std::set<Record> before = Unlocked();
  int vipLevels = 0, revengeLevels = 0, revengeScreens = 0;
  while (LevelManager::DAYCOUNT.Get() < 14) {
    ASSERT_LT(LevelManager::LEVELCOUNT.Get() + vipLevels, 200);
    bool vipLevel = LevelManager::ISVIPLEVEL.Get() == 1;
    // A revenge level after the revenge track is complete ends like an ordinary one.
    bool revengeLevel = lm.IsRevengeLevel() && !Revenge().AllUnlocked();
    lm.currentLevelType = lm.IsRevengeLevel()    ? lm.GetRevengeLevelType()
                          : lm.IsSnowConeLevel() ? LevelType::SnowCone
                          : lm.IsWaffleLevel()   ? LevelType::Waffle
                          : lm.IsConeLevel()     ? LevelType::IceCreamCone
                                                 : LevelType::Regular;
    if (revengeLevel && lm.GetRevengeLevelGoalType() == RevengeGoalType::Ingredient)
      engine::Prefs::SetInt("Ingredient_" + lm.GetRevengeLevelGoal() + "RVWatched", 1);
    ui.itemUnlocked = false;
    if (vipLevel) {
      if (!VIP().AllUnlocked()) VIP().SetUnlockScreen();
    } else if (revengeLevel) {
      Revenge().SetUnlockScreen();
      revengeScreens += ui.itemUnlocked;
    } else if (!LevelTrack().AllUnlocked()) {
      ASSERT_TRUE(bar->CheckFill());
    }
    int index = UnlockManager::UNLOCKINDEX.Get();
    lm.ChangeLevel(ui.itemUnlocked);
    int count = LevelManager::LEVELCOUNT.Get(), day = LevelManager::DAYCOUNT.Get() + 1;
    SCOPED_TRACE("level count " + std::to_string(count) + (vipLevel ? " (VIP)" : revengeLevel ? " (revenge)" : ""));
    vipLevels += vipLevel;
    revengeLevels += revengeLevel;

    bool levelTrackGranted = UnlockManager::UNLOCKINDEX.Get() > index;
    EXPECT_EQ(levelTrackGranted, !vipLevel && !revengeLevel && ui.itemUnlocked)
        << "the level track grants exactly when its bar filled";
    if (!vipLevel) {
      EXPECT_FALSE(levelTrackGranted && revengeEnds.count(count)) << "an entry at the end of a revenge level";
    }
    for (auto& [name, flag] : kinds)
      if (flag->Get() == 1 && !opened.count(name)) opened[name] = count;
    std::set<Record> now = Unlocked();
    for (const Record& r : now)
      if (!before.count(r) && levelTrackGranted) {
        EXPECT_EQ(Info(r.first, r.second).day, day)
            << Info(r.first, r.second).name << " is shown to unlock on day " << Info(r.first, r.second).day;
      }
    before = now;
  }
  EXPECT_EQ(opened,
            (std::map<std::string, int>{
                {"toppings", 2}, {"snow cone", 3}, {"popsicle", 7}, {"cone", 8}, {"waffle", 9}, {"dipping", 12}}));
  EXPECT_GT(vipLevels, 8);
  EXPECT_GT(revengeLevels, 8);
  EXPECT_EQ(revengeScreens, revengeLevels) << "every revenge grant shows its unlock screen";
  EXPECT_TRUE(LevelTrack().AllUnlocked());
  EXPECT_TRUE(VIP().AllUnlocked());
  EXPECT_TRUE(Revenge().AllUnlocked());
  for (auto [kind, type] : GrantKinds())
    for (int id = 0; id < CatalogueRegistry::Get(kind)->Count(); ++id) {
      RecordInfo r = Info(kind, id);
      EXPECT_EQ(r.unlocked, !r.daily) << r.name << " by day 15";
    }
}

}  // namespace
}  // namespace game::testing
