// One finger (touch 0) and the mouse buttons, as the game reads them each frame.
// Fed by the window, by a pointer script headless, or by tests; events queued between frames
// are applied when the next frame begins.
#pragma once
#include <memory>
#include <string>
#include <string_view>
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
// A script file larger than this is refused: a tap a line, it is hours of play.
inline constexpr size_t kMaxScriptBytes = 1 << 20;
// Errors beyond this many are counted, not each logged.
inline constexpr int kScriptErrorsShown = 5;
// Parses the script format (a UTF-8 byte-order mark is skipped); false on malformed input, with
// logged errors naming source and line numbers. out is left alone unless the script is sound.
bool ParseScript(const std::string& text, std::vector<ScriptedPointer>& out,
                 std::string_view source = "pointer script");
// Reads, parses and applies a script file; false (logged) when it is not a regular file, is
// larger than kMaxScriptBytes or does not parse.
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
