// A curve of keyframes with in and out tangents, evaluated as cubic Hermite segments. Used for
// clip channels and for tuning curves (falloff, fill, flight height) built in code.
#pragma once
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Tangents are slopes in value per unit of time. An infinite tangent makes the segment a step
// that holds the left key's value.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// What a curve does before its first key and after its last.
enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight from (t0, v0) to (t1, v1); clamped outside.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: a smooth start and stop.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // Straight segments through the points (time, value).
  static AnimationCurve Polyline(std::span<const std::pair<float, float>> points);
  static AnimationCurve Polyline(std::initializer_list<std::pair<float, float>> points) {
    return Polyline(std::span(points.begin(), points.size()));
  }
  // A smooth curve through the points: each inner tangent is the slope between its
  // neighbours, the end tangents are flat.
  static AnimationCurve Smooth(std::span<const std::pair<float, float>> points);
  static AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points) {
    return Smooth(std::span(points.begin(), points.size()));
  }

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  // Inserts in time order; returns the index, or -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces key `index` (re-sorting); returns its new index, or -1 when out of range.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  // First and last key times (0 and 0 without keys).
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
