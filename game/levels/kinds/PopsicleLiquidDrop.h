// A drop of syrup from the popsicle's syrup machine: the pourer family's drop, aimed at the syrup
// surface ("Popsicle Liquid") by its pourer; landing there, it raises the fill and goes back to
// the pool at once.
#pragma once
#include "game/levels/regular/LiquidDrop.h"

namespace game {

using PopsicleLiquidDrop = LiquidDrop;

}  // namespace game
