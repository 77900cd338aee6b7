// The road to a level's start on the real game and its screens: the player taps the start
// screen's Play (or the VIP customer's) and picks a kind on the kind menu, found by their
// objects' names, until a level starts.
#include "RealGame.h"
#include "RegularStore.h"
#include "engine/services/AdCards.h"
#include "engine/store/Prefs.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

engine::Routine PlaysNothing(Player*, LevelReport*) { co_return; }

class LevelRoadTest : public RealGame {};

TEST_F(LevelRoadTest, ThePlayerTapsPlayAndPicksAKindOnTheKindMenu) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> store;  // besides a store at count 3
    std::optional<LevelType> kind;                   // asked for
    size_t taps;
    const char* failure;
    bool rateUsPrompt = false;  // the window's prompt over the start screen
  };
  const Case cases[] = {
      {"the kind asked for",
       {{"WaffleUnlocked", 1}},
       LevelType::Waffle,
       2,
       "autoplay cannot play waffle levels yet, at level 1 of 1 (day 1, count 3, waffle)"},
      // Of the unlocked kinds, the one it can play (the stand-in strategy plays nothing, so the
      // level is never recorded).
      {"an unlocked kind it can play",
       {{"PopsicleUnlocked", 1}},
       std::nullopt,
       2,
       "autoplay failed at level 1 of 1 (day 1, count 3, popsicle): waited 2.0 s for the level to be recorded (the "
       "end screen)"},
      {"no unlocked kind it can play",
       {},
       std::nullopt,
       2,
       "autoplay cannot play regular levels yet, at level 1 of 1 (day 1, count 3, regular)"},
      {"a VIP customer",
       {{"IsVipLevel", 1}},
       std::nullopt,
       2,
       "autoplay cannot play regular levels yet, at level 1 of 1 (day 1, count 3, regular VIP)"},
      {"the window's rate-us prompt over the start screen: Later, then Play and the kind menu",
       {{"PopsicleUnlocked", 1}},
       std::nullopt,
       3,
       "autoplay failed at level 1 of 1 (day 1, count 3, popsicle): waited 2.0 s for the level to be recorded (the "
       "end screen)",
       true},
      {"a locked kind asked for",
       {},
       LevelType::Waffle,
       2,
       "autoplay failed at level 1 of 1 (day 1, count 3): waited 10.0 s for the level-kind menu to go after tapping "
       "'Button_WAFFLE'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.road.kind = c.kind;
    options.road.endTimeout = 2;
    options.strategies = {{LevelType::Popsicle, PlaysNothing}};
    Start(options, dir / c.name, [&] {
      // A store at count 3 that has had its first run (no older counters to bring on).
      engine::Prefs::SetInt("NlevelCount", 3);
      engine::Prefs::SetInt("LevelDataSet", 1);
      // Every daily reward taken, so none is due at the start.
      engine::Prefs::SetInt("DailyItemIndex", 1000);
      for (const auto& [key, value] : c.store) engine::Prefs::SetInt(key, value);
      if (c.rateUsPrompt) engine::services::ShowRateUsCard();
    });
    ASSERT_TRUE(PlayToTheEnd(20000));
    EXPECT_EQ(run->failure(), c.failure);
    size_t taps = 0;
    for (const engine::ScriptedPointer& e : run->recorder().events())
      taps += e.event.action == engine::PointerAction::Down;
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(engine::GameObject::Find("AdCard"), nullptr) << "the prompt is still up";
    Stop();
  }
}

// On a seeded share the VIP customer is sent away (seed 1 draws it first); the next customer's
// level is an ordinary one.
TEST_F(LevelRoadTest, AVipCustomerDeclinedGoesAndTheNextLevelIsAnOrdinaryOne) {
  RunOptions options;
  options.road.endTimeout = 2;
  options.strategies = {};  // the run ends at the level's start
  Start(
      options, dir / "vip",
      [] {
        engine::Prefs::SetInt("NlevelCount", 3);
        engine::Prefs::SetInt("LevelDataSet", 1);
        engine::Prefs::SetInt("DailyItemIndex", 1000);
        engine::Prefs::SetInt("IsVipLevel", 1);
      },
      1);
  ASSERT_TRUE(PlayToTheEnd(20000));
  EXPECT_EQ(run->failure(), "autoplay cannot play regular levels yet, at level 1 of 1 (day 1, count 3, regular)");
  size_t taps = 0;
  for (const engine::ScriptedPointer& e : run->recorder().events())
    taps += e.event.action == engine::PointerAction::Down;
  EXPECT_EQ(taps, 3u) << "no thanks, then the next customer's Play and the kind menu";
  EXPECT_EQ(engine::Prefs::GetInt("IsVipLevel"), 0);
}

// At the start screen's Play the player may first leave the counter, by the seed: seed 2 draws
// the upgrade screen (a purchase, as the coins allow it), seed 8 the shop; seed 7 goes on.
TEST_F(LevelRoadTest, AtPlayASeededShareBuysAnUpgradeOrVisitsTheShopFirst) {
  struct Case {
    const char* name;
    unsigned seed;
    int coins;
    const char* noted;  // on the level's line; null: nothing
    bool paid;
  };
  const Case cases[] = {
      {"an upgrade the coins allow", 2, 5000, "upgrade bought", true},
      {"an upgrade too dear", 2, 10, nullptr, false},
      {"the shop", 8, 5000, "shop visited", false},
      {"straight to Play", 7, 5000, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.road.endTimeout = 2;
    options.strategies = {};  // the run ends at the level's start
    Start(
        options, dir / c.name,
        [&] {
          engine::Prefs::SetInt("NlevelCount", 3);
          engine::Prefs::SetInt("LevelDataSet", 1);
          engine::Prefs::SetInt("DailyItemIndex", 1000);
          engine::Prefs::SetInt("NCashCount", c.coins);
          engine::Prefs::SetInt("NShopUnlocked", 1);
          engine::Prefs::SetInt("NUpgradesUnlocked", 1);
          // Only the spatulas' group is on sale: not the tab the screen opens on.
          engine::Prefs::SetInt("NSpatulasUnlocked", 1);
        },
        c.seed);
    ASSERT_TRUE(PlayToTheEnd(20000));
    EXPECT_EQ(run->failure(), "autoplay cannot play regular levels yet, at level 1 of 1 (day 1, count 3, regular)");
    const std::vector<std::string>& road = run->current().road;
    EXPECT_EQ(road, c.noted ? std::vector<std::string>{c.noted} : std::vector<std::string>{});
    const int spent = c.coins - engine::Prefs::GetInt("NCashCount");
    if (c.paid) {
      ASSERT_GT(spent, 0);
      EXPECT_NE(
          std::find(lines.begin(), lines.end(), "autoplay: buying an upgrade for " + std::to_string(spent) + " coins"),
          lines.end());
    } else {
      EXPECT_EQ(spent, 0);
    }
    Stop();
  }
}

// Hands the strategy's wishes to the report and serves nothing.
engine::Routine TellsWhatItWants(Player* p, LevelReport* report) {
  for (const std::string& w : p->wanted) report->picks.push_back("wanted " + w);
  for (const std::string& a : p->avoided) report->picks.push_back("avoided " + a);
  co_return;
}

// A revenge customer's goal (the ninth level is one, its goal the poop) is what the strategy is
// asked to pick, or on a seeded share what it must not: seed 1 draws the share, seed 7 does not.
TEST_F(LevelRoadTest, ARevengeLevelsGoalIsWantedOrOnASeededShareAvoided) {
  struct Case {
    unsigned seed;
    const char* noted;
    const char* wish;
  };
  for (const Case& c : {Case{7, "goal Poop", "wanted Poop"}, Case{1, "not the goal Poop", "avoided Poop"}}) {
    SCOPED_TRACE(c.noted);
    RunOptions options;
    options.road.endTimeout = 2;
    options.strategies = {{LevelType::Regular, TellsWhatItWants}};
    Start(
        options, dir / ("seed" + std::to_string(c.seed)),
        [] {
          RegularStore(9)();
          // The third day's third level.
          engine::Prefs::SetInt("NDay", 2);
          engine::Prefs::SetInt("NDayCount", 2);
          engine::Prefs::SetInt("NLevel", 2);
        },
        c.seed);
    ASSERT_TRUE(PlayToTheEnd(20000));
    const LevelReport& level = run->current();
    EXPECT_TRUE(level.revenge) << run->failure();
    EXPECT_EQ(level.road, std::vector<std::string>{c.noted});
    EXPECT_EQ(level.picks, std::vector<std::string>{c.wish});
    Stop();
  }
}

}  // namespace
}  // namespace autoplay::testing
