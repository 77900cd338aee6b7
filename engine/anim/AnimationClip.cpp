/*
 * Fills a clip's two lists, the curve bindings and the events, and works out how long the clip
 * lasts. The axis shorthands go through one helper into SetCurve, which searches the bindings and
 * either swaps in the new curve or appends a binding. Each combination of path, property and
 * custom name therefore has at most one binding, and it keeps its place in the list when its curve
 * is replaced.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::SetCurve(const std::string& path, CurveProperty property, AnimationCurve curve) {
  if (property == CurveProperty::Custom) return SetCustomCurve(path, "", std::move(curve));
  for (auto& b : curves_)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  curves_.push_back({path, property, "", std::move(curve)});
}

void AnimationClip::SetCustomCurve(const std::string& path, const std::string& customName, AnimationCurve curve) {
  for (auto& b : curves_)
    if (b.path == path && b.property == CurveProperty::Custom && b.customName == customName) {
      b.curve = std::move(curve);
      return;
    }
  curves_.push_back({path, CurveProperty::Custom, customName, std::move(curve)});
}

namespace {
// Counts on the X, Y and Z enumerators being consecutive: with RotationX as first, i = 2 gives
// RotationZ. Each non-null curve is copied, so the caller keeps its own.
void SetAxes(AnimationClip& clip, const std::string& path, CurveProperty first, const AnimationCurve* x,
             const AnimationCurve* y, const AnimationCurve* z) {
  const AnimationCurve* axes[3] = {x, y, z};
  for (int i = 0; i < 3; ++i)
    if (axes[i]) clip.SetCurve(path, static_cast<CurveProperty>(static_cast<int>(first) + i), *axes[i]);
}
}  // namespace

void AnimationClip::SetPosition(const std::string& path, const AnimationCurve* x, const AnimationCurve* y,
                                const AnimationCurve* z) {
  SetAxes(*this, path, CurveProperty::PositionX, x, y, z);
}
void AnimationClip::SetRotation(const std::string& path, const AnimationCurve* x, const AnimationCurve* y,
                                const AnimationCurve* z) {
  SetAxes(*this, path, CurveProperty::RotationX, x, y, z);
}
void AnimationClip::SetScale(const std::string& path, const AnimationCurve* x, const AnimationCurve* y,
                             const AnimationCurve* z) {
  SetAxes(*this, path, CurveProperty::ScaleX, x, y, z);
}

// Kept sorted by time so the animator can fire a window's events in one pass.
void AnimationClip::AddEvent(float time, std::string functionName, MessageArg argument) {
  AnimationEvent e{std::max(time, 0.0f), std::move(functionName), std::move(argument)};
  // upper_bound lands after equal times: with events at 0.5, 0.5 and 1, a new one at 0.5 goes to
  // index 2.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events_.insert(it, std::move(e));
}

float AnimationClip::length() const {
  // Negative means no explicit length, so a set length of 0 still wins over the keys.
  if (length_ >= 0) return length_;
  float end = 0;
  for (auto& b : curves_) end = std::max(end, b.curve.endTime());
  for (auto& e : events_) end = std::max(end, e.time);
  return end;
}

}  // namespace engine
