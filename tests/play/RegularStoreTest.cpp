// The store the whole-level rows and the kill test seed stands for a returning player: it must
// hold what the game's own first start gave that player, or a run stalls at the first popsicle or
// cone level on panels whose every item is locked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "GameProcess.h"
#include "RealGame.h"
#include "RegularStore.h"
#include "StoreCheck.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

// The kinds whose starting items only a first start unlocks (the others unlock theirs at every
// start, or the store unlocks all of them).
constexpr const char* kOnceOnlyPrefixes[] = {
    "Mold_",           "Popsicle Ingredient_", "Popsicle Syrup_",   "Popsicle Topping_",
    "Ice Cream Cone_", "Ice Cream Liquid_",    "Ice Cream Filling_"};

std::map<std::string, std::string> OnceOnlyItems(std::map<std::string, std::string> keys) {
  std::erase_if(keys, [](const auto& kv) {
    for (const char* prefix : kOnceOnlyPrefixes)
      if (kv.first.starts_with(prefix) && !kv.first.ends_with("_New")) return false;
    return true;
  });
  return keys;
}

TEST(RegularStoreTest, HoldsTheStartingItemsTheGamesFirstStartGives) {
  const fs::path dir = fs::temp_directory_path() / ("dessert-regular-store-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The game's own first start, on a fresh folder.
  GameProcess game;
  ASSERT_TRUE(game.Start({"--headless", "--frames", "120", "--data-dir", (dir / "fresh").string()}));
  game.Finish();
  ASSERT_EQ(game.Wait(), 0);
  const std::map<std::string, std::string> firstStart = OnceOnlyItems(StoreKeys(dir / "fresh" / "prefs.db"));
  ASSERT_FALSE(firstStart.empty()) << "the first start unlocked nothing";

  static bool configured = (ConfigureApplication(), true);
  (void)configured;
  SeedStore(dir / "seeded" / "prefs.db", RegularStore());
  EXPECT_EQ(OnceOnlyItems(StoreKeys(dir / "seeded" / "prefs.db")), firstStart);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace autoplay::testing
