// A value between a minimum and a maximum set by pressing or dragging along a track; the fill
// rect grows to the value and the handle follows it.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  // Anchored to span from the start to the value.
  Ref<RectTransform> fillRect;
  // Anchored at the value; the track it moves in is its parent.
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); listeners hear changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnCreated() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const Vec2& screen);
  float value_ = 0;
};

}  // namespace engine
