// Where the spatula rig's parts stand, in the rig's own space (the rig stands at the work spot
// while it piles, spreads and scrapes). The rig's clips and the scenes that use the rig share
// these, so a clip starts where the code leaves a spatula.
#pragma once
#include "engine/core/Math.h"

namespace content::tools::rig {

// Spatulas at rest: left (spatula 0) on the screen's left of the regular shots (-z), right (+z).
inline constexpr engine::Vec3 kLeftRest{0, 0.55f, -0.5f};
inline constexpr engine::Vec3 kRightRest{0, 0.55f, 0.5f};
// Lowest point of a hammer blow: the spatula's box then reaches the board, so the thinnest piece
// lying flat on it (a chip, 0.03 thick) is struck.
inline constexpr float kSmashLow = 0.04f;
// The right spatula's first piling pose (high, out on the near side of the heap).
inline constexpr float kPileStartAngle = 30;  // degrees round the heap from +x toward +z
inline constexpr float kPileReach = 1.2f;
// Scraping passes: both spatulas start behind the sheet and run along +z to the cup's side.
inline constexpr int kPasses = 3;
inline constexpr float kScrapeHeight = 0.45f;
inline constexpr float kScrapeStartZ = -1.7f;
inline constexpr float kScrapeEndZ = 1.0f;
inline constexpr float LeadLaneX(int pass) { return 1.25f - 1.0f * pass; }
inline constexpr float SecondLaneX(int pass) { return 0.75f - 1.0f * pass; }

}  // namespace content::tools::rig
