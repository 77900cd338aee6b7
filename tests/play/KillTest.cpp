// The game killed (SIGKILL) at a seeded moment inside a level, then started again on the same
// folder: the store is sound, keeps every level whose line was printed and the coins they paid,
// and the next run plays the interrupted level to its end; every level's record is kept whole
// (its counts, day, VIP mark and revenge index move together). DESSERT_KILLS=N asks for N kills;
// DESSERT_KILL_KEEP=1 keeps the folder, with a copy of the store as each run found it, to replay
// a failure by hand (dessert --headless --data-dir <copy> --autoplay N --seed <the run's>).
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "GameProcess.h"
#include "PrintedRun.h"
#include "RealGame.h"
#include "RegularStore.h"
#include "StoreCheck.h"
#include "game/core/LevelData.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kKillsInCi = 3;

int KillsAsked() {
  const char* asked = std::getenv("DESSERT_KILLS");
  if (!asked || !*asked) return kKillsInCi;
  char* end = nullptr;
  long n = std::strtol(asked, &end, 10);
  if (*end || n < 1 || n > 100000) {
    ADD_FAILURE() << "DESSERT_KILLS='" << asked << "' is not a count from 1 to 100000";
    return kKillsInCi;
  }
  return static_cast<int>(n);
}

// Levels recorded (VIP levels are counted apart) and coins, as the store keeps them.
struct Kept {
  int recorded = 0;
  long coins = 0;
};

Kept ReadKept(const fs::path& store) {
  auto keys = StoreKeys(store);
  return {StoreInt(keys, "NlevelCount") + StoreInt(keys, "VIPLevelCount"), StoreInt(keys, "NCashCount")};
}

std::vector<std::string> PlayArguments(const fs::path& data, int seed, int levels) {
  return {"--headless",         "--data-dir", data.string(),         "--seed",
          std::to_string(seed), "--autoplay", std::to_string(levels)};
}

bool KeepAsked() {
  const char* keep = std::getenv("DESSERT_KILL_KEEP");
  return keep && *keep && std::string(keep) != "0";
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dessert-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    // Printed however the test ended: a failure says how far the kills got.
    std::printf("kills: %d of %d, stores checked: %d\n", killed, kills, storesChecked);
    if (keep)
      std::printf("kept %s\n", dir.c_str());
    else
      fs::remove_all(dir);
  }
  // The data folder as the run with `seed` is about to find it, when asked to keep it.
  void KeepCopy(const fs::path& data, const std::string& name, int seed) {
    if (!keep) return;
    const fs::path copy = dir / (name + "-seed-" + std::to_string(seed));
    fs::remove_all(copy);
    fs::copy(data, copy, fs::copy_options::recursive);
  }
  const bool keep = KeepAsked();
  const int kills = KillsAsked();
  int killed = 0, storesChecked = 0;
  fs::path dir;
};

TEST_F(KillTest, AGameKilledInsideALevelKeepsWhatItRecordedAndPlaysTheLevelAgain) {
  const fs::path data = dir / "data", store = data / "prefs.db";
  // A player past the first levels, with the day's reward taken.
  static bool configured = (ConfigureApplication(), true);
  (void)configured;
  SeedStore(store, RegularStore());
  const LevelRecordKeys seeded = ReadLevelRecord(StoreKeys(store));
  const std::vector<game::Days> days = game::LevelData::LoadProgression().days;
  const int revengeSet = static_cast<int>(game::LevelData::LoadRevengeLevels("normal").size());
  // Every level recorded since the seed, whole: a kill inside a record leaves none of it.
  auto recordsWhole = [&] { return RecordsFit(seeded, ReadLevelRecord(StoreKeys(store)), days, revengeSet); };
  std::mt19937 moments(24);
  std::string stoppedBy;
  for (int k = 0; k < kills && stoppedBy.empty() && !HasFailure(); ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    const Kept before = ReadKept(store);
    // Past this many level lines, the kill comes at the game's nth touch event or, every third
    // kill, as the game reports a level finished: while it records that level.
    const int linesFirst = static_cast<int>(moments() % 2), events = 1 + static_cast<int>(moments() % 40);
    const bool atRecord = k % 3 == 1;
    KeepCopy(data, "before-kill-" + std::to_string(k + 1), k + 1);
    GameProcess game;
    ASSERT_TRUE(game.Start(PlayArguments(data, k + 1, 100000), {"DESSERT_LOG_INPUT=1"}));
    PrintedRun printed;
    int seen = 0;
    bool sent = false;
    while (std::optional<std::string> line = game.NextLine()) {
      printed.Read(*line);
      auto moment = [&] {
        return atRecord ? line->find("FirebaseEvents:MissionComplete") != std::string::npos
                        : line->find("InputManager: ") != std::string::npos && ++seen == events;
      };
      if (printed.levels >= linesFirst && moment()) {
        game.Kill();
        sent = true;
        break;
      }
    }
    const int status = game.Wait();
    if (!sent && !printed.cannotPlay.empty()) {
      stoppedBy = printed.cannotPlay;
      break;
    }
    ASSERT_TRUE(sent) << "the game ended by itself (" << status << ") before the kill:\n" << printed.Tail();
    EXPECT_EQ(status, -SIGKILL) << printed.Tail();
    ++killed;

    // The store as the restart finds it.
    EXPECT_EQ(IntegrityCheck(store), "ok");
    ++storesChecked;
    const Kept atKill = ReadKept(store);
    EXPECT_EQ(recordsWhole(), "") << printed.Tail();
    EXPECT_GE(atKill.recorded, before.recorded + printed.levels) << printed.Tail();
    EXPECT_GE(atKill.coins, before.coins + printed.coins - printed.spent) << printed.Tail();

    KeepCopy(data, "after-kill-" + std::to_string(k + 1), 1000 + k);
    GameProcess restart;
    ASSERT_TRUE(restart.Start(PlayArguments(data, 1000 + k, 1)));
    PrintedRun again;
    for (const std::string& line : restart.Finish()) again.Read(line);
    if (!again.cannotPlay.empty()) {
      stoppedBy = again.cannotPlay;
      break;
    }
    EXPECT_EQ(restart.Wait(), 0) << again.Tail();
    EXPECT_EQ(again.levels, 1) << again.Tail();
    EXPECT_EQ(IntegrityCheck(store), "ok");
    EXPECT_EQ(recordsWhole(), "") << again.Tail();
    ++storesChecked;
    // One level more (a VIP customer sent away on the way counts as well).
    EXPECT_GE(ReadKept(store).recorded, atKill.recorded + 1) << again.Tail();
  }
  // Until every kind can be played, a run may come to one that cannot.
  if (!stoppedBy.empty() && killed == 0) GTEST_SKIP() << stoppedBy;
  if (!stoppedBy.empty()) std::printf("stopped early: %s\n", stoppedBy.c_str());
}

}  // namespace
}  // namespace autoplay::testing
