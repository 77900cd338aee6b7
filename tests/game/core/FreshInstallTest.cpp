#include <filesystem>
#include <map>

#include "GameFixture.h"
#include "StoreFile.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// The item catalogues' first-run unlocks are checked by their own tests (tests/game/catalogues).
constexpr const char* kItemKeyPrefixes[] = {"Ingredient_",
                                            "Liquid_",
                                            "Topping_",
                                            "Ice Cream Cone_",
                                            "Ice Cream Liquid_",
                                            "Ice Cream Filling_",
                                            "Snow Cone Syrup_",
                                            "Mold_",
                                            "Popsicle Ingredient_",
                                            "Popsicle Syrup_",
                                            "Popsicle Topping_",
                                            "Waffle Ingredient_",
                                            "Waffle Mold_",
                                            "Waffle Spread_"};

bool IsItemKey(const std::string& key) {
  for (const char* p : kItemKeyPrefixes)
    if (key.starts_with(p)) return true;
  return key.ends_with(" Cut");  // cut shapes are keyed by their bare names
}

std::map<std::string, std::string> WithoutItemKeys(std::map<std::string, std::string> keys) {
  std::erase_if(keys, [](const auto& kv) { return IsItemKey(kv.first); });
  return keys;
}

class FreshInstallTest : public StoreFileFixture {
 protected:
  FreshInstallTest() : StoreFileFixture("fresh") {}
  std::map<std::string, std::string> RunOnce() { return RunOnce(dir_ / "prefs.db"); }
  std::map<std::string, std::string> RunOnce(const fs::path& file) {
    engine::Prefs::Open(file);
    EXPECT_TRUE(BootToLevel());
    eng->RunFrames(120);
    engine::Prefs::Close();
    Restart();
    return StoreFileKeys(file);
  }
};

TEST_F(FreshInstallTest, TheFirstRunWritesExactlyTheFirstRunKeysAndASecondRunKeepsThem) {
  // The first customer is a woman drawn with the fixture's seed.
  std::map<std::string, std::string> expected = {
      {"Customer", "int:2"},
      {"CustomerSet", "int:1"},
      {"DataSet", "int:1"},
      {"HapticsEnabled", "int:1"},
      {"LastNotificationId", "int:7"},
      {"LevelDataSet", "int:1"},
      {"MidInters", "int:1"},
      {"NMinShopCash", "int:25"},
      {"NUnlockSet", "int:1"},
      {"NdayLevelProgress", "string:0,0,0"},
      {"NotificationSet", "int:1"},
      {"OngoingNarrative", "int:0"},
      {"RevengeCountSet", "int:1"},
      {"RewardNotifications", "int:0"},
      {"RvIngredientsVIP", "int:1"},
      {"SaveCreation", "int:0"},
      {"UiImprovements", "int:0"},
      {"UnlocksSet", "int:1"},
      // The tool skins: the first model of each group owned and equipped, first purchases next.
      {"SteelSpatula", "int:1"},
      {"BareHands", "int:1"},
      {"ClassicCup", "int:1"},
      {"Spatula", "int:0"},
      {"Hand", "int:0"},
      {"Cup", "int:0"},
      {"NSpatulaIndex", "int:1"},
      {"NHandsIndex", "int:1"},
      {"NCupIndex", "int:1"},
      {"UpgradeDataSet", "int:1"}};
  EXPECT_EQ(WithoutItemKeys(RunOnce()), expected);
  EXPECT_EQ(WithoutItemKeys(RunOnce()), expected);
}

// A first run whose one-time set-up is cut short (here the store refuses one of its sets, as a
// kill at that moment would leave it) keeps none of that set-up, so the next run does it whole:
// else the store says it is set up while a kind's starting items stay locked for good.
TEST_F(FreshInstallTest, AFirstRunCutShortInItsSetUpLeavesItWholeToTheNextRun) {
  // The item unlocks and the mark that says they were made.
  auto items = [](std::map<std::string, std::string> keys) {
    std::erase_if(keys, [](const auto& kv) { return !IsItemKey(kv.first) && kv.first != "LevelDataSet"; });
    return keys;
  };
  const std::map<std::string, std::string> clean = items(RunOnce(dir_ / "clean.db"));
  ASSERT_EQ(clean.count("Ice Cream Liquid_Chocolate"), 1u);

  const fs::path file = dir_ / "prefs.db";
  engine::Prefs::Open(file);
  engine::Prefs::Close();
  ExecOnStoreFile(file,
                  "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Ice Cream Liquid_Chocolate' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  {
    engine::LogCapture log;
    const std::map<std::string, std::string> cut = RunOnce(file);
    EXPECT_EQ(cut.count("LevelDataSet"), 0u) << "the store says it is set up";
    for (const auto& [key, value] : cut) EXPECT_FALSE(key.starts_with("Ice Cream Liquid_")) << key << " kept";
    EXPECT_GE(log.Count("the next start tries again"), 1);
  }
  ExecOnStoreFile(file, "DROP TRIGGER refuse;");
  EXPECT_EQ(items(RunOnce(file)), clean);
}

}  // namespace
}  // namespace game::testing
