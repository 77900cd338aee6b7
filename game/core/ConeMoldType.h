// How a cone is made: Regular cones are rolled after pressing, Filled ones are not.
#pragma once

namespace game {

enum class ConeMoldType { None = 0, Regular = 1, Filled = 2 };

}  // namespace game
