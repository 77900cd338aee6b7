// Paints the "Level" scene's counter set (wall, floor, counter) with procedural textures.
#pragma once
#include "engine/core/Core.h"

namespace content::scenes {

// Dresses the set built as "LevelScene/Restaurant"; looks only, nothing moves.
void DressSet(engine::GameObject* restaurant);

}  // namespace content::scenes
