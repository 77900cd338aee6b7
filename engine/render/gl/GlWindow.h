// The SDL2 window and GL context behind RunWindow, for programs that drive frames themselves
// (tests, benchmarks). Opening it installs the OpenGL backend in the engine's render system.
#pragma once
#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/gl/WindowApp.h"

struct SDL_Window;

namespace engine {

class GlBackend;

class GlWindow {
 public:
  GlWindow();
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Needs a running engine; false (logged) when SDL or OpenGL 3.3 is not available.
  bool Open(const WindowOptions& options);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Handles pending window events: mouse to Input, resizes to Screen. False once asked to close.
  bool PollEvents();
  // Clears the screen, steps the engine (it draws every camera) and draws the overlay.
  void Frame(float fixedFrameTime = 0);  // 0: the engine's own clock
  // The picture of the frame just drawn (call before Present), bottom row first.
  bool ReadScreen(Texture2D& out);
  // Shows the frame. At most two frames are in flight: first waits until the one before the
  // last has been drawn (drivers that never block on a swap would otherwise queue without end).
  void Present();

  int width() const { return width_; }
  int height() const { return height_; }
  GlBackend* backend() const { return backend_.get(); }

 private:
  void UpdateSize();
  void DropFences();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GlBackend> backend_;
  int width_ = 0, height_ = 0;
  bool ownsSdl_ = false;
  // One fence per frame in flight (GLsync), oldest first.
  void* fences_[2] = {nullptr, nullptr};
  bool fenceWarned_ = false;
};

}  // namespace engine
