// `dessert --autoplay N` as a player types it: its lines and exit codes, and DESSERT_PLAY_SAVE's
// folder, whose replay command plays the run again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GameCommand.h"
#include "RealGame.h"
#include "RegularStore.h"
#include "app/autoplay/Session.h"
#include "engine/services/Services.h"
#include "engine/store/Files.h"
#include "game/core/SNPCore.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

class AutoplayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dessert-command-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Errors() const { return engine::ReadFile(dir / "stderr.txt").value_or(""); }
  fs::path dir;
};

TEST_F(AutoplayCommandTest, ANewPlayersFirstLevelIsReachedAndItsKindNamedThenTheSavedRunReplays) {
  const fs::path data = dir / "data", save = dir / "save";
  Ran ran = RunGame("DESSERT_PLAY_SAVE='" + save.string() + "'",
                    "--headless --data-dir '" + data.string() + "' --seed 7 --autoplay 1", dir / "stderr.txt");
  EXPECT_EQ(ran.exit, 0) << ran.out << Errors();
  EXPECT_NE(ran.out.find("level 1 of 1: day 1, count 0, popsicle, picks "), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("autoplay: 1 of 1 levels played, 3 stars, +"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("errors logged: 0"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find(" wall s per simulated s ("), std::string::npos) << ran.out;
  ASSERT_TRUE(fs::is_regular_file(save / "prefs.db"));
  std::optional<std::string> script = engine::ReadFile(save / "play.txt");
  ASSERT_TRUE(script);

  // The replay line of the script's header, run as it stands.
  const std::string mark = "# replay: dessert ";
  size_t at = script->find(mark);
  ASSERT_NE(at, std::string::npos) << *script;
  std::string replay = script->substr(at + mark.size(), script->find('\n', at) - at - mark.size());
  EXPECT_NE(replay.find("--seed 7 --script"), std::string::npos) << replay;
  Ran again = RunGame("", replay, dir / "stderr.txt");
  EXPECT_EQ(again.exit, 0) << again.out << Errors();
  // It stops on the frame the run stopped on, with the same store.
  size_t frames = replay.find("--frames ");
  ASSERT_NE(frames, std::string::npos);
  std::string frame = replay.substr(frames + 9);
  EXPECT_NE(again.out.find("summary t="), std::string::npos) << again.out;
  EXPECT_NE(again.out.find(" frame=" + frame + " day 1, levels 1,"), std::string::npos) << again.out;
}

// A player three levels in, whose next level is the one the kind menu's seeded choice takes: the
// whole level is played by touch, from the counter to the next customer, and its line names the
// picks and the stars.
TEST_F(AutoplayCommandTest, AReturningPlayersLevelIsPlayedToTheNextCustomer) {
  const fs::path data = dir / "data";
  fs::path store;
  {
    static bool configured = (ConfigureApplication(), true);
    (void)configured;
    SessionOptions start;
    start.dataDir = data.string();
    Session session(start);
    store = session.storeFile();
    RegularStore()();
  }
  game::SNPCore::Shutdown();
  engine::services::ResetForTests();
  Ran ran = RunGame("", "--headless --data-dir '" + data.string() + "' --seed 7 --autoplay 1", dir / "stderr.txt");
  EXPECT_EQ(ran.exit, 0) << ran.out << Errors();
  EXPECT_NE(ran.out.find("level 1 of 1: day 1, count 3, "), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find(", picks "), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("; 3 stars, +"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("autoplay: 1 of 1 levels played, 3 stars, +"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("errors logged: 0"), std::string::npos) << ran.out;
  EXPECT_EQ(StoreKeys(store)["NlevelCount"], "int:4") << "the level is recorded";
}

TEST_F(AutoplayCommandTest, AFolderToSaveInThatIsTheDataFolderIsRefusedBeforePlaying) {
  const fs::path data = dir / "data";
  Ran ran = RunGame("DESSERT_PLAY_SAVE='" + data.string() + "'",
                    "--headless --data-dir '" + data.string() + "' --autoplay 1", dir / "stderr.txt");
  EXPECT_EQ(ran.exit, 2);
  EXPECT_NE(Errors().find("dessert: DESSERT_PLAY_SAVE: '" + data.string() +
                          "' is the data folder being played; name another"),
            std::string::npos)
      << Errors();
  EXPECT_EQ(ran.out, "") << "nothing was played";
}

}  // namespace
}  // namespace autoplay::testing
