#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vec2 Joystick::ScreenToAnchored(const Vec2& screen) const {
  auto* area = GetComponent<RectTransform>();
  Vec2 local{0};
  if (!area || !area->ScreenPointToLocal(screen, local)) return {0, 0};
  RectTransform* bg = background.get();
  if (!bg) return local;
  // The background's anchored position is measured from where its anchors put its pivot.
  Rect r = area->rect();
  Vec2 a = bg->anchorMin() + (bg->anchorMax() - bg->anchorMin()) * bg->pivot();
  return local - Vec2(r.x + r.width * a.x, r.y + r.height * a.y);
}

// The press already counts as a position, so a tap without moving reads as centred.
void Joystick::OnPointerDown(PointerEventData& e) { OnDrag(e); }

// Any movement steers: no threshold before the drag starts.
void Joystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Joystick::OnDrag(PointerEventData& e) {
  RectTransform* bg = background.get();
  if (!bg) return;
  Vec2 local;
  if (!bg->ScreenPointToLocal(e.position, local)) return;
  // From the background's centre, in radii.
  Rect r = bg->rect();
  Vec2 radius = {r.width / 2, r.height / 2};
  if (radius.x <= 0 || radius.y <= 0) return;
  Vec2 d = (local - r.center()) / radius;
  if (axisOptions == AxisOptions::Horizontal) d.y = 0;
  if (axisOptions == AxisOptions::Vertical) d.x = 0;
  float magnitude = glm::length(d);
  Vec2 normalised = magnitude > 0 ? d / magnitude : Vec2(0);
  HandleInput(magnitude, normalised, radius);
  // Beyond the rim the direction keeps its heading at length 1.
  if (magnitude < deadZone || magnitude == 0)
    input_ = {0, 0};
  else
    input_ = magnitude > 1 ? normalised : d;
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition(input_ * radius * handleRange);
}

void Joystick::HandleInput(float, const Vec2&, const Vec2&) {}

void Joystick::Reset() {
  input_ = {0, 0};
  if (RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::OnPointerUp(PointerEventData&) { Reset(); }

void Joystick::OnDisabled() { Reset(); }

// Hidden until a finger goes down on its area.
void DynamicJoystick::OnStart() {
  if (RectTransform* bg = background.get()) bg->gameObject()->SetActive(false);
}

void DynamicJoystick::OnPointerDown(PointerEventData& e) {
  if (RectTransform* bg = background.get()) {
    bg->SetAnchoredPosition(ScreenToAnchored(e.position));
    bg->gameObject()->SetActive(true);
  }
  Joystick::OnPointerDown(e);
}

void DynamicJoystick::OnPointerUp(PointerEventData& e) {
  if (RectTransform* bg = background.get()) bg->gameObject()->SetActive(false);
  Joystick::OnPointerUp(e);
}

void DynamicJoystick::HandleInput(float magnitude, const Vec2& normalised, const Vec2& radius) {
  RectTransform* bg = background.get();
  if (!bg || magnitude <= moveThreshold) return;
  // Drag the ring along so the finger stays at the threshold from its centre.
  Vec2 shift = normalised * (magnitude - moveThreshold) * radius;
  bg->SetAnchoredPosition(bg->anchoredPosition() + shift);
}

}  // namespace engine
