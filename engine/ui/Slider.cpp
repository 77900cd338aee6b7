#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// Min and max may be given either way round; NaN reads as the minimum.
float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  return minValue == maxValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n))); }

// Fill and handle follow the value through their anchors, so they scale with the track.
void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectTransform* f = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    if (reverse)
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    f->SetAnchors(lo, hi);
  }
  if (RectTransform* h = handleRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    lo[axis] = hi[axis] = reverse ? 1 - n : n;
    h->SetAnchors(lo, hi);
  }
}

// The value where the finger is along the track.
void Slider::SetFromPointer(const Vec2& screen) {
  // The track is the handle's parent, else the fill's, else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get()) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect.get()) track = f->parentRect();
  if (!track) track = GetComponent<RectTransform>();
  Vec2 local;
  if (!track || !track->ScreenPointToLocal(screen, local)) return;
  Rect r = track->rect();
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  float len = axis == 0 ? r.width : r.height;
  if (len <= 0) return;
  float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

// The value follows the finger from the first pixel.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable() && isActiveAndEnabled()) SetFromPointer(e.position);
}

}  // namespace engine
