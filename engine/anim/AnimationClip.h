// Keyframed curves bound to objects below the animated one (by a path of child names) and
// events at times. A clip is shared data: build it once, hand it to any number of states.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

namespace engine {

// What a curve drives on its target. Rotation curves are local Euler angles in degrees; the
// active flag is on while the value is above 0.5; Custom drives a named property (see
// AnimatedProperty.h): "material._Height", "material._Color.r", "blendShape.Smash".
enum class CurveProperty {
  PositionX, PositionY, PositionZ,
  RotationX, RotationY, RotationZ,
  ScaleX, ScaleY, ScaleZ,
  Active,
  Custom,
};

struct CurveBinding {
  std::string path;  // "" is the animated object itself, else "Child/Grandchild"
  CurveProperty property = CurveProperty::PositionX;
  std::string customName;  // for Custom
  AnimationCurve curve;
};

// Calls the method registered under `functionName` on the animated object's components.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string functionName;
  MessageArg argument;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, bool looping = false) : name(std::move(clipName)), loop(looping) {}

  std::string name;
  // A looping clip repeats while its state lasts; otherwise it holds its last pose.
  bool loop = false;

  // Adds the curve, replacing one already bound to the same path and property.
  void SetCurve(const std::string& path, CurveProperty property, AnimationCurve curve);
  void SetCustomCurve(const std::string& path, const std::string& customName, AnimationCurve curve);
  // Shorthands for the three axes; a null curve leaves that axis alone.
  void SetPosition(const std::string& path, const AnimationCurve* x, const AnimationCurve* y, const AnimationCurve* z);
  void SetRotation(const std::string& path, const AnimationCurve* x, const AnimationCurve* y, const AnimationCurve* z);
  void SetScale(const std::string& path, const AnimationCurve* x, const AnimationCurve* y, const AnimationCurve* z);
  void AddEvent(float time, std::string functionName, MessageArg argument = {});

  const std::vector<CurveBinding>& curves() const { return curves_; }
  // In time order; events at the same time keep the order they were added in.
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Seconds: the explicit length when set, else the last key or event time.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }

 private:
  std::vector<CurveBinding> curves_;
  std::vector<AnimationEvent> events_;
  float length_ = -1;
};

}  // namespace engine
