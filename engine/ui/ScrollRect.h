// A scroll view: the finger drags its content inside the viewport, horizontally, vertically or
// both; released content keeps its momentum (inertia) and springs back inside the bounds
// (elasticity). The normalized position is 0 at the content's left/bottom end, 1 at its
// right/top end.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // The visible window; this object's rect when empty.
  Ref<RectTransform> viewport;
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back, roughly
  bool inertia = true;
  // Fraction of the speed kept after one second.
  float decelerationRate = 0.135f;
  UIEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition();
  void SetNormalizedPosition(const Vec2& p);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);

  // Content units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(const Vec2& v) { velocity_ = v; }
  // Stops the momentum (a drag in progress continues).
  void StopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  struct Bounds {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
  };
  RectTransform* View() const;
  void UpdateBounds();
  Vec2 CalculateOffset(const Vec2& delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  float NormalizedOn(int axis);
  void SetNormalizedOn(float value, int axis);

  Bounds viewBounds_, contentBounds_;
  Vec2 velocity_{0};
  bool dragging_ = false;
  Vec2 pointerStartLocal_{0}, contentStart_{0}, prevPosition_{0};
  bool hasPrev_ = false;
};

}  // namespace engine
