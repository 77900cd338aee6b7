// An on-screen joystick: pressing its area and dragging gives a direction of length at most 1
// (x right, y up), measured from the background's centre against its radius. The dynamic kind
// shows its background where the finger goes down, follows a finger that runs past the rim,
// and hides on release.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
 public:
  // The ring; a child of the joystick's area.
  Ref<RectTransform> background;
  // The knob; a child of the background.
  Ref<RectTransform> handle;
  // How far the knob travels, in background radii.
  float handleRange = 1;
  // Directions shorter than this read as zero.
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisabled() override;

 protected:
  // Lets the dynamic kind move the background; magnitude is before clamping, in radii.
  virtual void HandleInput(float magnitude, const Vec2& normalised, const Vec2& radius);
  // The screen point as an anchored position inside the joystick's own rect.
  Vec2 ScreenToAnchored(const Vec2& screen) const;
  void Reset();
  Vec2 input_{0};
};

class DynamicJoystick final : public Joystick {
 public:
  // Radii the finger may run past the rim before the background follows it.
  float moveThreshold = 1;

  void OnStart() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void HandleInput(float magnitude, const Vec2& normalised, const Vec2& radius) override;
};

}  // namespace engine
