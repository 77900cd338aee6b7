// The built-in player meets a due daily reward on the way to a level: at start-up the screen holds
// the day back until the player claims the free reward, the second one when a video can pay for
// it, and closes the screen; then the customer comes and the level starts.
#include "RealGame.h"
#include "engine/store/Prefs.h"

namespace autoplay::testing {
namespace {

using game::LevelType;

engine::Routine PlaysNothing(Player*, LevelReport*) { co_return; }

class DailyStopTest : public RealGame {};

TEST_F(DailyStopTest, APlayerGetsPastADueRewardByTouchAlone) {
  struct Row {
    const char* name;
    engine::services::AdsMode ads;
    size_t taps;                     // the claims, the closing button, Play and the kind
    int index, videoClaimed, coins;  // the store afterwards
  };
  const Row rows[] = {
      {"a video is ready", engine::services::AdsMode::Instant, 5, 4, 1,
       // The third reward is an item, the fourth 200 coins.
       200},
      {"no video", engine::services::AdsMode::None, 4, 3, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RunOptions options;
    options.road.kind = LevelType::Popsicle;
    options.road.endTimeout = 1;
    options.strategies = {{LevelType::Popsicle, PlaysNothing}};
    Start(options, dir / r.name, [&] {
      engine::Prefs::SetInt("NlevelCount", 3);
      engine::Prefs::SetInt("LevelDataSet", 1);
      engine::Prefs::SetInt("PopsicleUnlocked", 1);
      // Two rewards claimed before, the timer never started: the third is due.
      engine::Prefs::SetInt("DailyItemIndex", 2);
      engine::services::Configure({r.ads, true});
    });
    ASSERT_TRUE(PlayToTheEnd(20000));
    // The level started and the stand-in strategy left it unserved.
    EXPECT_EQ(run->failure(),
              "autoplay failed at level 1 of 1 (day 1, count 3, popsicle): waited 1.0 s for the level to be recorded "
              "(the end screen)");
    size_t taps = 0;
    for (const engine::ScriptedPointer& e : run->recorder().events())
      taps += e.event.action == engine::PointerAction::Down;
    EXPECT_EQ(taps, r.taps);
    EXPECT_EQ(engine::Prefs::GetInt("DailyItemIndex"), r.index);
    EXPECT_EQ(engine::Prefs::GetInt("DailyItemUnlocked"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("DailyRVWatched"), r.videoClaimed);
    EXPECT_EQ(engine::Prefs::GetInt("NCashCount"), r.coins);
    Stop();
  }
}

}  // namespace
}  // namespace autoplay::testing
