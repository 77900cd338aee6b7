// The daily rewards as the boot scene's manager holds them: the shipped list with its pictures,
// the coin stacks painted here and the items' and tools' icons taken from their records.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "game/progression/DailyItem.h"

namespace content::daily {

// How many coin-stack pictures there are: the stack grows with the amount up to the last.
inline constexpr int kCoinStacks = 5;
// The picture of a coin reward ("Icons/Daily/Coins1" to "Coins5"), by the amount.
std::shared_ptr<engine::Sprite> CoinsIcon(int coins);
// Where the daily rewards' pictures come from.
game::DailyRewards::Pictures Pictures();
// The shipped rewards, checked, with their pictures.
std::vector<game::DailyItem> LoadDailyItems();

}  // namespace content::daily
