// The end of a level driven by the finger alone: a fixture dessert stands in for a strategy's
// play, and the road takes the end screen (the reward, tripled or not by the player's own
// choice), the unlock screen and the advertisements through to the next customer.
#include "RealGame.h"
#include "app/autoplay/GameState.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "tests/game/ui/FixtureDessert.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

// Serves a finished dessert of the level's kind as its level flow would, without a gesture.
engine::Routine ServesAFixtureDessert(Player*, LevelReport* report) {
  report->picks.push_back("a fixture dessert");
  const LevelType kind = GameState::LevelKind();
  game::testing::ServeFixtureDessert(game::testing::MakeFixtureDessert(kind), kind);
  co_return;
}

// A store whose next level fills the level track's bar: its end brings an unlock screen.
void ThreeLevelsDone() {
  engine::Prefs::SetInt("NlevelCount", 3);
  engine::Prefs::SetInt("LevelDataSet", 1);
  engine::Prefs::SetInt("DailyItemIndex", 1000);  // every daily reward taken: none is due
}

// The same with the window's advertisement cards: each interstitial waits for its Continue, a
// video counts down by itself.
void ThreeLevelsDoneWithAdCards() {
  ThreeLevelsDone();
  engine::services::Config cards = engine::services::CurrentConfig();
  cards.ads = engine::services::AdsMode::Window;
  engine::services::Configure(cards);
}

class EndStopsTest : public RealGame {};

TEST_F(EndStopsTest, TheFingerTakesAServedLevelThroughTheEndScreenToTheNextCustomer) {
  struct Case {
    const char* name;
    const char* ads;
    unsigned seed;
    void (*store)();
    int rewardTimes;  // 1: the plain coins, 3: tripled
    bool unlock;      // the unlock screen's continue is tapped
    int adCards = 0;  // interstitial cards whose Continue is tapped
  };
  // Seed 1 has the player choose the video, seed 7 the plain coins. A new player's first level
  // (no store) unlocks nothing.
  const Case cases[] = {
      {"no video to watch: the plain coins whatever the player would choose", "none", 1, nullptr, 1, false},
      {"the player chooses the video", "instant", 1, nullptr, 3, false},
      {"the player chooses the plain coins", "instant", 7, nullptr, 1, false},
      {"the level fills the bar: the unlock screen after the video", "instant", 1, ThreeLevelsDone, 3, true},
      {"the unlock screen after the plain coins", "none", 7, ThreeLevelsDone, 1, true},
      {"the window's cards: after the level, the video and after the unlock screen", "", 1, ThreeLevelsDoneWithAdCards,
       3, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads = c.ads;
    RunOptions options;
    options.strategies = {{LevelType::Popsicle, ServesAFixtureDessert}, {LevelType::Regular, ServesAFixtureDessert}};
    Start(options, dir / c.name, c.store, c.seed);
    const int startTaps = c.store ? 2 : 0;  // at count 3: Play and the kind menu; a first level starts by itself
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_TRUE(run->succeeded()) << run->failure();
    ASSERT_EQ(run->levels().size(), 1u);
    const LevelReport& level = run->levels().front();
    SCOPED_TRACE(level.Line());
    EXPECT_EQ(level.stars, 3);
    EXPECT_GE(level.coins, 126 * c.rewardTimes);
    EXPECT_LE(level.coins, 150 * c.rewardTimes);
    EXPECT_NE(GameState::CustomerAtCounter(), 0u) << "the next customer is at the counter";
    size_t taps = 0;
    for (const engine::ScriptedPointer& e : run->recorder().events())
      taps += e.event.action == engine::PointerAction::Down;
    EXPECT_EQ(taps, static_cast<size_t>(startTaps + 1 + (c.unlock ? 1 : 0) + c.adCards))
        << "the reward" << (c.unlock ? ", the unlock screen's continue" : "") << " and " << c.adCards
        << " advertisements' Continue";
    Stop();
  }
}

}  // namespace
}  // namespace autoplay::testing
