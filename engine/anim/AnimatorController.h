// The state machine an Animator plays: parameters, layers of states (each a clip with a speed)
// and the transitions between them. Built once in content and shared by every animator that
// uses it; animators keep their own parameter values and current states.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If/IfNot test a bool or trigger; Greater/Less a float or int; Equals/NotEqual an int.
struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

// Taken when every condition holds and, with an exit time, once the source state's
// normalized time has reached it (on a looping state with an exit time below 1: each time a
// pass crosses it). Triggers among the conditions are consumed when it is taken. A transition
// with neither conditions nor an exit time is never taken. Transitions are instant.
struct AnimatorTransition {
  int destination = -1;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  // Any-state transitions only: whether it may re-enter the state it leads to.
  bool canTransitionToSelf = false;

  AnimatorTransition& If(const std::string& triggerOrBool);
  AnimatorTransition& IfNot(const std::string& boolean);
  AnimatorTransition& Greater(const std::string& parameter, float threshold);
  AnimatorTransition& Less(const std::string& parameter, float threshold);
  AnimatorTransition& Equals(const std::string& integer, int value);
  AnimatorTransition& NotEqual(const std::string& integer, int value);
  AnimatorTransition& ExitTime(float normalizedTime);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: an empty state lasting 1 s
  float speed = 1;
  // A float parameter the speed is multiplied by ("Speed" scrubs a clip); empty for none.
  std::string speedParameter;
  // Looping; unset follows the clip.
  std::optional<bool> loop;
  std::deque<AnimatorTransition> transitions;

  bool loops() const { return loop ? *loop : (clip && clip->loop); }
  // Clip seconds (1 for an empty state; a zero-length clip counts as a tiny one).
  float length() const;
};

struct AnimatorLayer {
  std::string name;
  std::deque<AnimatorState> states;
  std::deque<AnimatorTransition> anyStateTransitions;  // checked before the current state's
  int defaultState = 0;
  int FindState(const std::string& stateName) const;  // -1 when absent
};

class AnimatorController {
 public:
  AnimatorController();  // with the base layer "Base Layer"
  std::string name;

  void AddFloat(const std::string& parameter, float defaultValue = 0);
  void AddInt(const std::string& parameter, int defaultValue = 0);
  void AddBool(const std::string& parameter, bool defaultValue = false);
  void AddTrigger(const std::string& parameter);
  int FindParameter(const std::string& parameter) const;  // -1 when absent
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

  AnimatorLayer& AddLayer(const std::string& layerName);
  // The first state added to a layer is its default. References stay valid as more are added.
  AnimatorState& AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip, int layer = 0);
  void SetDefaultState(const std::string& stateName, int layer = 0);
  // Unknown state names are logged and give a transition that is never taken.
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to, int layer = 0);
  AnimatorTransition& AddAnyStateTransition(const std::string& to, int layer = 0);

  const std::deque<AnimatorLayer>& layers() const { return layers_; }
  AnimatorLayer* layer(int index);

 private:
  void AddParameter(AnimatorParameter p);
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorLayer> layers_;
  std::deque<AnimatorTransition> discarded_;  // targets for misspelt transitions
};

}  // namespace engine
