// Routes the finger to the interface: press, release, click, drag begin, drag and drag end go
// to the topmost element under the pointer (or the nearest ancestor that handles them), a press
// selects the control it lands on, and game code can ask whether the pointer is over the UI.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class UISystem;

struct PointerEventData {
  Vec2 position{0};       // screen pixels, origin bottom-left
  Vec2 delta{0};          // since the last frame
  Vec2 pressPosition{0};  // where the press began
  int button = 0;
  bool dragging = false;
  // A release over the pressed element clicks it; a drag that begins cancels that.
  bool eligibleForClick = false;
  // Handlers of the potential drag may clear this to start dragging on the first move.
  bool useDragThreshold = true;
  GameObject* pointerCurrentRaycast = nullptr;  // topmost element under the pointer
  GameObject* pointerPress = nullptr;           // the object that took the press
  GameObject* pointerDrag = nullptr;            // the object that takes drags
};

// Components implement these to receive pointer events.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem {
 public:
  // The running engine's event system; null without an engine.
  static EventSystem* current();

  // Whether the pointer is over an element that catches it (the finger id is ignored: there is
  // one pointer).
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;
  // The topmost element under a screen point, or null.
  GameObject* RaycastAt(const Vec2& screen) const;

  // The control the last press landed on (null after a press elsewhere).
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  // Pixels the pointer must move before a press turns into a drag.
  float pixelDragThreshold = 10;

  // The pressed object, while the pointer is down.
  GameObject* pressedObject() const { return press_.get(); }
  // The topmost element under the pointer as of this frame's processing, while it is down.
  GameObject* hoveredObject() const { return hovered_.get(); }

  // Called by the interface system once per frame, after input is read.
  void Process();

 private:
  friend class UISystem;
  explicit EventSystem(UISystem& ui) : ui_(ui) {}
  void Press(const Vec2& pos);
  void Move(const Vec2& pos);
  void Release(const Vec2& pos);

  UISystem& ui_;
  bool down_ = false;
  PointerEventData data_;
  Ref<GameObject> press_, drag_, hovered_, selected_;
  Vec2 last_{0};
};

}  // namespace engine
