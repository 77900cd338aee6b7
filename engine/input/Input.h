// One finger (touch 0) and the mouse buttons, as the game reads them each frame.
// Fed by the window, by a pointer script headless, or by tests; events queued between frames
// are applied when the next frame begins.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0};       // pixels, origin bottom-left
  Vec2 deltaPosition{0};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
  PointerAction action;
  Vec2 position;
  int button = 0;  // 0 left (the finger), 1 right
};

// A timed pointer action of a script: applied on the first frame whose time reaches `time`.
struct ScriptedPointer {
  double time;
  PointerEvent event;
};

namespace Input {
int touchCount();
// Touch 0 is the finger; out-of-range indices give a default touch.
Touch GetTouch(int index);
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vec3 mousePosition();  // z is 0
Vec2 mouseScrollDelta();
// Whether the left button or the finger is down this frame.
bool pointerHeld();

// Feeding.
void Feed(const PointerEvent& e);
void FeedScroll(const Vec2& delta);
// Replaces the script; applied against unscaled time since start.
void SetScript(std::vector<ScriptedPointer> script);
// Parses the script format; false (with logged errors naming line numbers) on malformed input.
bool ParseScript(const std::string& text, std::vector<ScriptedPointer>& out);
bool LoadScriptFile(const std::string& path);
}  // namespace Input

// The engine system that applies queued input at the start of each frame.
class InputSystem : public System {
 public:
  InputSystem();
  ~InputSystem() override;
  void BeginFrame() override;
  struct State;
  State& state() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

}  // namespace engine
