// data/scripts/shop_visit.txt as its header gives it: from the main menu into the restaurant shop,
// one Interior purchase, and back to the counter, on a store of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameCommand.h"
#include "engine/store/Files.h"
#include "engine/store/PrefStore.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

TEST(ShopVisitTest, TheScriptBuysAnInteriorUpgradeAndComesBack) {
  const fs::path dir = fs::temp_directory_path() / ("dessert-shop-visit-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // Three levels done, 500 coins, the shop open and every daily reward taken.
    auto store = engine::PrefStore::Open(dir / "prefs.db");
    ASSERT_TRUE(store);
    store->SetInt("NlevelCount", 3);
    store->SetInt("LevelDataSet", 1);
    store->SetInt("NCashCount", 500);
    store->SetInt("NShopUnlocked", 1);
    store->SetInt("DailyItemIndex", 1000);
  }
  const std::string script = std::string(DESSERT_DATA_DIR) + "/scripts/shop_visit.txt";
  Ran ran = RunGame("", "--headless --data-dir '" + dir.string() + "' --script '" + script + "' --frames 900",
                    dir / "stderr.txt");
  EXPECT_EQ(ran.exit, 0) << ran.out << engine::ReadFile(dir / "stderr.txt").value_or("");
  const size_t shop = ran.out.find(", scene Shop\n");
  ASSERT_NE(shop, std::string::npos) << ran.out;
  EXPECT_LT(ran.out.find(", scene Level\n"), shop) << "it starts at the counter";
  EXPECT_NE(ran.out.find(", scene Level\n", shop), std::string::npos) << "and goes back there" << ran.out;
  auto store = engine::PrefStore::Open(dir / "prefs.db");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Interior"), 1);
  EXPECT_EQ(store->GetInt("Chair"), 1);
  EXPECT_EQ(store->GetInt("NCashCount"), 400);
  store.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace autoplay::testing
