// The break between two stages of the cone and waffle levels: an interstitial with time standing
// still, whose continuation sets time going again and starts what comes next.
#pragma once
#include <functional>

#include "engine/core/Core.h"

namespace game::stations {

void Interstitial(const engine::Object* owner, const char* placement, std::function<void()> then);

}  // namespace game::stations
