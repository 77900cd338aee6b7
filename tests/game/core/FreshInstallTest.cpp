#include <sqlite3.h>

#include <filesystem>
#include <map>

#include "GameFixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

// Every key of a store file, with its kind and value as text.
std::map<std::string, std::string> Keys(const fs::path& file) {
  std::map<std::string, std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW)
    out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ":" +
        reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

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

std::map<std::string, std::string> WithoutItemKeys(std::map<std::string, std::string> keys) {
  std::erase_if(keys, [](const auto& kv) {
    for (const char* p : kItemKeyPrefixes)
      if (kv.first.starts_with(p)) return true;
    return kv.first.ends_with(" Cut");  // cut shapes are keyed by their bare names
  });
  return keys;
}

class FreshInstallTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir_ = fs::temp_directory_path() / ("dessert-fresh-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    engine::Prefs::Close();
    GameFixture::TearDown();
    fs::remove_all(dir_);
  }
  std::map<std::string, std::string> RunOnce() {
    engine::Prefs::Open(dir_ / "prefs.db");
    EXPECT_TRUE(BootToLevel());
    eng->RunFrames(120);
    engine::Prefs::Close();
    Restart();
    return Keys(dir_ / "prefs.db");
  }
  fs::path dir_;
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

}  // namespace
}  // namespace game::testing
