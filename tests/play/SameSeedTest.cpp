// Two runs of `dessert --autoplay` with the same seed, each on a fresh copy of the same start,
// leave the same store, key for key: the player's choices and the game's come from the seed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GameProcess.h"
#include "PrintedRun.h"
#include "RealGame.h"
#include "RegularStore.h"
#include "StoreCheck.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

struct StartRow {
  const char* id;
  std::function<void()> store;  // writes the start store; null: a new player's
  int levels;
};

void PrintTo(const StartRow& row, std::ostream* out) { *out << row.id; }

const StartRow kStartRows[] = {
    {"NewPlayer", nullptr, 4},
    {"PastTheFirstLevels", RegularStore(), 3},
};

class SameSeedTest : public ::testing::TestWithParam<StartRow> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dessert-seed-" + std::to_string(::getpid()) + "-" + GetParam().id);
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(SameSeedTest, TwoRunsLeaveTheSameStore) {
  static bool configured = (ConfigureApplication(), true);  // the catalogues the store unlocks
  (void)configured;
  const StartRow& row = GetParam();
  std::map<std::string, std::string> stores[2];
  PrintedRun printed[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path data = dir / ("run" + std::to_string(run));
    if (row.store) SeedStore(data / "prefs.db", row.store);
    GameProcess game;
    ASSERT_TRUE(game.Start(
        {"--headless", "--data-dir", data.string(), "--seed", "11", "--autoplay", std::to_string(row.levels)}));
    for (const std::string& line : game.Finish()) printed[run].Read(line);
    stores[run] = StoreKeys(data / "prefs.db");
  }
  ASSERT_FALSE(stores[0].empty());
  EXPECT_EQ(printed[1].levels, printed[0].levels) << printed[0].Tail() << printed[1].Tail();
  for (const auto& [key, value] : stores[0]) {
    auto other = stores[1].find(key);
    EXPECT_TRUE(other != stores[1].end() && other->second == value)
        << key << ": " << value << " then " << (other == stores[1].end() ? "absent" : other->second);
  }
  for (const auto& [key, value] : stores[1])
    EXPECT_TRUE(stores[0].count(key)) << key << " only in the second run's store (" << value << ")";
  // Until every kind can be played, a start may meet one that cannot: its stores prove only the start.
  if (printed[0].levels == 0 && !printed[0].cannotPlay.empty()) GTEST_SKIP() << printed[0].cannotPlay;
}

INSTANTIATE_TEST_SUITE_P(Starts, SameSeedTest, ::testing::ValuesIn(kStartRows),
                         [](const ::testing::TestParamInfo<StartRow>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace autoplay::testing
