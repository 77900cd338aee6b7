// The record of a finished level (counts, day, VIP mark, the tracks' items and bonus flags, the
// next customer) reaches the store whole or not at all. A store that refuses one key in the middle
// of the record, as a kill at that moment would cut it, must leave the level as it was before;
// the same record then goes through whole once the store takes it.
#include <filesystem>
#include <map>

#include "GameFixture.h"
#include "StoreFile.h"
#include "game/core/LevelManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/VIPUnlockManager.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

enum class Ending { Regular, DayEnd, Revenge, VIP, VIPDeclined };

struct Case {
  const char* name;
  Ending ending;
  const char* refused;  // a key the record writes after others
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LevelRecordTest : public StoreFileFixture, public ::testing::WithParamInterface<Case> {
 protected:
  LevelRecordTest() : StoreFileFixture("record") {}
  static LevelManager& LM() { return *LevelManager::Instance(); }

  // A player on day 2 of a short schedule, the level of the case in play.
  void Prepare(Ending ending) {
    engine::Random::InitState(7);  // the same first customer in every run
    LevelManager::LEVELDATASET.Set(1);
    LevelManager::CURRENTDAY.Set(1);
    LevelManager::DAYCOUNT.Set(1);
    LevelManager::LEVELCOUNT.Set(3);
    LevelManager::CURRENTLEVEL.Set(ending == Ending::Revenge ? 1 : ending == Ending::DayEnd ? 2 : 0);
    LevelManager::TOTALLEVELCOUNT.Set(LevelManager::CURRENTLEVEL.Get());
    LevelManager::ISVIPLEVEL.Set(ending == Ending::VIP || ending == Ending::VIPDeclined ? 1 : 0);
    LevelManager::DAYLEVELPROGRESS.Set("0,0,0");
    LevelManager::REGULARGOAL.Set("1,1,1");
    ASSERT_TRUE(BootToLevel([] {
      LM().days = {{"d0", {{}, {}}}, {"d1", {{}, {false, true}, {true, false}}}, {"d2", {{}, {}}}};
      DailyUnlockManager::Instance()->dailyItems.clear();  // no reward due: the day starts at once
    }));
    ASSERT_EQ(UIController::Instance()->daysText->text, "DAY 2");
    LM().currentLevelType = LevelType::Regular;
    ASSERT_EQ(LM().IsRevengeLevel(), ending == Ending::Revenge);
    ASSERT_TRUE(VIPUnlockManager::Instance() && !VIPUnlockManager::Instance()->AllUnlocked());
    ASSERT_TRUE(RevengeUnlockManager::Instance() && !RevengeUnlockManager::Instance()->AllUnlocked());
  }
  static void Record(Ending ending) {
    engine::Random::InitState(5);  // the same next customer in every run
    if (ending == Ending::VIPDeclined)
      LM().CompleteVIPLevel(false);
    else
      LM().ChangeLevel(true);
  }
  // The store after the level of the case is recorded with nothing refused.
  std::map<std::string, std::string> RecordedWhole(Ending ending) {
    const fs::path file = dir_ / "whole.db";
    engine::Prefs::Open(file);
    Prepare(ending);
    Record(ending);
    engine::Prefs::Close();
    Restart();
    return StoreFileKeys(file);
  }

};

TEST_P(LevelRecordTest, AStoreThatRefusesAKeyMidwayKeepsTheLevelBeforeAndTakesItWholeLater) {
  const Case& c = GetParam();
  const std::map<std::string, std::string> whole = RecordedWhole(c.ending);
  ASSERT_FALSE(HasFatalFailure());

  const fs::path file = dir_ / "prefs.db";
  engine::Prefs::Open(file);
  Prepare(c.ending);
  ASSERT_FALSE(HasFatalFailure());
  const std::map<std::string, std::string> before = StoreFileKeys(file);
  ASSERT_NE(before, whole) << "the record changes the store";
  ExecOnStoreFile(file, std::string("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '") + c.refused +
                 "' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  engine::Prefs::Open(file);  // a connection that knows the trigger
  {
    engine::LogCapture log;
    Record(c.ending);
    EXPECT_GE(log.Count("could not be saved"), 1);
  }
  EXPECT_EQ(StoreFileKeys(file), before) << "a part of the record was kept";
  // The screen shows the day the store holds.
  UIController& ui = *UIController::Instance();
  EXPECT_EQ(ui.daysText->text, "DAY " + std::to_string(LevelManager::DAYCOUNT.Get() + 1));
  EXPECT_EQ(LM().totalLevels.size(), 3u);

  ExecOnStoreFile(file, "DROP TRIGGER refuse;");
  engine::Prefs::Open(file);
  engine::LogCapture log;
  Record(c.ending);
  EXPECT_EQ(log.Errors(), 0);
  EXPECT_EQ(StoreFileKeys(file), whole);
}

INSTANTIATE_TEST_SUITE_P(
    LevelRecord, LevelRecordTest,
    ::testing::Values(Case{"WithinTheDay", Ending::Regular, "Customer"},
                      Case{"LastOfTheDay", Ending::DayEnd, "NDay"},
                      Case{"Revenge", Ending::Revenge, "NlevelCount"},
                      Case{"VIP", Ending::VIP, "VIPLevelCount"},
                      Case{"VIPDeclined", Ending::VIPDeclined, "Customer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
