// Sets grouped in a transaction reach the file together or not at all: a process killed inside
// the scope, a scope left without a commit, a set refused inside it, and nested scopes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/PrefTransaction.h"
#include "engine/store/Prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The claim of a reward, as the game writes it: four keys that only make sense together.
void WriteClaim() {
  Prefs::SetInt("NCashCount", 600);
  Prefs::SetInt("DailyItemIndex", 3);
  Prefs::SetInt("DailyItemUnlocked", 1);
  Prefs::SetString("EndTime", "01/02/2024 00:00:00");
}

struct KillCase {
  const char* name;
  bool commit;   // the child commits before it dies
  bool claimed;  // the reopened store holds the claim
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KilledInsideTransaction : public testing::TestWithParam<KillCase> {};

TEST_P(KilledInsideTransaction, LeavesAllOrNothingOfIt) {
  const KillCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs::Open(file);
    Prefs::SetInt("NCashCount", 100);  // before the scope: saved as usual
    Prefs::SetInt("DailyItemIndex", 2);
    {
      PrefTransaction scope;
      WriteClaim();
      if (c.commit && !scope.Commit()) _exit(4);
      // No destructor runs: the process dies with the scope still open or just committed.
      raise(SIGKILL);
    }
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit " << WEXITSTATUS(status);

  LogCapture log;
  auto store = PrefStore::Open(file);
  EXPECT_EQ(store->GetInt("NCashCount"), c.claimed ? 600 : 100);
  EXPECT_EQ(store->GetInt("DailyItemIndex"), c.claimed ? 3 : 2);
  EXPECT_EQ(store->HasKey("DailyItemUnlocked"), c.claimed);
  EXPECT_EQ(store->HasKey("EndTime"), c.claimed);
  EXPECT_EQ(log.Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(PrefTransaction, KilledInsideTransaction,
                         testing::Values(KillCase{"BeforeCommit", false, false}, KillCase{"AfterCommit", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class PrefTransactionTest : public testing::Test {
 protected:
  void SetUp() override { Prefs::Open(file); }
  void TearDown() override { Prefs::Close(); }
  TempDir dir;
  fs::path file = dir / "prefs.db";
};

TEST_F(PrefTransactionTest, UncommittedSetsAreSeenInsideAndUndoneWhenTheScopeEnds) {
  auto other = PrefStore::Open(file);
  Prefs::SetInt("NCashCount", 100);
  {
    PrefTransaction scope;
    WriteClaim();
    Prefs::DeleteKey("NCashCount");
    EXPECT_FALSE(Prefs::HasKey("NCashCount"));
    EXPECT_EQ(Prefs::GetInt("DailyItemIndex"), 3);
    // Another connection sees nothing of an open scope.
    EXPECT_EQ(other->GetInt("NCashCount"), 100);
    EXPECT_FALSE(other->HasKey("DailyItemIndex"));
  }
  EXPECT_EQ(Prefs::GetInt("NCashCount"), 100);
  EXPECT_FALSE(Prefs::HasKey("DailyItemIndex"));
  EXPECT_FALSE(Prefs::HasKey("EndTime"));

  PrefTransaction scope;
  WriteClaim();
  EXPECT_TRUE(scope.Commit());
  EXPECT_FALSE(scope.open());
  EXPECT_EQ(other->GetInt("NCashCount"), 600);
  EXPECT_EQ(other->GetString("EndTime"), "01/02/2024 00:00:00");
}

TEST_F(PrefTransactionTest, ASetRefusedInsideKeepsNoneOfTheScope) {
  // Another client's trigger refuses one key, as a full disk would refuse any.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'DailyItemUnlocked' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Prefs::Open(file);  // prepared statements see the trigger from a fresh connection

  LogCapture log;
  Prefs::SetInt("NCashCount", 100);
  PrefTransaction scope;
  WriteClaim();
  EXPECT_FALSE(scope.Commit());
  EXPECT_FALSE(scope.open());
  EXPECT_GE(log.Count("none of its sets were kept"), 1);
  EXPECT_EQ(Prefs::GetInt("NCashCount"), 100);
  EXPECT_FALSE(Prefs::HasKey("DailyItemIndex"));
  EXPECT_FALSE(Prefs::HasKey("EndTime"));
  // Outside a scope the store goes on as before.
  Prefs::SetInt("NCashCount", 150);
  EXPECT_EQ(PrefStore::Open(file)->GetInt("NCashCount"), 150);
}

struct NestCase {
  const char* name;
  bool innerCommits, outerCommits;
  bool innerKept, outerKept;
};

void PrintTo(const NestCase& c, std::ostream* os) { *os << c.name; }

class NestedTransactions : public PrefTransactionTest, public testing::WithParamInterface<NestCase> {};

TEST_P(NestedTransactions, InnerScopesJoinTheOuterOne) {
  const NestCase& c = GetParam();
  auto other = PrefStore::Open(file);
  {
    PrefTransaction outer;
    Prefs::SetInt("Outer", 1);
    {
      PrefTransaction inner;
      Prefs::SetInt("Inner", 1);
      if (c.innerCommits) {
        EXPECT_TRUE(inner.Commit());
      }
    }
    // Nothing reaches the file before the outermost commit.
    EXPECT_FALSE(other->HasKey("Inner"));
    if (c.outerCommits) {
      EXPECT_TRUE(outer.Commit());
    }
  }
  auto reopened = PrefStore::Open(file);
  EXPECT_EQ(reopened->HasKey("Inner"), c.innerKept);
  EXPECT_EQ(reopened->HasKey("Outer"), c.outerKept);
}

INSTANTIATE_TEST_SUITE_P(PrefTransaction, NestedTransactions,
                         testing::Values(NestCase{"BothCommit", true, true, true, true},
                                         NestCase{"InnerUndone", false, true, false, true},
                                         NestCase{"OuterUndone", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefTransactionTest, StoreClosedInsideTheScopeIsReportedNotTouched) {
  LogCapture log;
  {
    PrefTransaction scope;
    Prefs::SetInt("NCashCount", 600);
    Prefs::Close();
    EXPECT_FALSE(scope.Commit());
  }
  EXPECT_EQ(log.Count("closed inside a transaction"), 1);
  EXPECT_FALSE(PrefStore::Open(file)->HasKey("NCashCount"));
}

}  // namespace
