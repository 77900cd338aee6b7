// The openings are built standing on the counter top; a regular level stands them on its board
// in the counter's well. This fits what each holds in world space to the board's height.
#pragma once
#include "engine/core/Core.h"

namespace content::openings {

void FitToBoard(engine::GameObject* opening, float boardY);

}  // namespace content::openings
