/*
 * Polls the first touch once per late frame and turns it either into swipe flags or into tap, hold
 * and stop events. IsSwiping picks the half that works: SwipeEvents returns at once when it is
 * off, TouchEvent when it is on. Both halves write startPos, in screen pixels while swiping and in
 * world units otherwise, so a position left by one mode means nothing in the other. Touches and
 * the public Tap, Hold and Stop meet in the Raise methods, which log if asked and then invoke the
 * listeners.
 */
#include "game/core/InputManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace game {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;
using engine::Input::GetTouch;
using engine::Input::touchCount;

namespace {
std::string Pixels(Vec2 at) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", at.x, at.y);
  return buf;
}
}  // namespace

void InputManager::OnCreated() {
  AssignInstance(this);
  // The engine reports a single touch: multi-touch is off by construction.
  if (logEventsOfEveryInstance) logEvents = true;
}

void InputManager::OnLateFrame() {
  SwipeEvents();
  TouchEvent();
}

// endPos, touchPos and IsSwiping keep their values. If the finger is still down in swipe mode, its
// next moved or resting frame opens a new drag from where it is then.
void InputManager::Reset() {
  startPos = Vec3(0);
  swipeDelta = Vec2(0);
  IsTapped = false;
  Dragging = false;
  isStationary = false;
  swipeLeft = swipeRight = swipeDown = swipeUp = false;
}

void InputManager::SwipeEvents() {
  if (!IsSwiping) return;
  bool lifted = false;
  bool canceled = false;
  if (touchCount() > 0) {
    engine::Touch t = GetTouch(0);
    switch (t.phase) {
      case TouchPhase::Began:
        // The flags of the last swipe stay up until a new touch begins, so a controller that
        // polls them in a later physics step still sees them.
        swipeLeft = swipeRight = swipeDown = swipeUp = false;
        Dragging = true;
        startPos = Vec3(t.position, 0);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // Reached without a drag when swipe mode was switched on, or Reset called, in the middle
        // of a touch. Starting here makes the distance count from zero instead of from an old
        // startPos.
        if (!Dragging) {
          Dragging = true;
          startPos = Vec3(t.position, 0);
        }
        break;
      case TouchPhase::Ended: lifted = true; break;
      case TouchPhase::Canceled: canceled = true; break;
    }
  }
  // The drag is dropped before the distance is measured, so a cancelled touch raises no flag in
  // its last frame.
  if (canceled) Dragging = false;

  // Measured afresh each frame, so it reads zero whenever no drag is on or no pointer is down.
  swipeDelta = Vec2(0);
  if (Dragging) {
    Vec2 at;
    bool have = true;
    if (touchCount() > 0)
      at = GetTouch(0).position;
    else if (engine::Input::GetMouseButton(0))
      at = Vec2(engine::Input::mousePosition());
    else
      have = false;
    if (have) {
      touchPos = Vec3(at, 0);
      swipeDelta = at - Vec2(startPos);
    }
  }

  // The release frame's position counts: a swipe finished as the finger lifts is not lost.
  if (std::sqrt(swipeDelta.x * swipeDelta.x + swipeDelta.y * swipeDelta.y) > kSwipeDistance) {
    // The longer axis wins and a tie counts as vertical. A drag from (100, 300) to (240, 260)
    // gives (140, -40), about 146 pixels long, and sets swipeRight; (100, 100) is about 141 long
    // and sets swipeUp.
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
      SetSwipeFlag(swipeDelta.x < 0 ? swipeLeft : swipeRight, swipeDelta.x < 0 ? "left" : "right");
    } else if (swipeDelta.y < 0) {
      SetSwipeFlag(swipeDown, "down");
      swipeUp = false;
    } else if (swipeDelta.y > 0) {
      SetSwipeFlag(swipeUp, "up");
      swipeDown = false;
    }
  }

  if (lifted) {
    // Only the drag ends here; the flags wait for the stage's Reset or the next touch.
    Dragging = false;
    // SwipeDelta() therefore reads zero after the lift although the flag is still up.
    swipeDelta = Vec2(0);
  }
}

void InputManager::TouchEvent() {
  if (IsSwiping || touchCount() == 0) return;
  engine::Touch t = GetTouch(0);
  bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  // A lift is never ignored, wherever it happens: a held tool must always hear it.
  if (!ended && checkUI && PointerOnSelectedInterface()) {
    // Raised again in every frame the touch stays there, and no hold is raised meanwhile.
    OnInterfaceTouch.Invoke();
    return;
  }
  switch (t.phase) {
    case TouchPhase::Began:
      // Listeners run before startPos is updated below, so during OnTap it still holds its earlier
      // value. IsTapped rises only when somebody listens.
      if (!OnTap.empty()) {
        IsTapped = true;
        RaiseTap(t.position);
      } else if (logEvents) {
        engine::Log::Info("InputManager: touch began at " + Pixels(t.position) + "; OnTap has no listener");
      }
      SetStartPos(t.position.x, t.position.y);
      break;
    case TouchPhase::Moved:
      SetEndPos(t.position.x, t.position.y);
      // Set before the hold is raised, because RaiseHold reads it for its log line.
      isStationary = false;
      RaiseHold(true, t.position);
      break;
    case TouchPhase::Stationary: {
      isStationary = true;
      Vec3 pointer = engine::Input::mousePosition();
      SetEndPos(pointer.x, pointer.y);
      RaiseHold(true, t.position);
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // A cancelled touch ends like a lift, or a tool would stay held for good.
      SetStartPos(t.position.x, t.position.y);
      // Both positions now lie at the release point, so listeners of OnStop and OnHold(false),
      // raised in that order, measure no movement between them.
      SetEndPos(t.position.x, t.position.y);
      isStationary = true;
      RaiseStop(t.position);
      RaiseHold(false, t.position);
      break;
  }
}

bool InputManager::PointerOnSelectedInterface() const {
  engine::EventSystem* es = engine::EventSystem::current();
  // The selection first: it is a field, the pointer test walks the whole interface.
  return es && es->currentSelectedGameObject() && es->IsPointerOverGameObject();
}

// Without a main camera out is left untouched. SetStartPos and SetEndPos ignore the result, so
// their positions then simply keep the previous value.
bool InputManager::ScreenToWorld(float x, float y, Vec3& out) const {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  Vec3 camPos = cam->transform()->position();
  out = cam->ScreenToWorldPoint(Vec3(x, y, isRotated ? camPos.x : camPos.z));
  return true;
}

void InputManager::SetStartPos(float x, float y) { ScreenToWorld(x, y, startPos); }
void InputManager::SetEndPos(float x, float y) { ScreenToWorld(x, y, endPos); }

// With several touches the last one listed wins; with none, both positions stay as they are.
void InputManager::ResetMousePos() {
  for (int i = 0; i < touchCount(); ++i) {
    Vec2 p = GetTouch(i).position;
    SetStartPos(p.x, p.y);
    SetEndPos(p.x, p.y);
  }
}

Vec2 InputManager::PointerPosition() const {
  return touchCount() > 0 ? GetTouch(touchCount() - 1).position : Vec2(engine::Input::mousePosition());
}

bool InputManager::GetRaycast(const std::string& layerName, engine::RaycastHit& hit) const {
  engine::Camera* cam = engine::Camera::main();
  // GetMask logs an unknown name and gives 0, which hits nothing.
  int mask = engine::LayerMask::GetMask(layerName);
  // This early return leaves hit unwritten, so callers must read it only after true.
  if (!cam || mask == 0) return false;
  engine::Ray ray = cam->ScreenPointToRay(Vec3(PointerPosition(), 0));
  return engine::Physics::Raycast(ray, hit, engine::Physics::Infinity, mask);
}

// Ignores isRotated. Without a main camera the result is the pointer in screen pixels with z 0,
// not a world position.
Vec3 InputManager::GetCurrentPos() const {
  Vec2 p = PointerPosition();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return Vec3(p, 0);
  return cam->ScreenToWorldPoint(Vec3(p, cam->transform()->position().z));
}

// Raises a tap from code, past the checkUI and IsSwiping tests that a real touch goes through.
void InputManager::Tap() {
  if (OnTap.empty()) return;
  IsTapped = true;
  RaiseTap(Vec2(engine::Input::mousePosition()));
}

void InputManager::Hold(bool isHeld) {
  if (!OnHold.empty()) RaiseHold(isHeld, Vec2(engine::Input::mousePosition()));
}

void InputManager::Stop() {
  if (!OnStop.empty()) RaiseStop(Vec2(engine::Input::mousePosition()));
}

// The events carry no position; at serves the log alone.
void InputManager::RaiseTap(Vec2 at) {
  if (logEvents) engine::Log::Info("InputManager: OnTap at " + Pixels(at));
  OnTap.Invoke();
}

void InputManager::RaiseHold(bool held, Vec2 at) {
  if (logEvents)
    engine::Log::Info(std::string("InputManager: OnHold(") + (held ? "true" : "false") + ") at " + Pixels(at) +
                      (held && isStationary ? " resting" : ""));
  OnHold.Invoke(held);
}

void InputManager::RaiseStop(Vec2 at) {
  if (logEvents) engine::Log::Info("InputManager: OnStop at " + Pixels(at));
  OnStop.Invoke();
}

void InputManager::SetSwipeFlag(bool& flag, const char* name) {
  // Logs only as the flag rises, or a long drag would write a line every frame.
  if (!flag && logEvents)
    engine::Log::Info(std::string("InputManager: swipe ") + name + " after " + Pixels(swipeDelta) + " pixels");
  flag = true;
}

}  // namespace game
