// Whether the regular level's first-time hints (the bottle's tilt, the jelly lid's wiggle) show:
// on the player's first regular level, whatever level kinds came before it (the very first level
// of a new game is always another kind, so the overall level count would never show them).
#pragma once
#include "game/core/LevelManager.h"

namespace game {

inline bool ShowsFirstLevelHints() { return LevelManager::REGULARLEVELCOUNT.Get() == 0; }

}  // namespace game
