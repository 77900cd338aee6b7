// What the built-in player reads of the game, to know when a level starts and ends and where it
// stands; nothing here changes the game. Read with no game running, everything is 0 or none.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Core.h"
#include "game/core/LevelTypes.h"

namespace autoplay::GameState {

// A screen is there and shown.
bool Open(const engine::Ref<engine::GameObject>& screen);
// Levels the progression began in this run; the kind of the latest.
int LevelsStarted();
game::LevelType LevelKind();
bool VipLevel();
bool RevengeLevel();
bool ScoopLevel();
// The name of the item record a revenge level's customer wants; empty outside one.
std::string RevengeGoal();
// As the day indicator shows it, from 1.
int Day();
// Completed levels ("NlevelCount").
int LevelCount();
// Grows by one whenever a level is recorded, VIP levels included.
int LevelsRecorded();
int Coins();
// Of the latest level, as its end screen counted them: 3 when its customer is satisfied, else 2.
int Stars();
bool KindUnlocked(game::LevelType kind);
// A rewarded video can be shown now.
bool VideoReady();
// Which customer is at the counter (an instance id, 0 for none): it changes when the served
// customer has walked away and the next one comes.
std::uint64_t CustomerAtCounter();
// The price the upgrade screen's buy button shows; -1 when it shows none.
int UpgradePrice();
// The active scene's name ("Level", "Shop"), empty before the first.
std::string SceneName();

}  // namespace autoplay::GameState
