// core/ asks the areas built on it through slots their own files fill: in a program with the whole
// game, none may be left empty, or the flow would skip that step without a word.
#include <gtest/gtest.h>

#include <utility>

#include "game/core/CoreLinks.h"

namespace game {
namespace {

// Reads the global coreLinks as it stands when the test program starts. The test assigns nothing,
// so a slot is filled only if the code that owns it is linked in and has done so. No slot is
// called, so no scene or engine has to be running.
TEST(CoreLinksTest, TheGameFillsEverySlot) {
  const CoreLinks& l = coreLinks;
  // Each row turns a slot into a bool, true when something is assigned to it. The rows are written
  // by hand: a slot added to CoreLinks is covered only once it has a row here.
  const std::pair<const char*, bool> slots[] = {
      {"catalogues.init", l.catalogues.init},
      {"catalogues.setData", l.catalogues.setData},
      {"catalogues.isNew", l.catalogues.isNew},
      {"catalogues.finishRegularLevel", l.catalogues.finishRegularLevel},
      {"tracks.levelFinished", l.tracks.levelFinished},
      {"tracks.countLevelsToUnlock", l.tracks.countLevelsToUnlock},
      {"tracks.revengeCashOfferEnds", l.tracks.revengeCashOfferEnds},
      {"tracks.vipCashOfferEnds", l.tracks.vipCashOfferEnds},
      {"tracks.unlockRevengeItem", l.tracks.unlockRevengeItem},
      {"tracks.vipLevelEnded", l.tracks.vipLevelEnded},
      {"tracks.dailyRewardsLeft", l.tracks.dailyRewardsLeft},
      {"tracks.dailyTimeOver", l.tracks.dailyTimeOver},
      {"screens.showDailyRewards", l.screens.showDailyRewards},
      {"screens.openMainMenu", l.screens.openMainMenu},
      {"screens.activateRateUs", l.screens.activateRateUs},
      {"screens.showGameplayScreen", l.screens.showGameplayScreen},
      {"screens.startRegularLevel", l.screens.startRegularLevel},
      {"screens.startPopsicleLevel", l.screens.startPopsicleLevel},
      {"screens.showDay", l.screens.showDay},
      {"screens.showDayLevels", l.screens.showDayLevels},
      {"screens.resetDayLevels", l.screens.resetDayLevels},
      {"screens.completeLevel", l.screens.completeLevel},
      {"screens.fadeIn", l.screens.fadeIn},
      {"pieces.coneTypeOf", l.pieces.coneTypeOf},
      {"pieces.coneMoldTypeOf", l.pieces.coneMoldTypeOf},
      {"pieces.popsicleMoldTypeOf", l.pieces.popsicleMoldTypeOf},
      {"pieces.paperCupIn", l.pieces.paperCupIn},
      {"pieces.upgradeLevelOf", l.pieces.upgradeLevelOf},
      {"pieces.upgradeModelIn", l.pieces.upgradeModelIn},
  };
  // EXPECT lets the loop go on after a failure, so one run names every empty slot, as in
  // "screens.fadeIn is empty".
  for (const auto& [name, filled] : slots) EXPECT_TRUE(filled) << name << " is empty";
}

}  // namespace
}  // namespace game
