// The game's window: an SDL2 window with an OpenGL 3.3 core context that steps the engine,
// draws every camera and then the interface, and turns the mouse into the engine's touch.
// It can also render a fixed number of frames and save the last one (off-screen with
// SDL_VIDEODRIVER=offscreen).
#pragma once
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct WindowOptions {
  int width = 540, height = 960;
  std::string title;           // set by the application
  int frames = -1;             // -1 runs until closed
  std::string screenshotPath;  // PNG (or JPEG by extension) of the last frame, then exit
};

// Steps the engine every frame with the real clock (a fixed 1/60 s while taking a screenshot,
// so the picture is repeatable) until the window closes, Application::Quit() is called or the
// frames are done. Returns 0, or 1 when the window cannot open or the screenshot cannot be written.
int RunWindow(Engine& engine, const WindowOptions& options);

}  // namespace engine
