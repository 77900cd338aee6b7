#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace {

// How far past the edge the content goes for a pull of `over`: less and less as it stretches.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

// A critically damped spring toward `target` (the classic smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// Bounds of the view and the content in the viewport's local space.
void ScrollRect::UpdateBounds() {
  RectTransform* view = View();
  RectTransform* c = content.get();
  if (!view || !c) return;
  Rect vr = view->rect();
  viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  // The content's corners in the viewport's space.
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (auto& w : corners) {
    Vec3 p = view->transform()->InverseTransformPoint(w);
    lo = glm::min(lo, Vec2(p));
    hi = glm::max(hi, Vec2(p));
  }
  // Content smaller than the view counts as view-sized, placed by the content's pivot.
  Vec2 size = hi - lo, pos = (lo + hi) * 0.5f, pivot = c->pivot();
  Vec2 excess = viewBounds_.size() - size;
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0) {
      pos[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = viewBounds_.size()[a];
    }
  contentBounds_ = {pos - size * 0.5f, pos + size * 0.5f};
}

// How far the content (moved by delta) must go back to cover the view on each scrolling axis.
Vec2 ScrollRect::CalculateOffset(const Vec2& delta) const {
  Vec2 offset{0};
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    if (mn[a] > viewBounds_.min[a])
      offset[a] = viewBounds_.min[a] - mn[a];
    else if (mx[a] < viewBounds_.max[a])
      offset[a] = viewBounds_.max[a] - mx[a];
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = View();
  if (!isActiveAndEnabled() || !view || !content) return;
  UpdateBounds();
  // From where the press began, so the content stays under the finger past the threshold.
  view->ScreenPointToLocal(e.pressPosition, pointerStartLocal_);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = View();
  if (!dragging_ || !isActiveAndEnabled() || !view || !content) return;
  Vec2 local;
  if (!view->ScreenPointToLocal(e.position, local)) return;
  UpdateBounds();
  Vec2 position = contentStart_ + (local - pointerStartLocal_);
  // Past the edge the content follows the finger less and less.
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisabled() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::OnLateFrame() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0)) && dt > 0) {
    Vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[a] = speed;
      } else if (inertia) {
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  // While dragging, the speed follows the finger for the throw that ends the drag.
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = glm::mix(velocity_, v, std::min(dt * 10, 1.0f));
  }
  Vec2 now = c->anchoredPosition();
  if (hasPrev_ && now != prevPosition_ && onValueChanged.listenerCount() > 0)
    onValueChanged.Invoke(normalizedPosition());
  prevPosition_ = now;
  hasPrev_ = true;
}

// Laid out first, so a position read or set right after the items change uses their sizes.
float ScrollRect::NormalizedOn(int axis) {
  if (RectTransform* c = content.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  UpdateBounds();
  float cs = contentBounds_.size()[axis], vs = viewBounds_.size()[axis];
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
  return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (cs - vs);
}

void ScrollRect::SetNormalizedOn(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  float contentMin = viewBounds_.min[axis] - value * hidden;
  Vec2 p = c->anchoredPosition();
  float target = p[axis] + contentMin - contentBounds_.min[axis];
  if (std::fabs(p[axis] - target) > 0.01f) {
    p[axis] = target;
    c->SetAnchoredPosition(p);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

Vec2 ScrollRect::normalizedPosition() { return {NormalizedOn(0), NormalizedOn(1)}; }
void ScrollRect::SetNormalizedPosition(const Vec2& p) {
  SetNormalizedOn(p.x, 0);
  SetNormalizedOn(p.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOn(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOn(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOn(v, 1); }

}  // namespace engine
