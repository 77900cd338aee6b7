/*
 * Turns queued pointer events, fed live or taken from a timed script, into button, touch and
 * scroll state that holds still for a frame. Feed, FeedScroll and SetScript only store input;
 * BeginFrame consumes it once per frame, and the query functions read the result. Script text is
 * checked in full by ParseScript before it replaces the script in use.
 */
#include "engine/input/Input.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

struct InputSystem::State {
  std::vector<PointerEvent> queue;
  Vec2 scrollQueued{0};
  std::vector<ScriptedPointer> script;
  // Index of the first script action not yet queued.
  size_t scriptNext = 0;
  // Per frame.
  bool down[3] = {}, held[3] = {}, up[3] = {};
  Vec2 position{0}, lastPosition{0}, scroll{0};
  bool touching = false;
  Touch touch;
};

namespace {
using State = InputSystem::State;
// Queries read the running engine's input; with none, nothing is pressed.
const State& Q() {
  static const State none;
  Engine* e = Engine::TryGet();
  InputSystem* sys = e ? e->TryGetSystem<InputSystem>() : nullptr;
  return sys ? sys->state() : none;
}
State& W() { return Engine::Get().GetSystem<InputSystem>().state(); }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

InputSystem::InputSystem() : state_(std::make_unique<State>()) {}
InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
  State& s = *state_;
  // Script actions whose time has come join the queue first.
  double now = Time::unscaledTime();
  // The loop stops at the first action still to come, so the script must be in time order. The
  // small margin lets an action fire despite rounding in the clock.
  while (s.scriptNext < s.script.size() && s.script[s.scriptNext].time <= now + 1e-9)
    s.queue.push_back(s.script[s.scriptNext++].event);

  // Down and up last one frame; held carries over until a release or cancel.
  for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
  s.lastPosition = s.position;
  bool began = false, ended = false, canceled = false;
  // At most one change of the finger per frame, so a tap shows a began and an ended frame.
  size_t used = 0;
  for (; used < s.queue.size(); ++used) {
    const PointerEvent& e = s.queue[used];
    bool fingerChange = e.button == 0 && e.action != PointerAction::Move;
    // With down, move and up queued together, this frame takes the down and the move and stops at
    // the up, which the next frame takes. Everything behind the stop waits as well, which keeps
    // the order.
    if (fingerChange && (began || ended || canceled)) break;
    // The position is taken even when the button number is out of range, so such an event moves
    // the pointer without pressing anything.
    s.position = e.position;
    if (!ValidButton(e.button)) continue;
    switch (e.action) {
      case PointerAction::Down:
        s.down[e.button] = true;
        s.held[e.button] = true;
        if (e.button == 0) began = true;
        break;
      case PointerAction::Up:
        s.up[e.button] = true;
        s.held[e.button] = false;
        if (e.button == 0) ended = true;
        break;
      case PointerAction::Cancel:
        s.up[e.button] = true;
        s.held[e.button] = false;
        if (e.button == 0) canceled = true;
        break;
      case PointerAction::Move: break;
    }
  }
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<long>(used));
  s.scroll = s.scrollQueued;
  s.scrollQueued = Vec2(0);

  // The finger: one touch while the left button is down, and in the frame it lifts.
  Touch& t = s.touch;
  Vec2 delta = s.position - s.lastPosition;
  if (began) {
    t.phase = TouchPhase::Began;
    // The pointer may have jumped here from where the last touch ended; a zero delta keeps that
    // from looking like a drag.
    t.deltaPosition = Vec2(0);
    s.touching = true;
  } else if (s.touching && (ended || canceled)) {
    // The touch stays visible in this frame so the game can see it end. An up without an earlier
    // down has no touch to end.
    t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    t.deltaPosition = delta;
  } else if (s.touching && s.held[0]) {
    t.phase = glm::length(delta) > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
    t.deltaPosition = delta;
  } else {
    // Reached in the frame after the lift, when the button is no longer held.
    s.touching = false;
  }
  t.position = s.position;
  t.fingerId = 0;
}

namespace Input {
int touchCount() { return Q().touching ? 1 : 0; }
Touch GetTouch(int index) { return index == 0 && Q().touching ? Q().touch : Touch{}; }
bool GetMouseButtonDown(int b) { return ValidButton(b) && Q().down[b]; }
bool GetMouseButton(int b) { return ValidButton(b) && Q().held[b]; }
bool GetMouseButtonUp(int b) { return ValidButton(b) && Q().up[b]; }
Vec3 mousePosition() { return Vec3(Q().position, 0); }
Vec2 mouseScrollDelta() { return Q().scroll; }
bool pointerHeld() { return Q().held[0]; }

void Feed(const PointerEvent& e) { W().queue.push_back(e); }
// Deltas add up until the next BeginFrame, which hands them over as one sum.
void FeedScroll(const Vec2& delta) { W().scrollQueued += delta; }

// Starts from the first action. Times are compared with the engine's unscaled clock, not counted
// from this call, so actions already due are queued at the next BeginFrame.
void SetScript(std::vector<ScriptedPointer> script) {
  State& s = W();
  s.script = std::move(script);
  s.scriptNext = 0;
}

// Each line holds a time, an action and, except for wait, X and Y, as in "0.5 down 270 480"; #
// starts a comment. Parsing goes on after an error so that one run reports several.
bool ParseScript(const std::string& text, std::vector<ScriptedPointer>& out, std::string_view source) {
  // Editors on some systems open a UTF-8 file with a byte-order mark.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
  std::string line;
  int lineNo = 0;
  int errors = 0;
  auto error = [&](const std::string& what) {
    if (++errors <= kScriptErrorsShown)
      Log::Error(std::string(source) + " line " + std::to_string(lineNo) + ": " + what);
  };
  double last = 0;
  std::vector<ScriptedPointer> parsed;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    std::string action;
    double time;
    if (!(ls >> time)) {
      // Blank and comment-only lines pass silently; \r counts as blank for files with Windows line
      // ends.
      if (line.find_first_not_of(" \t\r") != std::string::npos) error("expected a time");
      continue;
    }
    if (!(ls >> action)) {
      error("expected an action");
      continue;
    }
    if (time < 0)
      error("the time is negative");
    else if (time < last)
      error("time goes backwards");
    // Keeps the highest time so far: after 1, 3, 2 a time of 2.5 is still reported as going
    // backwards.
    last = std::max(last, time);
    // A wait adds no event, but its time still counts for the order check.
    if (action == "wait") continue;
    PointerAction a;
    if (action == "down")
      a = PointerAction::Down;
    else if (action == "move")
      a = PointerAction::Move;
    else if (action == "up")
      a = PointerAction::Up;
    else {
      error("unknown action '" + action + "'");
      continue;
    }
    float x, y;
    std::string extra;
    if (!(ls >> x >> y) || (ls >> extra)) {
      error("expected X and Y");
      continue;
    }
    parsed.push_back({time, {a, {x, y}, 0}});
  }
  if (errors > kScriptErrorsShown)
    Log::Error(std::string(source) + ": " + std::to_string(errors - kScriptErrorsShown) + " more errors not shown (" +
               std::to_string(errors) + " in all)");
  // On failure out is left untouched, so no part of a faulty script gets through.
  if (errors == 0) out = std::move(parsed);
  return errors == 0;
}

bool LoadScriptFile(const std::string& path) {
  const std::string name = "pointer script '" + path + "'";
  // Only a regular file: a folder reads as nothing, and a device or a pipe may never end.
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  // Tested before ec, so a missing file gets its own message even if ec is set too.
  if (status.type() == fs::file_type::not_found) {
    Log::Error(name + " cannot be read: no such file");
    return false;
  }
  if (ec) {
    Log::Error(name + " cannot be read: " + ec.message());
    return false;
  }
  if (!fs::is_regular_file(status)) {
    Log::Error(name + " is not a regular file (" + (fs::is_directory(status) ? "a folder" : "a device or a pipe") +
               ")");
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    Log::Error(name + " cannot be read");
    return false;
  }
  // Read one byte past the limit, so a file that grew since it was looked at is caught too.
  std::string text(kMaxScriptBytes + 1, '\0');
  // A file shorter than the buffer ends the read early, which is expected; gcount gives the true
  // length.
  f.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(f.gcount()));
  if (text.size() > kMaxScriptBytes) {
    Log::Error(name + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    return false;
  }
  std::vector<ScriptedPointer> script;
  if (!ParseScript(text, script, name)) return false;
  SetScript(std::move(script));
  return true;
}
}  // namespace Input

}  // namespace engine
