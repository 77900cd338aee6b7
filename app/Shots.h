// --shots DIR: the window, off-screen on the fixed clock, saves a picture of every stage of every
// level kind and of every screen as the run meets them, and a contact sheet per group. It only
// watches the game; what it reads never changes what the game does.
#pragma once
#include <string>

#include "engine/render/gl/WindowApp.h"

namespace app {

// Runs options.frames frames (the game as a replayed script plays it) and writes into dir:
//   GROUP-NN-WHAT.png  a frame, NN its order in the group (a level kind, "scoop", or "screens")
//   sheet-GROUP.png    the group's frames in that order, a quarter of their size, in a grid
//   small/KIND.png     half size, the kind's end screen (else its last frame), for the README
// Frames no picture needs are stepped without drawing, so a long replay stays quick.
// Returns 0, or 1 when the window cannot open or a file cannot be written.
int RunShots(const engine::WindowOptions& options, const std::string& dir, float frameTime);

}  // namespace app
