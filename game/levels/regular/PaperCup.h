// The regular level's serving cup, which the customer is handed.
// Stand-in of the regular level's cup: serving and the spatula rig only find it, so it holds
// nothing yet; the regular level fills it in.
#pragma once
#include "engine/core/Core.h"

namespace game {

class PaperCup : public engine::Component {};

}  // namespace game
