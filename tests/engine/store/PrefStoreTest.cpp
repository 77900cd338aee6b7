/*
 * Checks the preference store, a key-value table in an SQLite file, and the static Prefs facade
 * over one such store. Values are written through the store and read back through it, through a
 * second store or through a plain SQLite connection, which shows what really reached the disk.
 * Other tests start from a file that is damaged, foreign, locked or impossible to create. A
 * damaged or foreign file must be set aside whole and replaced by a fresh one, while a locked or
 * impossible one leads to a store in memory. LogCapture verifies that such events are reported,
 * and where it matters that they are reported once.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/PrefStore.h"
#include "engine/store/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs SQL on a file with a plain SQLite connection, as any other client would.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // SQLite allocates the error text, so it must be released with sqlite3_free, which does nothing
  // for a null pointer.
  sqlite3_free(err);
  sqlite3_close(db);
}

// Every row of a query, columns joined by '|', with SQLite's type name of each value.
std::vector<std::string> Rows(const fs::path& file, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int n, char** values, char**) {
        std::string row;
        // SQLite passes a null pointer for NULL, and building a string from it would be undefined,
        // hence the word "NULL". A row of 'i', 'int' and 42 becomes "i|int|42".
        for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        // Any other result would make sqlite3_exec stop after this row.
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// Finds the stores that were set aside, leaving out their -wal and -shm companions so that one
// damaged store counts once. The order of a directory listing is unspecified, so callers that
// compare several files must sort.
std::vector<fs::path> DamagedFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("prefs.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

}  // namespace

TEST(PrefStore, AbsentKeysReadDefaults) {
  auto store = PrefStore::OpenInMemory();
  EXPECT_EQ(store->GetInt("NCashCount"), 0);
  EXPECT_EQ(store->GetFloat("Volume"), 0.0f);
  EXPECT_EQ(store->GetString("EndTime"), "");
  EXPECT_EQ(store->GetInt("NCashCount", 25), 25);
  EXPECT_EQ(store->GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("EndTime", "none"), "none");
  // Reading with a default must not create the key.
  EXPECT_FALSE(store->HasKey("NCashCount"));
}

TEST(PrefStore, ValuesRoundTripExactly) {
  auto store = PrefStore::OpenInMemory();
  store->SetInt("min", INT_MIN);
  store->SetInt("max", INT_MAX);
  // 0.1f has no exact binary form, but widening a float to SQLite's 8-byte real and narrowing it
  // back loses nothing, so the test can compare for equality.
  store->SetFloat("tenth", 0.1f);
  store->SetFloat("negative", -123.456f);
  store->SetString("text", "Crème brûlée \"x\" 'y'\n");
  store->SetString("empty", "");
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store->GetFloat("negative"), -123.456f);
  EXPECT_EQ(store->GetString("text"), "Crème brûlée \"x\" 'y'\n");
  // A stored empty string is a value, not an absent key.
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST(PrefStore, AnotherKindReadsDefaultAndSetReplacesTheRow) {
  auto store = PrefStore::OpenInMemory();
  store->SetString("k", "5");
  // The text "5" is not converted: a getter of another kind answers with the caller's default,
  // though the key exists.
  EXPECT_EQ(store->GetInt("k", 7), 7);
  EXPECT_EQ(store->GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("k"), "5");

  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k"), 3);
  // A key has one row whatever its kind, so the int replaced the string instead of standing beside
  // it.
  EXPECT_EQ(store->GetString("k", "gone"), "gone");

  store->SetFloat("k", 2.5f);
  EXPECT_EQ(store->GetFloat("k"), 2.5f);
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_TRUE(store->HasKey("k"));
}

TEST(PrefStore, DeleteKeyAndDeleteAll) {
  auto store = PrefStore::OpenInMemory();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->SetInt("%", 3);
  store->DeleteKey("%");  // a pattern character, not a pattern
  EXPECT_EQ(store->GetInt("a"), 1);
  EXPECT_FALSE(store->HasKey("%"));
  store->DeleteKey("a");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("b"), 2);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  store->SetInt("b", 4);  // still usable afterwards
  EXPECT_EQ(store->GetInt("b"), 4);
}

TEST(PrefStore, KeysAreStoredLiterallyAndCaseSensitive) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  // Quotes, SQL fragments, pattern characters, the empty string and two spellings that differ in
  // case: each must be a separate key, which holds if keys are bound as data and compared byte by
  // byte.
  const std::vector<std::string> keys = {
      "NCashCount",   "ncashcount",           "it's", "\"quoted\"", "'); DROP TABLE prefs; --",
      "x' OR '1'='1", "a; DELETE FROM prefs", "%_*",  "",           "Crème",
  };
  {
    auto store = PrefStore::Open(file);
    // The values 100, 101 and so on record the position in the list, so that ORDER BY value below
    // returns the keys in their original order.
    for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    EXPECT_FALSE(store->HasKey("NCASHCOUNT"));
  }
  // Another client sees exactly these keys, with nothing dropped or added.
  auto rows = Rows(file, "SELECT key FROM prefs ORDER BY value");
  EXPECT_EQ(rows, keys);
}

TEST(PrefStore, FileIsPlainSqliteWithTheDocumentedSchema) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  // The store stays open while Rows reads the file, so the plain client has to see rows that may
  // still be in the write-ahead log.
  auto store = PrefStore::Open(file);
  store->SetInt("i", 42);
  store->SetFloat("f", 0.25f);
  store->SetString("s", "hi");

  // The version number is what the damage cases further down rely on: they set 1 to pass as this
  // schema and 2 to look newer.
  EXPECT_EQ(Rows(file, "PRAGMA user_version"), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(Rows(file, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid"),
            (std::vector<std::string>{"key", "kind", "value"}));
  // The typeof column shows that each value is stored in its native SQLite type rather than as
  // text. 0.25 is exact in binary, so it prints without rounding digits.
  EXPECT_EQ(Rows(file, "SELECT key, kind, value, typeof(value) FROM prefs ORDER BY key"),
            (std::vector<std::string>{"f|float|0.25|real", "i|int|42|integer", "s|string|hi|text"}));
}

TEST(PrefStore, OtherWritersAreSeenByTheNextGet) {
  TempDir dir;
  auto a = PrefStore::Open(dir / "prefs.db");
  auto b = PrefStore::Open(dir / "prefs.db");
  // This early read matters: if b remembered the missing key, the check after a's write would
  // still give 0.
  EXPECT_EQ(b->GetInt("NCashCount"), 0);
  a->SetInt("NCashCount", 50);
  EXPECT_EQ(b->GetInt("NCashCount"), 50);
  b->SetString("NCashCount", "fifty");
  EXPECT_EQ(a->GetInt("NCashCount", -1), -1);
  EXPECT_EQ(a->GetString("NCashCount"), "fifty");
}

TEST(PrefStore, EverySetSurvivesAProcessKill) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  // The parent opens no store of its own until the child is dead, because an SQLite connection
  // must not be carried across a fork.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No close, no destructor: the process dies right after the last set returns.
    Prefs::Open(file);
    Prefs::SetInt("NCashCount", 125);
    Prefs::SetFloat("Volume", 0.75f);
    Prefs::SetString("EndTime", "01/02/2024 00:00:00");
    Prefs::SetInt("NCashCount", 130);
    Prefs::SetInt("Temporary", 1);
    Prefs::DeleteKey("Temporary");
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to flush anything.
    raise(SIGKILL);
    // Reached only if raise fails. Leaving with _exit keeps the child from running the rest of the
    // test program, and a normal exit makes the WIFSIGNALED check in the parent fail.
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  LogCapture log;
  auto store = PrefStore::Open(file);
  // The key was set to 125 and then 130, so both the order of the writes and the last one must
  // have survived.
  EXPECT_EQ(store->GetInt("NCashCount"), 130);
  EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
  EXPECT_EQ(store->GetString("EndTime"), "01/02/2024 00:00:00");
  EXPECT_FALSE(store->HasKey("Temporary"));
  // Files left over from a killed process are normal recovery, not damage: no error is logged and
  // nothing is set aside.
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_TRUE(DamagedFiles(dir.path()).empty());
}

// A store that cannot be used: how to make it.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason = nullptr;  // part of the logged reason, where it matters
};

// GoogleTest finds this by argument type and uses it to print the parameter; otherwise it would
// fall back to a dump of the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStore : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsSetAsideWithItsBytesAndReplacedByAFreshStore) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  GetParam().make(file);
  // Both files are read before Open, which moves them away. The journal is an optional, empty for
  // cases that leave no -wal file.
  const std::string original = ReadFile(file).value();
  const auto wal = ReadFile(file.string() + "-wal");

  LogCapture log;
  {
    auto store = PrefStore::Open(file);
    // The fresh store sits at the original path, so this is not the fallback to memory.
    EXPECT_EQ(store->file(), file);
    // Some cases store NCashCount as 50; reading 0 shows that no row of the rejected file is
    // carried over.
    EXPECT_EQ(store->GetInt("NCashCount"), 0);
    store->SetInt("NCashCount", 9);
    EXPECT_EQ(store->GetInt("NCashCount"), 9);
  }
  EXPECT_GE(log.Count("cannot be used"), 1);
  if (GetParam().reason) {
    EXPECT_EQ(log.Count(GetParam().reason), 1);
  }
  EXPECT_GE(log.Count("kept it as"), 1);
  EXPECT_GE(log.Errors(), 1);

  auto damaged = DamagedFiles(dir.path());
  ASSERT_EQ(damaged.size(), 1u);
  // EXPECT_TRUE: a byte-wise diff of a whole database file helps nobody.
  EXPECT_TRUE(ReadFile(damaged[0]) == original);
  if (wal) {
    // The journal has to move along with its database: SQLite pairs the two by name, so one left
    // behind would sit beside the fresh store.
    EXPECT_TRUE(ReadFile(damaged[0].string() + "-wal") == wal);
  }

  // The fresh store is a sound one: reopening keeps its value and sets nothing aside.
  log.Clear();
  auto again = PrefStore::Open(file);
  EXPECT_EQ(again->GetInt("NCashCount"), 9);
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(DamagedFiles(dir.path()).size(), 1u);
}

namespace {
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Writes 50 strings of 40 letters each, enough to fill more than the first 4096 bytes, which the
// corrupt page case needs. The store goes out of scope on return, so the file is closed before a
// case alters it.
void MakeValidStore(const fs::path& file) {
  auto store = PrefStore::Open(file);
  for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
}
}  // namespace

// The last argument names each test after its case, so the names must be unique and hold only
// characters that GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    PrefStore, DamagedStore,
    testing::Values(
        DamageCase{"GarbageBytes", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x9c') + "not sqlite"); }},
        DamageCase{"GarbageWithStaleWal",
                   [](const fs::path& f) {
                     WriteBytes(f, "garbage garbage garbage garbage garbage garbage garbage garbage garbage!!");
                     WriteBytes(f.string() + "-wal", "stale journal bytes");
                   }},
        DamageCase{
            "SqliteHeaderThenGarbage",
            [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(4080, '\xff')); }},
        DamageCase{"OtherAppsTable", [](const fs::path& f) { Sql(f, "CREATE TABLE scores(name TEXT, points INT);"); }},
        DamageCase{"PrefsTableWithWrongColumns",
                   [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(a, b); PRAGMA user_version=1;"); }},
        // Tables that take every statement but refuse every row: nothing would ever be saved.
        DamageCase{"PrefsTableWithAnExtraNotNullColumn",
                   [](const fs::path& f) {
                     // A row with just key, kind and value leaves owner NULL, which the constraint
                     // forbids, although the three expected columns exist and the version is
                     // right.
                     Sql(f,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, owner TEXT NOT NULL);"
                         "INSERT INTO prefs VALUES('NCashCount', 'int', 50, 'me'); PRAGMA user_version=1;");
                   },
                   "refuses writes: NOT NULL constraint failed: prefs.owner"},
        DamageCase{"PrefsTableWithAnIntegerKey",
                   [](const fs::path& f) {
                     // In SQLite an INTEGER PRIMARY KEY accepts nothing but whole numbers, so a
                     // text key fails even though the column names match.
                     Sql(f,
                         "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT, value);"
                         "INSERT INTO prefs VALUES(1, 'int', 50); PRAGMA user_version=1;");
                   },
                   "refuses writes: datatype mismatch"},
        // The first write is taken and only a later one refused: the taken one must be undone.
        DamageCase{"PrefsTableTakingOnlyInts",
                   [](const fs::path& f) {
                     Sql(f,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT CHECK(kind = 'int'), value);"
                         "INSERT INTO prefs VALUES('NCashCount', 'int', 50); PRAGMA user_version=1;");
                   },
                   "refuses writes: CHECK constraint failed"},
        DamageCase{"NewerSchemaVersion",
                   [](const fs::path& f) {
                     // The content is valid; the version alone must lead to the file being set
                     // aside.
                     MakeValidStore(f);
                     Sql(f, "PRAGMA user_version=2;");
                   }},
        DamageCase{"CorruptPage",
                   [](const fs::path& f) {
                     MakeValidStore(f);
                     // Opening for both reading and writing keeps the existing content; output
                     // mode alone would truncate the file.
                     std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                     // Overwrites bytes 4196 to 6195. The first 4096 bytes, with the SQLite
                     // header, stay intact, so the damage does not show from the header alone.
                     io.seekp(4096 + 100);
                     io << std::string(2000, '\x7f');
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(PrefStore, RowsOfAnotherClientWithAnUnknownKindOrAWrongValueTypeReadAsTheDefaultLoggedOnce) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  // The three readers return text, so int, float and string cases fit in one table. The expected
  // values go through the same std::to_string: 0.5f is "0.500000" on both sides.
  auto readInt = [](PrefStore& s) { return std::to_string(s.GetInt("k", 7)); };
  auto readFloat = [](PrefStore& s) { return std::to_string(s.GetFloat("k", 0.5f)); };
  auto readString = [](PrefStore& s) { return s.GetString("k", "dflt"); };
  struct Case {
    const char* row;  // the kind and value columns as SQL
    std::function<std::string(PrefStore&)> read;
    std::string want;
    const char* logged;  // nullptr: nothing is logged
  };
  // Two kinds of excess differ: the whole number 5000000000 under 'int' is clamped to INT_MAX,
  // 2147483647, whereas the real number 1e300 is a wrong type and gives the default 7. In the
  // other direction a whole 3 under 'float' is accepted as 3.0 without a message.
  const Case cases[] = {
      {"'bool', 1", readInt, "7", "has the unknown kind 'bool'"},
      {"NULL, 1", readString, "dflt", "has no kind"},
      {"'int', '12'", readInt, "7", "holds text where int belongs"},
      {"'int', 1e300", readInt, "7", "holds a real number where int belongs"},
      {"'int', NULL", readInt, "7", "holds NULL where int belongs"},
      {"'int', x'01'", readInt, "7", "holds a blob where int belongs"},
      {"'int', 5000000000", readInt, std::to_string(INT_MAX), "beyond an int; it reads clamped"},
      {"'int', -5000000000", readInt, std::to_string(INT_MIN), "beyond an int; it reads clamped"},
      {"'float', '0.25'", readFloat, std::to_string(0.5f), "holds text where float belongs"},
      {"'float', 1e300", readFloat, std::to_string(0.5f), "beyond a float"},
      {"'float', 3", readFloat, std::to_string(3.0f), nullptr},
      {"'string', 5", readString, "dflt", "holds a whole number where string belongs"},
      {"'int', 12", readString, "dflt", nullptr},  // another kind: the callers' own probe
  };
  // Creates the file with its table, which the SQL in the loop expects to find.
  PrefStore::Open(file);
  for (const Case& c : cases) {
    Sql(file, std::string("DELETE FROM prefs; INSERT INTO prefs VALUES('k', ") + c.row + ");");
    LogCapture log;
    // A new store for each case, so that a key already reported in an earlier case can be reported
    // again.
    auto store = PrefStore::Open(file);
    EXPECT_EQ(c.read(*store), c.want) << c.row;
    // The second read must give the same answer without a second message; the error count below
    // covers both reads.
    EXPECT_EQ(c.read(*store), c.want) << c.row;
    // The key counts as present even when its value cannot be used.
    EXPECT_TRUE(store->HasKey("k")) << c.row;
    EXPECT_EQ(log.Errors(), c.logged ? 1 : 0) << c.row;
    if (c.logged) {
      EXPECT_EQ(log.Count("key 'k' "), 1) << c.row;
      EXPECT_EQ(log.Count(c.logged), 1) << c.row;
    }
    // The row stays as it was until the game writes the key, and then it is the game's.
    EXPECT_EQ(Rows(file, "SELECT count(*) FROM prefs"), std::vector<std::string>{"1"}) << c.row;
    store->SetInt("k", 3);
    EXPECT_EQ(store->GetInt("k"), 3) << c.row;
  }
  // Odd rows in a sound table are a matter for the getters and must not cost the player the whole
  // file.
  EXPECT_TRUE(DamagedFiles(dir.path()).empty());
}

TEST(PrefStore, RepeatedDamageKeepsEverySetAsideFile) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  LogCapture log;
  WriteBytes(file, "first damaged store");
  // The returned store is dropped at once, so the second damage hits a fresh store file that is no
  // longer in use.
  PrefStore::Open(file);
  WriteBytes(file, "second damaged store");
  PrefStore::Open(file);
  std::vector<std::string> contents;
  for (const auto& f : DamagedFiles(dir.path())) contents.push_back(ReadFile(f).value());
  // Sorted because the directory listing has no fixed order. Both texts must be there, so the
  // second set-aside file may not take the name of the first.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged store", "second damaged store"}));
}

TEST(PrefStore, StoreHeldByAnotherProgramIsLeftAlone) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  PrefStore::Open(file)->SetInt("NCashCount", 77);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In write-ahead mode BEGIN EXCLUSIVE alone would still let others read; the exclusive locking
  // mode shuts them out as well.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    auto store = PrefStore::Open(file);
    // A lock says nothing about the content, so the file must be neither moved nor replaced.
    EXPECT_EQ(log.Count("in use by another process"), 1);
    store->SetInt("NCashCount", 1);  // kept in memory only
    EXPECT_EQ(store->GetInt("NCashCount"), 1);
  }
  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  // With the exclusive locking mode the lock outlasts COMMIT, so the connection must close before
  // the store can be opened again.
  sqlite3_close(holder);
  EXPECT_TRUE(DamagedFiles(dir.path()).empty());
  // 77 is the value from before the lock; the 1 set meanwhile lived in memory and is gone.
  EXPECT_EQ(PrefStore::Open(file)->GetInt("NCashCount"), 77);
}

TEST(PrefStore, FolderThatCannotHoldAStoreFallsBackToMemory) {
  TempDir dir;
  WriteBytes(dir / "file", "x");  // a file where the store's folder should be
  LogCapture log;
  auto store = PrefStore::Open(dir / "file" / "prefs.db");
  EXPECT_GE(log.Errors(), 1);
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
  // The obstacle is the player's file too, so it must not be removed to make room for the folder.
  EXPECT_EQ(ReadFile(dir / "file"), "x");
}

TEST(Prefs, FacadeFallsBackToMemoryWithOneWarningThenUsesTheOpenedFile) {
  TempDir dir;
  // The facade is shared by the whole process, so the test closes whatever may be open to start
  // without a file.
  Prefs::Close();
  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("k"), 0);
  Prefs::SetInt("k", 5);
  EXPECT_EQ(Prefs::GetInt("k"), 5);
  // Three calls ran without an open file, yet the warning appears once.
  EXPECT_EQ(log.Count("in-memory"), 1);

  Prefs::Open(dir / "prefs.db");
  // Values set before Open stay behind in memory and are not copied into the file.
  EXPECT_FALSE(Prefs::HasKey("k"));
  Prefs::SetString("s", "v");
  EXPECT_EQ(Prefs::GetString("s"), "v");
  EXPECT_EQ(Prefs::GetString("t", "dflt"), "dflt");
  EXPECT_EQ(Prefs::GetInt("t", 25), 25);
  Prefs::Close();
  // Reading through a separate store after Close shows that the facade wrote to the file itself.
  EXPECT_EQ(PrefStore::Open(dir / "prefs.db")->GetString("s"), "v");
}
