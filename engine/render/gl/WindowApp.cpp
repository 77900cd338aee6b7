/*
 * Opens an SDL window with an OpenGL 3.3 core context and drives the engine's frames in it until
 * the program is asked to stop. Each turn of the loop polls events, steps the engine and draws the
 * overlay, reads the back buffer if a screenshot is due, then swaps. Polling feeds mouse events to
 * Input and resizes to Screen and the backend, so the step that follows works with the current
 * size. The drawable size kept by the window is shared by the pointer mapping, the screen read and
 * the backend.
 */
#include "engine/render/gl/WindowApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/OverlayList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/store/Files.h"

// Under the leak checker: the GL driver leaks at exit and is unloaded before the check, so its
// allocations cannot be suppressed by name. Every program that opens a window links this file;
// leaks in the engine's own code are checked by the headless tests.
extern "C" __attribute__((used)) const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace engine {

GlWindow::GlWindow() = default;
GlWindow::~GlWindow() { Close(); }

// Starts SDL video, window, context, GL functions and backend in that order, as each needs the one
// before. A failure after the window attempt goes through Close, which copes with whatever part
// was built.
bool GlWindow::Open(const WindowOptions& options) {
  Close();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      // Without a display, a bounded run (a screenshot) can still render off-screen.
      bool bounded = !options.screenshotPath.empty() && !std::getenv("SDL_VIDEODRIVER");
      // An explicit SDL_VIDEODRIVER is respected: its failure is reported instead of being
      // replaced by the off-screen driver.
      if (!bounded) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
      }
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start the video system, even off-screen: ") + SDL_GetError());
        return false;
      }
    }
    // Set only when this object started the video system, so that Close leaves alone one the host
    // program had already started.
    ownsSdl_ = true;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1),
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window_) {
    Log::Error(std::string("cannot open the window: ") + SDL_GetError());
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    Close();
    return false;
  }
  if (!gl::Load([](const char* name) { return SDL_GL_GetProcAddress(name); })) {
    Close();
    return false;
  }
  backend_ = std::make_unique<GlBackend>();
  if (!backend_->ok()) {
    Close();
    return false;
  }
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
  UpdateSize();
  // Installed last, so the render system never holds a backend that failed to build.
  RenderSystem::Get().SetBackend(backend_.get());
  return true;
}

void GlWindow::DropFences() {
  for (void*& f : fences_) {
    // A sync object belongs to its context; without one there is nothing to delete and the pointer
    // is just cleared.
    if (f && context_) gl::DeleteSync(static_cast<GLsync>(f));
    f = nullptr;
  }
}

// Tears down in reverse order: the fences and the backend's GL objects need the context, and the
// context needs its window. Each handle is tested and then cleared, so calling it twice, or after
// a partial Open, works.
void GlWindow::Close() {
  DropFences();
  // Uninstalls the backend only if it is still this window's, before it is destroyed, so no
  // dangling pointer stays behind.
  if (RenderSystem* s = RenderSystem::Current())
    if (s->backend() == backend_.get()) s->SetBackend(nullptr);
  backend_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsSdl_ = false;
}

// Needs both the window and the backend. Sizes are in drawable pixels, which can exceed window
// units on high-density displays, and are kept at 1 or more.
void GlWindow::UpdateSize() {
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  width_ = std::max(width_, 1);
  height_ = std::max(height_, 1);
  Screen::SetSize(width_, height_);
  backend_->SetScreenSize(width_, height_);
}

bool GlWindow::PollEvents() {
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  // Window coordinates (origin top-left) to drawable pixels with the origin bottom-left.
  auto toPixels = [&](int x, int y) {
    float sx = static_cast<float>(width_) / std::max(winW, 1), sy = static_cast<float>(height_) / std::max(winH, 1);
    // With an 800x600 window and a 1600x1200 drawable, the top-left corner (0, 0) becomes (0,
    // 1199) and (799, 599) becomes (1598, 1).
    return Vec2(x * sx, static_cast<float>(height_ - 1) - y * sy);
  };
  // Left is 0, right is 1, and every other button, side buttons included, counts as 2.
  auto button = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : 2; };
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        Input::Feed({PointerAction::Down, toPixels(e.button.x, e.button.y), button(e.button.button)});
        break;
      case SDL_MOUSEBUTTONUP:
        Input::Feed({PointerAction::Up, toPixels(e.button.x, e.button.y), button(e.button.button)});
        break;
      case SDL_MOUSEMOTION: Input::Feed({PointerAction::Move, toPixels(e.motion.x, e.motion.y), 0}); break;
      case SDL_MOUSEWHEEL: Input::FeedScroll(Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y))); break;
      default: break;
    }
  }
  return open;
}

void GlWindow::Frame(float fixedFrameTime) {
  backend_->ClearScreen(Colors::Black);
  if (fixedFrameTime > 0)
    Engine::Get().Step(fixedFrameTime);
  else
    Engine::Get().Step();
  // The interface goes over every camera, after all systems have had their say this frame.
  if (backend_) backend_->DrawOverlay(CurrentOverlay());
}

bool GlWindow::ReadScreen(Texture2D& out) {
  if (!backend_) return false;
  out.Resize(width_, height_);
  bool ok = backend_->ReadPixels(nullptr, {0, 0, static_cast<float>(width_), static_cast<float>(height_)}, out, 0, 0);
  out.Apply();
  return ok;
}

void GlWindow::Present() {
  if (!window_) return;
  if (GLsync oldest = static_cast<GLsync>(fences_[0])) {
    // A driver that never signals must not hang the game: give up after a second, say so once.
    constexpr GLuint64 kSecond = 1'000'000'000;
    // The flush bit submits the fence itself; otherwise the wait could be for a command still
    // sitting in the queue.
    GLenum r = gl::ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    if ((r == GL_TIMEOUT_EXPIRED || r == GL_WAIT_FAILED) && !fenceWarned_) {
      Log::Warning("the GPU did not finish a frame within a second; not waiting for it");
      fenceWarned_ = true;
    }
    gl::DeleteSync(oldest);
  }
  // Presenting frame C with fences A and B held waits for A, then keeps B and C.
  fences_[0] = fences_[1];
  fences_[1] = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  SDL_GL_SwapWindow(window_);
}

namespace {

bool WriteScreenshot(GlWindow& window, const std::string& path) {
  Texture2D shot(window.width(), window.height());
  if (!window.ReadScreen(shot)) {
    Log::Error("cannot read the screen for " + path);
    return false;
  }
  std::string lower = path;
  // Taking unsigned char keeps non-ASCII bytes from reaching tolower as negative values, which is
  // undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto endsWith = [&](const char* suffix) {
    std::string s(suffix);
    return lower.size() >= s.size() && lower.compare(lower.size() - s.size(), s.size(), s) == 0;
  };
  bool jpeg = endsWith(".jpg") || endsWith(".jpeg");
  // Any ending other than .jpg or .jpeg, in either case, gives a PNG.
  auto bytes = jpeg ? EncodeJpeg(shot, 90) : EncodePng(shot);
  if (bytes.empty()) return false;
  if (!WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return false;
  Log::Info("screenshot written to " + path);
  return true;
}

}  // namespace

// Returns 0 after a normal run, and 1 if the window did not open or the screenshot was not
// written.
int RunWindow(Engine& engine, const WindowOptions& options) {
  (void)engine;  // the running engine; GlWindow reaches it through Engine::Get()
  GlWindow window;
  if (!window.Open(options)) return 1;
  const bool capture = !options.screenshotPath.empty();
  // A fixed clock keeps a captured frame the same from run to run.
  const float fixed = capture ? 1.0f / 60.0f : 0.0f;
  bool vsync = !capture && Application::vSyncCount() > 0 && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) SDL_GL_SetSwapInterval(0);
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  int frame = 0;
  int status = 0;
  while (true) {
    bool open = window.PollEvents();
    // A negative frame count means no limit. The test looks one frame ahead, so 1 stops after the
    // first frame, and 0 also draws one.
    bool last = !open || Application::quitRequested() || (options.frames >= 0 && frame + 1 >= options.frames);
    // A run asked to close still draws the frame it captures.
    if (!open && !capture) break;
    window.Frame(fixed);
    ++frame;
    // Asked again because the step just run may have requested the quit.
    last = last || Application::quitRequested();
    // Must come before Present, as the back buffer's content is undefined after a swap.
    if (last && capture && !WriteScreenshot(window, options.screenshotPath)) status = 1;
    window.Present();
    if (last) break;
    // Without vsync, hold to the target frame rate (60 when none is set) unless capturing.
    if (!vsync && !capture) {
      int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
      // Advances from the previous deadline, not from now, so an overlong sleep is made up in the
      // next frame; 60 fps gives steps of 16666 microseconds. A late frame resets the deadline,
      // which avoids a burst of rushed frames.
      next += std::chrono::microseconds(1000000 / fps);
      auto now = Clock::now();
      if (next > now)
        std::this_thread::sleep_for(next - now);
      else
        next = now;
    }
  }
  return status;
}

}  // namespace engine
