/*
 * Checks what the player data writes to the preferences at a start and how its shop and rating
 * questions are answered. Tests store values first, then either boot the game for one frame or
 * create a PlayerData object alone, and read the keys back. Preferences outlive Restart, so
 * creating the object again after it stands for a later launch, which is how the once-only steps
 * are tested.
 */
#include "game/core/PlayerData.h"

#include "GameFixture.h"
#include "game/core/LevelManager.h"

namespace game::testing {
namespace {

class PlayerDataTest : public GameFixture {
 protected:
  // Boot's first frame: the player data ran when created, the switches on the first frame.
  void StartGame() {
    engine::SceneManager::LoadScene("Boot");
    eng->Step();
  }
  // A player data object alone, with a carry-over list.
  void CreatePlayerData(std::vector<PlayerDataProperties> carryOver) {
    // The list is assigned before the scope closes, so the object has it when it carries values
    // over. No frame is stepped here, so the switches written on the first frame are not covered
    // by this helper.
    engine::BuildScope scope;
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>()->playerDataProperties = std::move(carryOver);
  }
};

TEST_F(PlayerDataTest, AFreshInstallationHasOnlyTheFirstRunKeysAfterItsFirstFrame) {
  StartGame();
  EXPECT_EQ(engine::Prefs::GetInt("DataSet"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("UnlocksSet"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("NMinShopCash"), 25);
  EXPECT_EQ(engine::Prefs::GetInt("MidInters"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("RvIngredientsVIP"), 1);
  // The check is for the value 0, not for a missing key: the last four are switches that a start
  // sets to 0 itself.
  for (const char* key :
       {"NCashCount",       "NToppingsUnlocked",  "NShopUnlocked",    "NUpgradesUnlocked", "levelTypesUnlocked",
        "dipUnlocked",      "toppingBarDisabled", "PopsicleUnlocked", "ConeUnlocked",      "WaffleUnlocked",
        "SnowConeUnlocked", "RegularAlert",       "PopsicleAlert",    "IceCreamAlert",     "WaffleAlert",
        "SnowConeAlert",    "AHapticsEnabled",    "RewardClaimed",    "RateUsShown1",      "RateUsShown2",
        "RateUsShown3",     "UiImprovements",     "SaveCreation",     "OngoingNarrative",  "RewardNotifications"})
    EXPECT_EQ(engine::Prefs::GetInt(key), 0) << key;
}

TEST_F(PlayerDataTest, TheMinimumShopCashIsRaisedFromZeroOnly) {
  // Zero stands for not set yet and becomes 25, while 40 is kept. Restart clears away the object
  // of the first round before the second one is created.
  for (auto [stored, expected] : {std::pair{0, 25}, std::pair{40, 40}}) {
    engine::Prefs::SetInt("NMinShopCash", stored);
    CreatePlayerData({});
    EXPECT_EQ(PlayerData::MINSHOPCASH.Get(), expected) << "stored " << stored;
    Restart();
  }
}

TEST_F(PlayerDataTest, TheLevelKindCountIsCarriedIntoTheKindFlagsOnce) {
  // The count unlocks kinds in a fixed order: 3 sets popsicle, cone and waffle and leaves snow
  // cone at 0.
  engine::Prefs::SetInt("levelTypesUnlocked", 3);
  CreatePlayerData({});
  EXPECT_EQ(PlayerData::POPSICLEUNLOCKED.Get(), 1);
  EXPECT_EQ(PlayerData::CONEUNLOCKED.Get(), 1);
  EXPECT_EQ(PlayerData::WAFFLEUNLOCKED.Get(), 1);
  EXPECT_EQ(PlayerData::SNOWCONEUNLOCKED.Get(), 0);
  // A count of 4 would include snow cone if the carry-over ran again.
  engine::Prefs::SetInt("levelTypesUnlocked", 4);
  Restart();
  CreatePlayerData({});
  EXPECT_EQ(PlayerData::SNOWCONEUNLOCKED.Get(), 0) << "later counts have no effect";
}

TEST_F(PlayerDataTest, OlderKeysAreCarriedOverOnceAndMissingOrMismatchedOnesLeaveTheKey) {
  engine::Prefs::SetInt("OldCash", 120);
  engine::Prefs::SetString("OldProgress", "0,0");
  engine::Prefs::SetInt("NToppingsUnlocked", 1);
  engine::Prefs::SetString("OldDay", "three");  // a string where a number is expected
  engine::Prefs::SetInt("NDay", 2);
  engine::LogCapture log;
  // Each row names the current key, the older key and whether the value is a string. The four rows
  // cover a number, a string, an absent older key and an older value of the wrong type; in the
  // last two the current value must win.
  CreatePlayerData({{"NCashCount", "OldCash", false},
                    {"NdayLevelProgress", "OldProgress", true},
                    {"NToppingsUnlocked", "OldToppings", false},
                    {"NDay", "OldDay", false}});
  EXPECT_EQ(engine::Prefs::GetInt("NCashCount"), 120);
  EXPECT_EQ(engine::Prefs::GetString("NdayLevelProgress"), "0,0");
  EXPECT_EQ(engine::Prefs::GetInt("NToppingsUnlocked"), 1) << "absent older key: untouched";
  EXPECT_EQ(engine::Prefs::GetInt("NDay"), 2) << "an unreadable older value loses nothing";
  EXPECT_EQ(log.Count("OldDay"), 1);

  // The older key changes after the first carry-over. A second one would overwrite the 120 and
  // lose whatever the player had earned since.
  engine::Prefs::SetInt("OldCash", 999);
  Restart();
  CreatePlayerData({{"NCashCount", "OldCash", false}});
  EXPECT_EQ(engine::Prefs::GetInt("NCashCount"), 120) << "once per installation";
}

// Levels 2 and 5 are milestones here and 3 is not. Marking the offer at 2 as shown must silence
// only that milestone, so the question is open again at 5.
TEST_F(PlayerDataTest, RateUsIsOfferedOncePerMilestone) {
  LevelManager::LEVELCOUNT.Set(2);
  EXPECT_TRUE(PlayerData::ShouldShowRateUs());
  PlayerData::UpdateRateUsShown();
  EXPECT_FALSE(PlayerData::ShouldShowRateUs());
  LevelManager::LEVELCOUNT.Set(3);
  EXPECT_FALSE(PlayerData::ShouldShowRateUs());
  LevelManager::LEVELCOUNT.Set(5);
  EXPECT_TRUE(PlayerData::ShouldShowRateUs());
}

TEST_F(PlayerDataTest, TheFeatureSwitchesAreFixedAtEveryStart) {
  // Each switch is stored with the opposite of what the start should leave, so a switch the start
  // failed to write would show up.
  for (const char* key : {"UiImprovements", "SaveCreation", "OngoingNarrative", "RewardNotifications"})
    engine::Prefs::SetInt(key, 1);
  engine::Prefs::SetInt("MidInters", 0);
  engine::Prefs::SetInt("RvIngredientsVIP", 0);
  StartGame();
  EXPECT_EQ(engine::Prefs::GetInt("UiImprovements"), 0);
  EXPECT_EQ(engine::Prefs::GetInt("SaveCreation"), 0);
  EXPECT_EQ(engine::Prefs::GetInt("OngoingNarrative"), 0);
  EXPECT_EQ(engine::Prefs::GetInt("RewardNotifications"), 0);
  EXPECT_EQ(engine::Prefs::GetInt("MidInters"), 1);
  EXPECT_EQ(engine::Prefs::GetInt("RvIngredientsVIP"), 1);
}

TEST_F(PlayerDataTest, ShopUpgradeAvailableComparesCoinsWithTheMinimum) {
  PlayerData::MINSHOPCASH.Set(25);
  PlayerData::CASHCOUNT.Set(24);
  EXPECT_FALSE(PlayerData::ShopUpgradeAvailable());
  // Equal is enough: 24 coins fall short of 25, and 25 reach it.
  PlayerData::CASHCOUNT.Set(25);
  EXPECT_TRUE(PlayerData::ShopUpgradeAvailable());
}

}  // namespace
}  // namespace game::testing
