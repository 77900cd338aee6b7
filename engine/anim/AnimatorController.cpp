/*
 * Builds a state machine by name: each call appends a parameter, layer, state or transition, and
 * names of states are turned into indices on the spot. States must therefore be added before a
 * transition or default that names them. Mistakes are logged, and the calls that hand back a state
 * or transition still return one the caller can go on configuring. Those references survive later
 * additions because appending to a deque does not move its elements.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

// Each condition call appends and returns the same transition, so calls chain and add up:
// If("a").Less("b", 2) leaves two conditions. Parameter names are stored without being looked up
// here.
AnimatorTransition& AnimatorTransition::If(const std::string& p) {
  conditions.push_back({ConditionMode::If, p, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(const std::string& p) {
  conditions.push_back({ConditionMode::IfNot, p, 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::Greater(const std::string& p, float t) {
  conditions.push_back({ConditionMode::Greater, p, t});
  return *this;
}
AnimatorTransition& AnimatorTransition::Less(const std::string& p, float t) {
  conditions.push_back({ConditionMode::Less, p, t});
  return *this;
}
// The integer is kept in the float threshold, which holds whole numbers exactly up to 16777216.
AnimatorTransition& AnimatorTransition::Equals(const std::string& p, int v) {
  conditions.push_back({ConditionMode::Equals, p, static_cast<float>(v)});
  return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(const std::string& p, int v) {
  conditions.push_back({ConditionMode::NotEqual, p, static_cast<float>(v)});
  return *this;
}
// Unlike the conditions this is a single value, so a second call replaces the first.
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

// A zero-length clip would make normalized time infinite; it counts as a very short one.
float AnimatorState::length() const {
  if (!clip) return 1.0f;
  float l = clip->length();
  return l > 1e-4f ? l : 1e-4f;
}

// The first match wins when a name occurs twice. The index is what transitions and defaultState
// store, so it must keep pointing at the same state: append states, do not reorder them.
int AnimatorLayer::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// Layer 0 exists from the start, and AddState relies on that when it falls back to it.
AnimatorController::AnimatorController() { layers_.push_back({"Base Layer", {}, {}, 0}); }

// Names are the key animators look parameters up by, so a second one of a name is refused.
void AnimatorController::AddParameter(AnimatorParameter p) {
  if (FindParameter(p.name) >= 0) {
    Log::Error("animator controller '" + name + "': parameter '" + p.name + "' added twice");
    return;
  }
  parameters_.push_back(std::move(p));
}
void AnimatorController::AddFloat(const std::string& p, float v) {
  AddParameter({p, AnimatorParameterType::Float, v, 0, false});
}
void AnimatorController::AddInt(const std::string& p, int v) { AddParameter({p, AnimatorParameterType::Int, 0, v, false}); }
void AnimatorController::AddBool(const std::string& p, bool v) {
  AddParameter({p, AnimatorParameterType::Bool, 0, 0, v});
}
void AnimatorController::AddTrigger(const std::string& p) { AddParameter({p, AnimatorParameterType::Trigger}); }

int AnimatorController::FindParameter(const std::string& p) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == p) return static_cast<int>(i);
  return -1;
}

AnimatorLayer& AnimatorController::AddLayer(const std::string& layerName) {
  layers_.push_back({layerName, {}, {}, 0});
  return layers_.back();
}

// Callers must handle null, which is the answer to an index out of range.
AnimatorLayer* AnimatorController::layer(int index) {
  if (index < 0 || index >= static_cast<int>(layers_.size())) {
    Log::Error("animator controller '" + name + "': no layer " + std::to_string(index));
    return nullptr;
  }
  return &layers_[index];
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip,
                                            int layerIndex) {
  AnimatorLayer* l = layer(layerIndex);
  // A bad layer index falls back to the base layer, since a reference has to be returned.
  if (!l) l = &layers_[0];
  // The duplicate is still appended, so the caller configures a state of its own and not the first
  // one, but lookups by name never reach it.
  if (l->FindState(stateName) >= 0)
    Log::Error("animator controller '" + name + "': state '" + stateName + "' added twice; the first is used");
  AnimatorState s;
  s.name = stateName;
  s.clip = std::move(clip);
  l->states.push_back(std::move(s));
  return l->states.back();
}

void AnimatorController::SetDefaultState(const std::string& stateName, int layerIndex) {
  AnimatorLayer* l = layer(layerIndex);
  if (!l) return;
  int s = l->FindState(stateName);
  // A failed lookup keeps the previous default.
  if (s < 0)
    Log::Error("animator controller '" + name + "': no state '" + stateName + "' to make the default");
  else
    l->defaultState = s;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to, int layerIndex) {
  AnimatorLayer* l = layer(layerIndex);
  int a = l ? l->FindState(from) : -1;
  int b = l ? l->FindState(to) : -1;
  // Both states must be in the same layer; a missing layer counts as two missing states.
  if (a < 0 || b < 0) {
    Log::Error("animator controller '" + name + "': transition '" + from + "' -> '" + to + "' names a missing state");
    // Every failed call gets a fresh element that hangs on no state, so conditions chained onto it
    // have no effect on the real transitions.
    discarded_.emplace_back();
    return discarded_.back();
  }
  AnimatorTransition t;
  t.destination = b;
  l->states[a].transitions.push_back(std::move(t));
  return l->states[a].transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to, int layerIndex) {
  AnimatorLayer* l = layer(layerIndex);
  int b = l ? l->FindState(to) : -1;
  if (b < 0) {
    Log::Error("animator controller '" + name + "': any-state transition to missing state '" + to + "'");
    discarded_.emplace_back();
    return discarded_.back();
  }
  AnimatorTransition t;
  t.destination = b;
  l->anyStateTransitions.push_back(std::move(t));
  return l->anyStateTransitions.back();
}

}  // namespace engine

