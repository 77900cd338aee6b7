// DESSERT_PLAY_SAVE's two files: a consistent copy of the store the run starts from, and the
// pointer script with its replay line.
#include "app/autoplay/PlaySave.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "RealGame.h"
#include "engine/core/Core.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"

namespace autoplay::testing {
namespace {

namespace fs = std::filesystem;

class PlaySaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dessert-playsave-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "live");
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
  }
  void TearDown() override {
    engine::Prefs::Close();
    fs::remove_all(dir);
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
  }
  fs::path dir;
};

TEST_F(PlaySaveTest, TheStoreCopyHoldsWhatTheOpenStoreHoldsAndNothingOfAnEarlierCopy) {
  const fs::path live = dir / "live" / "prefs.db";
  const fs::path save = dir / "save";
  engine::Prefs::Open(live);
  engine::Prefs::SetInt("NlevelCount", 3);
  engine::Prefs::SetString("regularGoal", "1,2,3");
  std::string error;
  ASSERT_TRUE(PlaySave::SaveStore(live, save, error)) << error;

  // A later run saves over it; the earlier copy's log must not be read into the new copy.
  engine::Prefs::SetInt("NlevelCount", 4);
  engine::Prefs::SetInt("NCashCount", 420);
  ASSERT_TRUE(engine::WriteFileAtomic(save / "prefs.db-wal", std::string(4096, 'x')));
  ASSERT_TRUE(PlaySave::SaveStore(live, save, error)) << error;

  EXPECT_FALSE(fs::exists(save / "prefs.db-wal"));
  EXPECT_FALSE(fs::exists(save / "prefs.db.copying"));
  std::map<std::string, std::string> copied = StoreKeys(save / "prefs.db");
  EXPECT_EQ(copied, StoreKeys(live));
  EXPECT_EQ(copied["NlevelCount"], "int:4");
  EXPECT_EQ(copied["NCashCount"], "int:420");
  EXPECT_EQ(copied["regularGoal"], "string:1,2,3");
  // The game goes on with its own store.
  engine::Prefs::SetInt("NlevelCount", 5);
  EXPECT_EQ(engine::Prefs::GetInt("NlevelCount"), 5);
  EXPECT_EQ(StoreKeys(save / "prefs.db")["NlevelCount"], "int:4");
}

TEST_F(PlaySaveTest, AStoreThatCannotBeSavedIsRefusedSayingWhy) {
  const fs::path live = dir / "live" / "prefs.db";
  engine::Prefs::Open(live);
  engine::Prefs::SetInt("NlevelCount", 3);
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "a file", "in the way"));
  struct Case {
    fs::path store, folder;
    const char* error;
  };
  const Case cases[] = {
      {live, dir / "live", "is the data folder being played; name another"},
      {live, dir / "live" / ".", "is the data folder being played; name another"},
      {dir / "nowhere" / "prefs.db", dir / "save", "there is no store file to copy"},
      {live, dir / "a file" / "save", "cannot make"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PlaySave::SaveStore(c.store, c.folder, error)) << c.folder;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.folder << ": " << error;
  }
  EXPECT_EQ(engine::Prefs::GetInt("NlevelCount"), 3) << "the store played is left alone";
}

TEST_F(PlaySaveTest, TheScriptNamesItsReplayAndReadsBackAsTheEventsFed) {
  PointerRecorder recorder;
  recorder.Add({engine::PointerAction::Down, {270, 480}, 0}, 1.0, 1 / 60.0);
  recorder.Add({engine::PointerAction::Move, {300, 400}, 0}, 1.5, 1 / 60.0);
  recorder.Add({engine::PointerAction::Up, {300, 400}, 0}, 2.0, 1 / 60.0);
  const fs::path save = dir / "my save";
  fs::create_directories(save);
  std::string error;
  ASSERT_TRUE(PlaySave::SaveScript(recorder, save, 7, 191, {"--ads=none", "--offline"}, error)) << error;

  std::optional<std::string> text = engine::ReadFile(save / "play.txt");
  ASSERT_TRUE(text);
  const std::string quoted = "'" + save.string() + "'";
  EXPECT_NE(text->find("# replay: dessert --headless --data-dir " + quoted + " --seed 7 --script '" +
                       (save / "play.txt").string() + "' --frames 191 --ads=none --offline\n"),
            std::string::npos)
      << *text;
  std::vector<engine::ScriptedPointer> parsed;
  ASSERT_TRUE(engine::Input::ParseScript(*text, parsed));
  ASSERT_EQ(parsed.size(), recorder.events().size());
  for (size_t i = 0; i < parsed.size(); ++i) {
    EXPECT_NEAR(parsed[i].time, recorder.events()[i].time, 1e-6);
    EXPECT_EQ(parsed[i].event.action, recorder.events()[i].event.action);
    EXPECT_EQ(parsed[i].event.position, recorder.events()[i].event.position);
  }
}

engine::Routine PlaysNothing(Player*, LevelReport*) { co_return; }

// A whole-level row saved with DESSERT_PLAY_SAVE names in its replay line the frame rate and ads
// it was played with, as the command's own save does: a row at 144 frames a second replayed at 60
// meets another game.
class SavedRowTest : public RealGame {};

TEST_F(SavedRowTest, TheReplayLineRepeatsTheFrameRateAndAdsTheRowHad) {
  struct Case {
    int fps;
    const char* ads;
    const char* flags;  // what follows the frame count on the replay line
  };
  const Case cases[] = {{144, "", " --fps 144"}, {15, "none", " --ads=none --fps 15"}, {60, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, ads '" + c.ads + "'");
    const fs::path save = dir / ("save-" + std::to_string(c.fps));
    ::setenv("DESSERT_PLAY_SAVE", save.c_str(), 1);
    RunOptions options;
    options.strategies = {{game::LevelType::Popsicle, PlaysNothing}};  // a new player's first kind
    options.road.endTimeout = 1;
    fps = c.fps;
    ads = c.ads;
    Start(options, dir / ("game-" + std::to_string(c.fps)));
    ::unsetenv("DESSERT_PLAY_SAVE");  // read by Start; no other test saves
    const bool finished = PlayToTheEnd();
    const long frames = run->frames();
    Stop();
    ASSERT_TRUE(finished);
    std::optional<std::string> text = engine::ReadFile(save / "play.txt");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(" --frames " + std::to_string(frames) + c.flags + "\n"), std::string::npos) << *text;
  }
}

}  // namespace
}  // namespace autoplay::testing
