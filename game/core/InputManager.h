// Turns the player's single touch into tap, hold and stop events raised at the end of each
// frame, keeps the finger's start and end positions in world space, and offers a swipe mode that
// raises no events and sets one of four swipe flags once the finger has travelled far enough.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/Singleton.h"

namespace game {

class InputManager : public engine::Component, public Singleton<InputManager> {
 public:
  using OnTapEvent = engine::Event<>;
  using OnHoldEvent = engine::Event<bool>;
  using OnStopEvent = engine::Event<>;

  static constexpr float kSwipeDistance = 125;  // pixels; a drag must be longer than this

  // Raised each frame the finger moves or rests (true) and once at release (false).
  OnHoldEvent OnHold;
  OnTapEvent OnTap;
  OnStopEvent OnStop;
  // A touch the stage ignores because it fell on the interface; the screens stop their hints.
  static inline engine::Event<> OnInterfaceTouch;

  // World position where the touch began or ended; in swipe mode the screen position (z 0)
  // where the drag began.
  engine::Vec3 startPos{0};
  // World position of the finger in the latest moved, resting or ended frame.
  engine::Vec3 endPos{0};
  // Screen position of the finger during a swipe-mode drag.
  engine::Vec3 touchPos{0};
  engine::Ref<engine::GameObject> joystick;  // editor reference, not read here
  // Ignore touches that land on a selected interface control.
  bool checkUI = false;
  bool isStationary = false;
  bool swipeLeft = false, swipeRight = false, swipeDown = false, swipeUp = false;
  engine::Vec2 swipeDelta{0};
  bool Dragging = false;
  bool IsSwiping = false;
  bool IsTapped = false;
  // Depth of screen-to-world conversions: the main camera's world x when set, else its world z.
  bool isRotated = false;
  // Logs every raised event and swipe flag at info level.
  bool logEvents = false;
  // Starts every new instance with logEvents on (the application sets it from its environment).
  static inline bool logEventsOfEveryInstance = false;

  bool Swipe() const { return IsSwiping; }
  void SetSwipe(bool on) { IsSwiping = on; }
  engine::Vec2 SwipeDelta() const { return swipeDelta; }

  // Clears the positions of a drag, the tap and stationary flags and the four swipe flags.
  void Reset();
  // Start and end both jump to the current touch, so a tool starting mid-touch sees no jump.
  void ResetMousePos();
  // World position of the pointer at the depth of the main camera's z.
  engine::Vec3 GetCurrentPos() const;
  // A ray of unlimited length from the main camera through the pointer, against the one physics
  // layer named layerName; false when it hits nothing, the layer is unknown or there is no
  // main camera.
  bool GetRaycast(const std::string& layerName, engine::RaycastHit& hit) const;
  void Tap();
  void Hold(bool isHeld);
  void Stop();
  // Screen pixels to world, by the isRotated depth rule.
  void SetStartPos(float x, float y);
  void SetEndPos(float x, float y);

  void OnCreated() override;
  void OnLateFrame() override;

 private:
  void SwipeEvents();
  void TouchEvent();
  bool PointerOnSelectedInterface() const;
  bool ScreenToWorld(float x, float y, engine::Vec3& out) const;
  // The last listed touch, else the mouse.
  engine::Vec2 PointerPosition() const;
  void RaiseTap(engine::Vec2 at);
  void RaiseHold(bool held, engine::Vec2 at);
  void RaiseStop(engine::Vec2 at);
  void SetSwipeFlag(bool& flag, const char* name);
};

}  // namespace game
