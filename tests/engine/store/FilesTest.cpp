/*
 * Checks the disk helpers and the folder lookup against real files. The tests write through one
 * helper, read the result back and, where failure matters, count the errors that LogCapture
 * caught, so both the returned value and the logging are pinned down. Each test works in a TempDir
 * of its own. DataPaths keeps its settings for the whole process, so a test that changes them
 * passes empty values again before it ends, or later tests would inherit its folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

int EntryCount(const fs::path& dir) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// Sets (or clears, for nullopt) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copies the old value into a string before any setenv, because the pointer from getenv may go
    // stale once the variable changes.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Held as a bare pointer, so the name must outlive the scope; the callers pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};
}  // namespace

TEST(Files, WriteFileAtomicCreatesAndReplacesLeavingNoTemporaryFile) {
  TempDir dir;
  const fs::path file = dir / "save.json";
  // The explicit length 5 keeps the bytes after the embedded NUL; without it the string would end
  // after "a".
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  ASSERT_TRUE(WriteFileAtomic(file, binary));
  EXPECT_EQ(ReadFile(file), binary);
  EXPECT_EQ(EntryCount(dir.path()), 1);
}

TEST(Files, FailedAtomicWriteKeepsWhatWasThere) {
  TempDir dir;
  // A folder in the way makes the final rename fail after the temporary file is written.
  fs::create_directories(dir / "taken" / "inside");
  LogCapture log;
  EXPECT_FALSE(WriteFileAtomic(dir / "taken", "new"));
  EXPECT_TRUE(fs::is_directory(dir / "taken" / "inside"));
  // Here the parent folder does not exist, so the write fails for another reason and adds the
  // second error.
  EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "file", "new"));
  EXPECT_EQ(log.Errors(), 2);
  // "taken" alone is left: the failed rename leaves no temporary file behind, and "missing" was
  // not created on the way.
  EXPECT_EQ(EntryCount(dir.path()), 1);
}

TEST(Files, ReadFileTellsMissingFromUnreadable) {
  TempDir dir;
  LogCapture log;
  EXPECT_EQ(ReadFile(dir / "absent"), std::nullopt);
  EXPECT_EQ(log.Errors(), 0);  // a file not written yet is normal
  // A folder exists but cannot be read as a file, so unlike an absent path it logs an error.
  EXPECT_EQ(ReadFile(dir.path()), std::nullopt);
  EXPECT_EQ(log.Errors(), 1);
  WriteBytes(dir / "empty", "");
  EXPECT_EQ(ReadFile(dir / "empty"), "");
}

TEST(Files, AppendLineAddsLinesAndFinishesABrokenLastLine) {
  TempDir dir;
  const fs::path file = dir / "events.jsonl";
  EXPECT_TRUE(AppendLine(file, R"({"e":1})"));
  EXPECT_TRUE(AppendLine(file, R"({"e":2})"));
  EXPECT_EQ(ReadFile(file), "{\"e\":1}\n{\"e\":2}\n");
  WriteBytes(file, "{\"e\":1}\n{\"e\":");  // a crash cut the last line short
  EXPECT_TRUE(AppendLine(file, R"({"e":3})"));
  // The newline goes in before the new record, so the cut piece stays a line of its own and the
  // third event remains readable.
  EXPECT_EQ(ReadFile(file), "{\"e\":1}\n{\"e\":\n{\"e\":3}\n");
}

TEST(DataPaths, PlayerFolderComesFromOverrideOrEnvironmentAndIsCreated) {
  TempDir dir;
  const std::string root = dir.path().string();
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
    fs::path overrideDir, expected;
  };
  // The last case uses home2 because the case before it already created its folder under home, and
  // the directory check would then prove nothing.
  const Case cases[] = {
      {"override wins", root + "/xdg", root + "/home", dir / "custom/nested", dir / "custom/nested"},
      {"XDG_DATA_HOME", root + "/xdg", root + "/home", {}, dir / "xdg/sweets"},
      {"relative XDG_DATA_HOME is ignored", "relative/xdg", root + "/home", {}, dir / "home/.local/share/sweets"},
      {"HOME without XDG", std::nullopt, root + "/home2", {}, dir / "home2/.local/share/sweets"},
  };
  // The application names the folder; the engine has no name of its own for it.
  DataPaths::Configure({"sweets", {}});
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    // An empty path removes the override of the case before, which lets the environment decide.
    DataPaths::SetDataDir(c.overrideDir);
    EXPECT_EQ(DataPaths::persistentDataPath(), c.expected) << c.name;
    EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
  }
  DataPaths::SetDataDir({});
  ScopedEnv xdg("XDG_DATA_HOME", root + "/xdg");
  // None of these can serve as the name of a single subfolder; each logs one error and the folder
  // falls back to "game".
  for (const char* bad : {"", "a/b", "..", "."}) {
    LogCapture log;
    DataPaths::Configure({bad, {}});
    EXPECT_EQ(log.Errors(), 1) << bad;
    EXPECT_EQ(DataPaths::persistentDataPath(), dir / "xdg/game") << bad;
  }
  DataPaths::Configure({});
}

TEST(DataPaths, TextResourcesTryTheNameThenJsonThenTxt) {
  TempDir dir;
  const fs::path game = dir / "data";
  fs::create_directories(game / "Levels" / "Popsicle");  // a folder must not hide Levels/Popsicle.json
  WriteBytes(game / "Levels" / "Popsicle.json", "popsicle json");
  WriteBytes(game / "names.txt", "names txt");
  WriteBytes(game / "both", "as is");
  WriteBytes(game / "both.json", "json");
  // Lies one level above the game folder, so "../outside" would find it if leaving the folder were
  // allowed.
  WriteBytes(dir / "outside.json", "outside");
  DataPaths::SetGameDataDir(game);

  struct Case {
    const char* name;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"Levels/Popsicle", "popsicle json"},
      {"Levels/Popsicle.json", "popsicle json"},
      {"names", "names txt"},
      {"both", "as is"},
      {"missing", std::nullopt},
      {"", std::nullopt},
      {"../outside", std::nullopt},
      {"Levels/../../outside", std::nullopt},
      {"/etc/hostname", std::nullopt},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(DataPaths::ReadTextResource(c.name), c.expected) << c.name;
    // A name that is refused or not found logs exactly one error, a found one none.
    EXPECT_EQ(log.Errors(), c.expected ? 0 : 1) << c.name;
  }
  DataPaths::SetGameDataDir({});
}
