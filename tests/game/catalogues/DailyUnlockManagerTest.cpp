// Daily reward claims on a set clock: free and video claims over days, what each kind of reward
// grants, claims that cannot be made, the reward notification, and a claim cut short by the
// process dying: the store holds the whole claim or none of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "../../engine/store/TempDir.h"
#include "../core/GameFixture.h"
#include "content/catalogues/Catalogues.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/services/Notifications.h"
#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/UI.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/core/NotificationManager.h"
#include "game/core/PlayerData.h"
#include "game/core/TimeManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::Prefs::GetInt;

const DateTime kMorning{2024, 3, 10, 9, 30, 0};

DailyItem Coins(int value) { return {"Coins", DailyItemType::Cash, value, nullptr}; }

class DailyUnlockManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Clock::SetNow(kMorning);
  }
  void TearDown() override {
    engine::Clock::UseSystem();
    GameFixture::TearDown();
  }

  // The managers a claim reaches, as the boot and "Level" scenes make them; with the shipped
  // catalogues and tool upgrades unless told otherwise.
  void Build(std::vector<DailyItem> items, bool catalogues = true) {
    timer = engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    daily = engine::GameObject::Create("DailyUnlockManager")->AddComponent<DailyUnlockManager>();
    daily->dailyItems = std::move(items);
    ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
    ui->CoinCollectDailyReward = engine::GameObject::Create("CoinCollectDailyReward")->AddComponent<engine::Animator>();
    // A coin counter and the pop-up, to see what the screen shows of a claim.
    ui->Cash = {engine::UI::NewText("Counter", nullptr, "", 40, {0, 0}, {100, 40})};
    ui->dailyItemUnlock = engine::GameObject::Create("DailyItemUnlock");
    ui->dailyItemUnlockImage =
        engine::UI::NewImage("Image", ui->dailyItemUnlock->transform(), engine::Colors::White, {0, 0}, {10, 10});
    ui->dailyItemUnlock->SetActive(false);
    if (catalogues) {
      content::AddCatalogues();
      engine::Instantiate(engine::Prefabs::Load("LevelScene/UpgradeManager"));
    }
    eng->Step();
  }
  // The claim as the screen starts it, hosted on the screen controller.
  engine::RoutineHandle Claim(bool isRV) { return ui->StartRoutine(daily->UnlockDailyItem(isRV)); }
  // Frames until the claim ends; its length in seconds, or -1 when it runs on.
  double Finish(const engine::RoutineHandle& claim, double start) {
    for (int i = 0; i < 600 && claim.IsRunning(); ++i) eng->Step();
    return claim.IsRunning() ? -1 : engine::Time::time() - start;
  }
  // Claims and waits for the end.
  void ClaimNow(bool isRV) {
    double start = engine::Time::time();
    ASSERT_GE(Finish(Claim(isRV), start), 0) << "the claim never ended";
  }
  // What the screen shows of a claim: a counter still on its way to the stored coins, or the
  // pop-up with its picture; "" for neither.
  std::string Showing() const {
    if (ui->dailyItemUnlock->activeSelf()) {
      const auto& sprite = ui->dailyItemUnlockImage->sprite;
      return "pop-up " + (sprite ? sprite->name : std::string("-"));
    }
    const std::string counter = ui->Cash[0]->text;
    if (!counter.empty() && counter != std::to_string(PlayerData::CASHCOUNT.Get())) return "counter at " + counter;
    return "";
  }
  // A new game over the same store, with the clock where it is.
  void NewGame() {
    Restart();
    engine::Prefs::DeleteAll();
  }

  TimeManager* timer = nullptr;
  DailyUnlockManager* daily = nullptr;
  UIController* ui = nullptr;
};

TEST_F(DailyUnlockManagerTest, ClaimsOverDaysStoreEachRewardOnceAndTheScreenShowsItAfter) {
  Build({Coins(100), Coins(150), Coins(200), Coins(250)}, false);
  PlayerData::CASHCOUNT.Set(40);

  // Day 1: the free claim. Everything it stores is there before the first frame of the count-up.
  double start = engine::Time::time();
  engine::RoutineHandle claim = Claim(false);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 140);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 1);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMUNLOCKED.Get(), 1);
  EXPECT_EQ(DailyUnlockManager::DAILYRVWATCHED.Get(), 0);
  EXPECT_EQ(TimeManager::TIMESET.Get(), 1);
  EXPECT_EQ(TimeManager::ENDTIME.Get(), engine::Culture::Format({2024, 3, 11, 0, 0, 0}));
  EXPECT_FALSE(timer->timeOver);
  EXPECT_EQ(Showing(), "counter at 40") << "the count-up moves only the counters, from the count before";
  EXPECT_TRUE(ui->CoinCollectDailyReward->enabled()) << "the coins fly";
  EXPECT_NEAR(Finish(claim, start), DailyUnlockManager::kCountUpDelay + DailyUnlockManager::kCountUpTime,
              1.0 / 60 + 1e-6)
      << "the claim ends with its count-up";
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 140) << "paid once";
  EXPECT_EQ(ui->Cash[0]->text, "140");

  // Midnight: the timer clears both flags; day 2's free claim, then its video claim (third entry).
  engine::Clock::SetNow({2024, 3, 11, 0, 0, 1});
  eng->Step();
  EXPECT_TRUE(timer->timeOver);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMUNLOCKED.Get(), 0);
  engine::Clock::SetNow({2024, 3, 11, 18, 0, 0});
  ClaimNow(false);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 290);
  const std::string endTime = TimeManager::ENDTIME.Get();
  EXPECT_EQ(endTime, engine::Culture::Format({2024, 3, 12, 0, 0, 0}));

  engine::Clock::Advance(60);
  ClaimNow(true);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 490);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 3);
  EXPECT_EQ(DailyUnlockManager::DAILYRVWATCHED.Get(), 1);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMUNLOCKED.Get(), 1);
  EXPECT_EQ(TimeManager::ENDTIME.Get(), endTime) << "a video claim leaves the timer alone";
  EXPECT_FALSE(timer->timeOver);
  EXPECT_FALSE(daily->AllUnlocked());

  // Day 3: the last entry; after it nothing is left and a further claim changes nothing.
  engine::Clock::SetNow({2024, 3, 12, 7, 0, 0});
  eng->Step();
  ClaimNow(false);
  EXPECT_TRUE(daily->AllUnlocked());
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 740);
  engine::LogCapture log;
  claim = Claim(true);
  EXPECT_EQ(Showing(), "") << "nothing to show";
  ASSERT_GE(Finish(claim, engine::Time::time()), 0);
  EXPECT_EQ(log.Count("no reward at index 4 of 4"), 1);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 740);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 4);
}

// What each kind of reward grants: the item in its catalogue and the level kind's alert dot, or
// the tool owned and equipped with the group's purchase number one further, without paying.
TEST_F(DailyUnlockManagerTest, EachKindOfRewardGrantsWhatItNames) {
  enum Alert { None, Regular, Popsicle, IceCream };
  struct Case {
    DailyItemType type;
    int id;
    Alert alert;
  };
  const Case cases[] = {{DailyItemType::Ingredient, 9, Regular},
                        {DailyItemType::Liquid, 4, Regular},
                        {DailyItemType::CutType, 6, Regular},
                        {DailyItemType::PopsicleMold, 7, Popsicle},
                        {DailyItemType::PopsicleIngredient, 8, Popsicle},
                        {DailyItemType::PopsicleSyrup, 3, None},
                        {DailyItemType::IceCreamConeType, 3, IceCream},
                        {DailyItemType::IceCreamSyrup, 2, None},
                        {DailyItemType::IceCreamFilling, 1, None},
                        {DailyItemType::Topping, 2, None},
                        {DailyItemType::PopsicleTopping, 1, None},
                        {DailyItemType::HandUpgrade, 5, None},
                        {DailyItemType::SpatulaUpgrade, 4, None},
                        {DailyItemType::CupUpgrade, 4, None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(DailyItemTypeName(c.type));
    NewGame();
    auto icon = std::make_shared<engine::Sprite>();
    icon->name = "Icons/Test/" + std::string(DailyItemTypeName(c.type));
    Build({{"reward", c.type, c.id, icon}});
    PlayerData::CASHCOUNT.Set(1000);
    std::optional<UpgradeItemType> tool = ToolOf(c.type);
    Catalogue* catalogue = CatalogueRegistry::ForDaily(c.type);
    ASSERT_EQ(catalogue != nullptr, !tool);
    if (catalogue) {
      ASSERT_FALSE(catalogue->CheckItemUnlocked(c.id));
    }
    const int purchase = tool ? UpgradeManager::PurchaseNumber(*tool)->Get() : 0;

    engine::RoutineHandle claim = Claim(false);
    EXPECT_EQ(Showing(), "pop-up " + icon->name);
    ASSERT_GE(Finish(claim, engine::Time::time()), 0);
    EXPECT_EQ(Showing(), "") << "the pop-up has gone";
    if (catalogue) {
      EXPECT_TRUE(catalogue->CheckItemUnlocked(c.id));
    }
    if (tool) {
      const auto& record = (*UpgradeManager::Instance()->GetItemProperties(*tool))[c.id];
      EXPECT_TRUE(UpgradeManager::IsOwned(record));
      EXPECT_EQ(GetInt(UpgradeItemTypeName(*tool)), c.id) << "equipped";
      EXPECT_EQ(UpgradeManager::PurchaseNumber(*tool)->Get(), purchase + 1);
    }
    EXPECT_EQ(PlayerData::REGULARALERT.Get(), c.alert == Regular);
    EXPECT_EQ(PlayerData::POPSICLEALERT.Get(), c.alert == Popsicle);
    EXPECT_EQ(PlayerData::ICECREAMALERT.Get(), c.alert == IceCream);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 1000) << "a reward costs nothing";
    EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 1);
  }
}

// The level track, a VIP level or a purchase may give an item before its daily reward comes:
// the claim then pays the entry's coins, and the screen shows the coins it will pay.
TEST_F(DailyUnlockManagerTest, AnItemAlreadyOwnedPaysItsCoinsInstead) {
  struct Case {
    DailyItemType type;
    int id;
  };
  for (const Case& c : {Case{DailyItemType::CutType, 6}, Case{DailyItemType::PopsicleMold, 7},
                        Case{DailyItemType::Ingredient, 9}, Case{DailyItemType::HandUpgrade, 5},
                        Case{DailyItemType::CupUpgrade, 4}}) {
    SCOPED_TRACE(DailyItemTypeName(c.type));
    NewGame();
    auto icon = std::make_shared<engine::Sprite>();
    icon->name = "Icons/Test/item";
    auto coinsIcon = std::make_shared<engine::Sprite>();
    coinsIcon->name = "Icons/Test/coins";
    const DailyItem reward{"reward", c.type, c.id, icon, 350, coinsIcon};
    Build({Coins(100), reward, reward});
    DailyUnlockManager::DAILYITEMINDEX.Set(1);
    PlayerData::CASHCOUNT.Set(1000);
    std::optional<UpgradeItemType> tool = ToolOf(c.type);
    Catalogue* catalogue = CatalogueRegistry::ForDaily(c.type);
    EXPECT_EQ(daily->RewardAt(1).itemType, c.type) << "not owned yet: the item";
    if (tool)
      UpgradeManager::Instance()->BuyItem(*tool, c.id);
    else
      catalogue->SetItemUnlock(c.id, 1);
    const int purchase = tool ? UpgradeManager::PurchaseNumber(*tool)->Get() : 0;
    const int alerts = PlayerData::REGULARALERT.Get() + PlayerData::POPSICLEALERT.Get();

    const DailyItem shown = daily->RewardAt(1);
    EXPECT_EQ(shown.itemType, DailyItemType::Cash);
    EXPECT_EQ(shown.value, 350);
    EXPECT_EQ(shown.itemSprite, coinsIcon);
    EXPECT_EQ(daily->RewardAt(0).value, 100);

    engine::RoutineHandle claim = Claim(false);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 1350);
    EXPECT_EQ(Showing(), "counter at 1000") << "the coins count up, no item pop-up";
    ASSERT_GE(Finish(claim, engine::Time::time()), 0);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 1350) << "paid once";
    EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 2);
    if (tool) {
      EXPECT_EQ(UpgradeManager::PurchaseNumber(*tool)->Get(), purchase) << "no second purchase of the model";
    }
    EXPECT_EQ(PlayerData::REGULARALERT.Get() + PlayerData::POPSICLEALERT.Get(), alerts) << "nothing new to see";
    EXPECT_EQ(daily->RewardAt(1).itemType, c.type) << "a claimed entry shows as listed";
  }
}

// A claim that cannot be granted now stores nothing, so the same reward is offered again.
TEST_F(DailyUnlockManagerTest, AClaimThatCannotBeGrantedStoresNothing) {
  struct Case {
    const char* name;
    DailyItem item;
    bool catalogues;
    bool isRV;
    bool removeTimer;
    const char* logged;
  };
  const Case cases[] = {
      {"NoCatalogues", {"Donut", DailyItemType::Ingredient, 9, nullptr}, false, false, false, "no catalogue"},
      {"IdBeyondTheCatalogue", {"?", DailyItemType::CutType, 40, nullptr}, true, false, false, "no item 40 among 8"},
      {"NoToolUpgrades", {"Gloves", DailyItemType::HandUpgrade, 5, nullptr}, false, true, false, "no tool upgrades"},
      {"ToolIdBeyondItsGroup", {"?", DailyItemType::CupUpgrade, 9, nullptr}, true, true, false, "no item 9 among 5"},
      {"FreeClaimWithoutTheTimer", Coins(100), false, false, true, "no daily timer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    Build({c.item}, c.catalogues);
    if (c.removeTimer) engine::Destroy(timer->gameObject());
    eng->Step();
    PlayerData::CASHCOUNT.Set(10);
    engine::LogCapture log;
    double start = engine::Time::time();
    EXPECT_EQ(Finish(Claim(c.isRV), start), 0) << "ends at once";
    EXPECT_GE(log.Count(c.logged), 1);
    EXPECT_EQ(log.Count("stays to be claimed"), 1);
    EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 0);
    EXPECT_EQ(DailyUnlockManager::DAILYITEMUNLOCKED.Get(), 0);
    EXPECT_EQ(DailyUnlockManager::DAILYRVWATCHED.Get(), 0);
    EXPECT_EQ(TimeManager::TIMESET.Get(), 0);
    EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 10);
    EXPECT_EQ(Showing(), "");
  }
}

// A store that refuses one of the claim's sets keeps none of them, and the timer in memory stays
// as it was, so the reward is still due.
TEST_F(DailyUnlockManagerTest, AClaimTheStoreRefusesKeepsNothingAndTheRewardStaysDue) {
  TempDir dir;
  const auto file = dir / "prefs.db";
  engine::Prefs::Open(file);
  engine::Prefs::SetInt("NCashCount", 10);
  engine::Prefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'DailyItemIndex' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  engine::Prefs::Open(file);

  Build({Coins(100)}, false);
  timer->timeOver = true;  // the reward is due
  const DateTime endBefore = timer->endTime;
  engine::LogCapture log;
  double start = engine::Time::time();
  EXPECT_EQ(Finish(Claim(false), start), 0);
  EXPECT_EQ(log.Count("could not be saved; nothing was claimed"), 1);
  EXPECT_EQ(Showing(), "") << "nothing to show";
  EXPECT_TRUE(timer->timeOver);
  EXPECT_EQ(timer->endTime, endBefore);
  auto store = engine::PrefStore::Open(file);
  EXPECT_EQ(store->GetInt("NCashCount"), 10);
  EXPECT_FALSE(store->HasKey("DailyItemUnlocked"));
  EXPECT_FALSE(store->HasKey("TimeSet"));
  EXPECT_FALSE(store->HasKey("EndTime"));
  store.reset();
  engine::Prefs::OpenInMemory();
}

TEST_F(DailyUnlockManagerTest, ADamagedIndexReadsAsTheFirstReward) {
  engine::Prefs::SetInt("DailyItemIndex", -3);
  Build({Coins(100), Coins(150)}, false);
  EXPECT_FALSE(daily->AllUnlocked());
  ClaimNow(false);
  EXPECT_EQ(PlayerData::CASHCOUNT.Get(), 100);
  EXPECT_EQ(DailyUnlockManager::DAILYITEMINDEX.Get(), 1);
}

// Behind the "RewardNotifications" switch: set up after the first free claim, then renewed after
// each one while rewards remain; cancelled for good after the last and at a start with none left.
TEST_F(DailyUnlockManagerTest, TheRewardNotificationFollowsFreeClaims) {
  namespace N = engine::services::Notifications;
  using S = N::Status;
  struct Case {
    const char* name;
    int notificationsSwitch;
    int everSet;
    int index;  // of three rewards
    bool isRV;
    S atStart, afterClaim;  // of the reward notification
  };
  const Case cases[] = {
      {"FirstFreeClaim", 1, 0, 0, false, S::Unknown, S::Scheduled},
      {"LaterFreeClaim", 1, 1, 1, false, S::Scheduled, S::Scheduled},
      {"LastFreeClaim", 1, 1, 2, false, S::Scheduled, S::Unknown},
      {"VideoClaim", 1, 1, 2, true, S::Scheduled, S::Scheduled},
      {"SwitchOff", 0, 1, 1, false, S::Scheduled, S::Scheduled},
      {"StartWithNoneLeft", 1, 1, 3, false, S::Unknown, S::Unknown},
      {"StartWithNoneLeftSwitchOff", 0, 1, 3, false, S::Scheduled, S::Scheduled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewGame();
    N::ResetForTests();
    PlayerData::REWARDNOTIFICATIONS.Set(c.notificationsSwitch);
    NotificationManager::REWARDNOTIFICATIONSET.Set(c.everSet);
    DailyUnlockManager::DAILYITEMINDEX.Set(c.index);
    auto* notifications =
        engine::Instantiate(engine::Prefabs::Load("Managers/NotificationManager"))->GetComponent<NotificationManager>();
    ASSERT_TRUE(notifications);
    // A player who had it set up before has it scheduled from an earlier claim.
    if (c.everSet) notifications->ScheduleRewardNotification();
    Build({Coins(100), Coins(150), Coins(200)}, false);
    EXPECT_EQ(N::GetStatus(NotificationManager::kRewardNotificationId), c.atStart);
    ClaimNow(c.isRV);
    EXPECT_EQ(N::GetStatus(NotificationManager::kRewardNotificationId), c.afterClaim);
    if (c.notificationsSwitch == 1 && !c.isRV && c.index < 3) {
      EXPECT_EQ(NotificationManager::REWARDNOTIFICATIONSET.Get(), 1);
    }
  }
}

// A claim whose process is killed: inside the claim's stored half (while its item is granted),
// in the coin count-up, or in the item pop-up. The reopened store holds the reward granted once
// with index and flag moved, or nothing of it.
struct KillCase {
  const char* name;
  DailyItem item;
  enum Phase { Granting, CountUp, PopUp } phase;
  bool claimed;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// A cut catalogue whose grant kills the process after writing its key.
class DyingCuts : public CuttingManager {
 public:
  void SetItemUnlock(int id, int unlock) override {
    CuttingManager::SetItemUnlock(id, unlock);
    raise(SIGKILL);
  }
};

class KilledMidClaim : public DailyUnlockManagerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledMidClaim, LeavesTheWholeClaimOrNone) {
  const KillCase& c = GetParam();
  TempDir dir;
  const auto file = dir / "prefs.db";
  const std::string cutKey = "Diamond Cut";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Prefs::Open(file);
    PlayerData::CASHCOUNT.Set(100);
    DailyUnlockManager::DAILYITEMINDEX.Set(2);
    Build({Coins(10), Coins(20), c.item}, false);
    if (c.phase == KillCase::Granting)
      engine::GameObject::Create("Cuts")->AddComponent<DyingCuts>()->cutTypeProperties =
          CatalogueData::Load<CutTypeProperties>();
    else
      content::AddCatalogues();
    eng->Step();
    Claim(false);
    if (c.phase == KillCase::Granting) _exit(3);  // the grant should have killed it
    const std::string shown = c.phase == KillCase::CountUp ? "counter" : "pop-up";
    if (Showing().rfind(shown, 0) != 0) _exit(4);
    // Halfway through what the screen shows.
    for (int i = 0; i < 30; ++i) eng->Step();
    if (Showing().rfind(shown, 0) != 0) _exit(5);
    raise(SIGKILL);
    _exit(6);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit " << WEXITSTATUS(status);

  auto store = engine::PrefStore::Open(file);
  const bool coins = c.item.itemType == DailyItemType::Cash;
  EXPECT_EQ(store->GetInt("NCashCount"), c.claimed && coins ? 100 + c.item.value : 100);
  EXPECT_EQ(store->GetInt("DailyItemIndex"), c.claimed ? 3 : 2);
  EXPECT_EQ(store->GetInt("DailyItemUnlocked"), c.claimed ? 1 : 0);
  EXPECT_EQ(store->GetInt("TimeSet"), c.claimed ? 1 : 0);
  EXPECT_EQ(store->HasKey("EndTime"), c.claimed);
  EXPECT_EQ(store->GetInt(cutKey), c.claimed && !coins ? 1 : 0);
  EXPECT_EQ(store->GetInt("RegularAlert"), c.claimed && !coins ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    DailyUnlockManager, KilledMidClaim,
    ::testing::Values(
        KillCase{"WhileGranting", {"Diamond Cut", DailyItemType::CutType, 6, nullptr}, KillCase::Granting, false},
        KillCase{"InTheCountUp", Coins(250), KillCase::CountUp, true},
        KillCase{"InThePopUp", {"Diamond Cut", DailyItemType::CutType, 6, nullptr}, KillCase::PopUp, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
