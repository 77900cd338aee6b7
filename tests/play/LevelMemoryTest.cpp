// A long run holds what its current level uses: once a level has started, unused assets are let
// go of with the level before it already gone, so no level carries the one before it.
#include "RealGame.h"
#include "app/autoplay/GameState.h"
#include "engine/core/AssetCaches.h"
#include "game/core/LevelManager.h"

namespace autoplay::testing {
namespace {

class LevelMemoryTest : public RealGame {};

TEST_F(LevelMemoryTest, UnusedAssetsGoEarlyInTheNextLevelWithTheLastLevelGone) {
  RunOptions options;
  options.levels = 2;  // a new player's popsicle level, then a regular one
  Start(options, dir);
  engine::Ref<engine::GameObject> first;
  long secondFrames = -1;
  bool unloadedWithTheFirstGone = false;
  const int trim = engine::AssetCaches::Add([&] {
    if (secondFrames >= 0 && secondFrames < 10 && !first) unloadedWithTheFirstGone = true;
    return 0;
  });
  for (long i = 0; i < 200000 && !run->finished(); ++i) {
    session->engine().Step();
    auto* levels = game::LevelManager::Instance();
    if (!levels) continue;
    if (autoplay::GameState::LevelsStarted() == 1 && levels->loadedLevel) first = levels->loadedLevel;
    if (autoplay::GameState::LevelsStarted() == 2) ++secondFrames;
  }
  engine::AssetCaches::Remove(trim);
  ASSERT_EQ(run->levels().size(), 2u);
  ASSERT_GE(secondFrames, 10);
  EXPECT_TRUE(unloadedWithTheFirstGone) << "within ten frames of the second level's start";
}

}  // namespace
}  // namespace autoplay::testing
