// Plays an AnimatorController on its object: keeps the parameter values and each layer's
// current state and time, takes transitions, writes the pose of the current clips and fires
// their events. The animation system advances it once a frame with scaled time; a disabled
// animator leaves the pose as it is, and enabling one enters the default states afresh.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

struct AnimatorStateInfo {
  std::string name;      // the state's own name, "" when there is none
  std::string fullPath;  // "Base Layer.Walk"
  // Passes played: 0 at the start, 1 at the end of the first; keeps growing past 1 on a
  // state that does not loop (its pose holds the last frame).
  float normalizedTime = 0;
  float length = 0;  // clip seconds
  float speed = 1;   // the state's speed times its speed parameter
  bool loop = false;
  bool IsName(std::string_view stateName) const { return !name.empty() && (stateName == name || stateName == fullPath); }
};

class Animator : public Component {
 public:
  // Play's default: keep the time when the state is already current, else start it at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // Changing it makes the animator start the new controller's default states.
  std::shared_ptr<const AnimatorController> controller;
  // Multiplies every state's speed.
  float speed = 1;
  // When set, the base layer's curves on the animated object itself move it by their change
  // since the last frame instead of placing it, so it keeps where code put it.
  bool applyRootMotion = false;

  // Unknown names and mismatched types are logged once and ignored.
  void SetTrigger(const std::string& parameter);
  void ResetTrigger(const std::string& parameter);
  void SetBool(const std::string& parameter, bool value);
  void SetFloat(const std::string& parameter, float value);
  void SetInteger(const std::string& parameter, int value);
  bool GetBool(const std::string& parameter) const;
  float GetFloat(const std::string& parameter) const;
  int GetInteger(const std::string& parameter) const;

  // Makes the named state current now. Layer -1 searches every layer. With kKeepTime a state
  // that is already current keeps its time; any other normalized time (re)starts it there.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const;

  // Advances by `deltaTime` seconds as one frame would: events, transitions, pose. The
  // animation system calls it; tests may call it directly.
  void Update(float deltaTime);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  // One object driven by the current clip, with the curve index of each transform channel.
  struct Target {
    Ref<Transform> transform;
    bool root = false;
    int channel[10];  // by CurveProperty up to Active; -1 for none
    Vec3 restEuler{0};
    std::vector<std::pair<int, FloatSetter>> custom;
  };
  struct LayerState {
    int state = -1;
    double time = 0;      // seconds into the state, not wrapped
    double prevTime = 0;  // before the last advance (root motion)
    bool startPending = false;  // events at the start time have not fired yet
    std::uint64_t serial = 0;   // changes whenever the state is (re)entered
    // Targets are looked up when the state's pose is first written, so children made after
    // the animator are found.
    bool resolved = false;
    std::vector<Target> targets;
  };

  void EnsureBound();
  void Bind();
  void EnterState(size_t layer, int state, double time);
  void Resolve(size_t layer);
  const AnimatorState* CurrentState(size_t layer) const;
  // False once the layer's state changed or the animator stopped during the events.
  bool FireEvents(size_t layer, double from, double to, bool includeFrom);
  bool Holds(const AnimatorCondition& c);
  int FindTransition(size_t layer, double t0, double t1);
  void TakeTransition(const AnimatorTransition& t, size_t layer);
  void ApplyPose(size_t layer);
  bool Running() const;
  ParamValue* Param(const std::string& name, AnimatorParameterType type, const char* what);

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<ParamValue> params_;
  std::vector<LayerState> layers_;
  std::uint64_t serial_ = 0;
  bool everEnabled_ = false;
};

}  // namespace engine
