/*
 * Builds keyframe curves, edits their keys and samples them. Everything rests on keys_ being in
 * time order: the constructors sort, AddKey inserts in place, and Evaluate finds its segment by
 * binary search. The factories differ mainly in the tangents they give the keys, since one cubic
 * formula draws straight, eased and smooth segments alike. A time outside the keys is first mapped
 * back into range by the wrap mode of that side.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

// Stable, so keys sharing a time keep the order given: between other keys, Evaluate jumps to the
// last one's value at that time.
void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
  // Equal slopes at both ends make the cubic a straight line: (0, 0) to (2, 4) has slope 2 and
  // gives 2 at time 1.
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
  return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{Keyframe(t0, value), Keyframe(t1, value)};
}

namespace {

// Keys with flat tangents through the points; the curve sorts them.
std::vector<Keyframe> KeysThrough(std::span<const std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (auto& [t, v] : points) keys.emplace_back(t, v);
  return keys;
}

// The slope from a to b; 0 where they share a time.
float Slope(const Keyframe& a, const Keyframe& b) {
  float dt = b.time - a.time;
  return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve AnimationCurve::Polyline(std::span<const std::pair<float, float>> points) {
  AnimationCurve c(KeysThrough(points));
  auto& k = c.keys_;
  // Tangents are set after the constructor's sort, as each needs its neighbour in time. A key's
  // two sides may differ, which leaves a corner.
  for (size_t i = 0; i + 1 < k.size(); ++i) k[i].outTangent = k[i + 1].inTangent = Slope(k[i], k[i + 1]);
  return c;
}

AnimationCurve AnimationCurve::Smooth(std::span<const std::pair<float, float>> points) {
  AnimationCurve c(KeysThrough(points));
  auto& k = c.keys_;
  for (size_t i = 1; i + 1 < k.size(); ++i) k[i].inTangent = k[i].outTangent = Slope(k[i - 1], k[i + 1]);
  return c;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  int index = static_cast<int>(it - keys_.begin());
  keys_.insert(it, key);
  return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // Erased first so that the key does not collide with its own old time; if another key is
  // replaced below, the curve ends up one key shorter.
  keys_.erase(keys_.begin() + index);
  int at = AddKey(key);
  if (at < 0) {
    // Another key holds that time: the moved key takes its place rather than vanishing.
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == key.time; });
    *it = key;
    at = static_cast<int>(it - keys_.begin());
  }
  return at;
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

namespace {
// Maps t into [start, end] by the wrap mode.
float Wrap(float t, float start, float end, WrapMode mode) {
  float len = end - start;
  if (len <= 0) return start;
  switch (mode) {
    case WrapMode::Clamp: return std::clamp(t, start, end);
    case WrapMode::Loop: {
      // fmod keeps the sign of its input, hence the shift: over [1, 3], t = 0.5 gives -0.5, then
      // 1.5, and returns 2.5.
      float r = std::fmod(t - start, len);
      if (r < 0) r += len;
      return start + r;
    }
    case WrapMode::PingPong: {
      float r = std::fmod(t - start, 2 * len);
      if (r < 0) r += 2 * len;
      // The second half runs backwards: over [1, 3], t = 4.5 gives r = 3.5 and returns 1.5.
      return start + (r <= len ? r : 2 * len - r);
    }
  }
  return t;
}
}  // namespace

// Cubic Hermite between the two keys around `time`, tangents scaled by the segment's length.
float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_[0].value;
  float start = keys_.front().time, end = keys_.back().time;
  if (time < start) time = Wrap(time, start, end, preWrapMode);
  if (time > end) time = Wrap(time, start, end, postWrapMode);
  // Past these two returns, time lies strictly between the first and last key, so the search below
  // has a key on both sides.
  if (time <= start) return keys_.front().value;
  if (time >= end) return keys_.back().value;

  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // Must come before the blend, where a zero weight times an infinite tangent would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
