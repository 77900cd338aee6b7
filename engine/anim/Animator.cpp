#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Event and exit-time comparisons forgive float drift of the accumulated frame times.
constexpr double kTimeEps = 1e-5;
constexpr int kMaxPassesPerFrame = 1000;

void LogOnce(const std::string& key, LogLevel level, const std::string& message) {
  Engine* e = Engine::TryGet();
  if (e && !e->tearingDown())
    e->GetSystem<AnimationSystem>().LogOnce(key, level, message);
  else
    Log::Write(level, message);
}

// Snaps values a hair from a whole number onto it, so "normalized time >= 1" holds on the frame
// that reaches the clip's end rather than one later.
double Normalized(double time, double length) {
  double n = time / length;
  double r = std::round(n);
  return std::fabs(n - r) < 1e-6 ? r : n;
}

// The clip time shown at state time t: wrapped for loops (the end of a pass shows the last
// frame), held at the ends otherwise.
float ClipTime(double t, double length, bool loop) {
  if (!loop) return static_cast<float>(std::clamp(t, 0.0, length));
  double r = t - std::floor(t / length) * length;
  if (r < kTimeEps && t > kTimeEps) r = length;
  return static_cast<float>(r);
}

// Root motion: the curve's value unrolled over passes, so a looping walk keeps walking.
double Unrolled(const AnimationCurve& c, double t, double length, bool loop) {
  if (!loop) return c.Evaluate(static_cast<float>(std::clamp(t, 0.0, length)));
  double passes = std::floor(t / length);
  double r = t - passes * length;
  return passes * (c.Evaluate(static_cast<float>(length)) - c.Evaluate(0)) + c.Evaluate(static_cast<float>(r));
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

// --- parameters -------------------------------------------------------------------------------

Animator::ParamValue* Animator::Param(const std::string& p, AnimatorParameterType type, const char* what) {
  EnsureBound();
  if (!bound_) {
    LogOnce("nocontroller:" + name(), LogLevel::Warning, "animator on '" + name() + "' has no controller (" + what + " '" + p + "')");
    return nullptr;
  }
  int i = bound_->FindParameter(p);
  if (i < 0) {
    LogOnce("param:" + bound_->name + ":" + p, LogLevel::Warning,
            "animator on '" + name() + "': controller '" + bound_->name + "' has no parameter '" + p + "'");
    return nullptr;
  }
  AnimatorParameterType actual = bound_->parameters()[i].type;
  if (actual != type) {
    LogOnce("paramtype:" + bound_->name + ":" + p, LogLevel::Warning,
            "animator on '" + name() + "': parameter '" + p + "' is a " + TypeName(actual) + ", not a " + TypeName(type));
    return nullptr;
  }
  return &params_[i];
}

// Setters go through Param, which binds the controller first: a parameter set right after the
// animator was made survives its first enable.
void Animator::SetTrigger(const std::string& p) {
  if (ParamValue* v = Param(p, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& p) {
  if (ParamValue* v = Param(p, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
void Animator::SetBool(const std::string& p, bool value) {
  if (ParamValue* v = Param(p, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetFloat(const std::string& p, float value) {
  if (ParamValue* v = Param(p, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(const std::string& p, int value) {
  if (ParamValue* v = Param(p, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}

// Getters read the defaults until the controller is bound (they are const and bind nothing).
bool Animator::GetBool(const std::string& p) const {
  if (!controller) return false;
  int i = controller->FindParameter(p);
  if (i < 0) return false;
  return bound_ == controller ? params_[i].b : controller->parameters()[i].defaultBool;
}
float Animator::GetFloat(const std::string& p) const {
  if (!controller) return 0;
  int i = controller->FindParameter(p);
  if (i < 0) return 0;
  return bound_ == controller ? params_[i].f : controller->parameters()[i].defaultFloat;
}
int Animator::GetInteger(const std::string& p) const {
  if (!controller) return 0;
  int i = controller->FindParameter(p);
  if (i < 0) return 0;
  return bound_ == controller ? params_[i].i : controller->parameters()[i].defaultInt;
}

// --- states -----------------------------------------------------------------------------------

void Animator::EnsureBound() {
  if (controller != bound_) Bind();
}

// Fresh parameters at their defaults and every layer in its default state at time 0.
void Animator::Bind() {
  bound_ = controller;
  params_.clear();
  layers_.clear();
  ++serial_;
  if (!bound_) return;
  for (auto& p : bound_->parameters()) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.resize(bound_->layers().size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& l = bound_->layers()[i];
    if (!l.states.empty())
      EnterState(i, std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1), 0);
  }
}

void Animator::EnterState(size_t layer, int state, double time) {
  LayerState& L = layers_[layer];
  L.state = state;
  L.time = L.prevTime = time;
  L.startPending = true;
  L.serial = ++serial_;
  L.resolved = false;
  L.targets.clear();
}

const AnimatorState* Animator::CurrentState(size_t layer) const {
  if (!bound_ || layer >= layers_.size()) return nullptr;
  int s = layers_[layer].state;
  const AnimatorLayer& l = bound_->layers()[layer];
  return s >= 0 && s < static_cast<int>(l.states.size()) ? &l.states[s] : nullptr;
}

// Groups the clip's curves by the object they drive. Missing children and properties are
// reported once per clip and skipped; the rest of the clip still plays.
void Animator::Resolve(size_t layer) {
  LayerState& L = layers_[layer];
  L.targets.clear();
  const AnimatorState* st = CurrentState(layer);
  if (!st || !st->clip) return;
  const AnimationClip& clip = *st->clip;
  const auto& curves = clip.curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    const CurveBinding& b = curves[i];
    Transform* t = b.path.empty() ? transform() : transform()->Find(b.path);
    if (!t) {
      LogOnce("path:" + clip.name + ":" + b.path, LogLevel::Warning,
              "clip '" + clip.name + "' on '" + name() + "': no child '" + b.path + "'");
      continue;
    }
    auto it = std::find_if(L.targets.begin(), L.targets.end(), [&](const Target& x) { return x.transform.get() == t; });
    if (it == L.targets.end()) {
      Target target;
      target.transform = t;
      target.root = t == transform();
      std::fill(std::begin(target.channel), std::end(target.channel), -1);
      target.restEuler = t->localEulerAngles();
      L.targets.push_back(std::move(target));
      it = L.targets.end() - 1;
    }
    if (b.property == CurveProperty::Custom) {
      if (FloatSetter s = AnimatedProperties::Find(*t->gameObject(), b.customName))
        it->custom.emplace_back(static_cast<int>(i), std::move(s));
      else
        LogOnce("prop:" + clip.name + ":" + b.path + ":" + b.customName, LogLevel::Warning,
                "clip '" + clip.name + "' on '" + name() + "': nothing receives '" + b.customName + "' on '" +
                    t->gameObject()->name + "'");
    } else {
      it->channel[static_cast<int>(b.property)] = static_cast<int>(i);
    }
  }
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  EnsureBound();
  if (!bound_) {
    LogOnce("nocontroller:" + name(), LogLevel::Warning, "animator on '" + name() + "' has no controller (Play '" + stateName + "')");
    return;
  }
  // The first layer (in order) that has the state, unless one was named.
  int foundLayer = -1, foundState = -1;
  for (size_t i = 0; i < layers_.size() && foundState < 0; ++i) {
    if (layer >= 0 && static_cast<int>(i) != layer) continue;
    foundState = bound_->layers()[i].FindState(stateName);
    if (foundState >= 0) foundLayer = static_cast<int>(i);
  }
  if (foundState < 0) {
    LogOnce("state:" + bound_->name + ":" + stateName, LogLevel::Warning,
            "animator on '" + name() + "': controller '" + bound_->name + "' has no state '" + stateName + "'");
    return;
  }
  LayerState& L = layers_[foundLayer];
  bool keep = std::isnan(normalizedTime) || normalizedTime == kKeepTime;
  if (keep && L.state == foundState) return;
  const AnimatorState& st = bound_->layers()[foundLayer].states[foundState];
  EnterState(foundLayer, foundState, keep ? 0.0 : double(normalizedTime) * st.length());
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const AnimatorController* c = controller.get();
  if (!c) return info;
  if (layer < 0 || layer >= static_cast<int>(c->layers().size())) {
    LogOnce("layer:" + c->name + ":" + std::to_string(layer), LogLevel::Warning,
            "animator on '" + name() + "': no layer " + std::to_string(layer));
    return info;
  }
  const AnimatorLayer& l = c->layers()[layer];
  int s = l.defaultState;
  double t = 0;
  if (bound_ == controller) {
    s = layers_[layer].state;
    t = layers_[layer].time;
  }
  if (s < 0 || s >= static_cast<int>(l.states.size())) return info;  // a layer without states
  const AnimatorState& st = l.states[s];
  info.name = st.name;
  info.fullPath = l.name + "." + st.name;
  info.length = st.length();
  info.normalizedTime = static_cast<float>(Normalized(t, st.length()));
  info.loop = st.loops();
  info.speed = st.speed * (st.speedParameter.empty() ? 1.0f : GetFloat(st.speedParameter));
  return info;
}

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers().size()) : 0; }

// --- the frame --------------------------------------------------------------------------------

bool Animator::Running() const {
  return isActiveAndEnabled() && !destroyRequested() && !gameObject()->destroyRequested();
}

// Fires the current clip's events whose times the window passes, in order, unrolling loop
// passes (each pass fires every event once, an end event before the next pass's start event).
bool Animator::FireEvents(size_t layer, double from, double to, bool includeFrom) {
  const AnimatorState* st = CurrentState(layer);
  if (!st || !st->clip || st->clip->events().empty()) return true;
  // Held so that a handler replacing the controller or playing another state cannot free it.
  std::shared_ptr<const AnimationClip> clip = st->clip;
  std::shared_ptr<const AnimatorController> ctrl = bound_;
  std::uint64_t serial = layers_[layer].serial;
  double length = st->length();
  bool loop = st->loops();
  const auto& events = clip->events();

  auto send = [&](const AnimationEvent& e) {
    if (!gameObject()->SendMessage(e.functionName, e.argument))
      LogOnce("event:" + e.functionName, LogLevel::Warning,
              "animation event '" + e.functionName + "' of clip '" + clip->name + "' on '" + name() +
                  "' has no receiver");
    return bound_ == ctrl && layer < layers_.size() && layers_[layer].serial == serial && Running();
  };
  // Forward: times in (from, to], or (from - eps, to] for the start of a state. Backward:
  // times in [to, from).
  auto inWindow = [&](double T) {
    if (to >= from) return (includeFrom ? T > from - kTimeEps : T > from + kTimeEps) && T <= to + kTimeEps;
    return T >= to - kTimeEps && T < from - kTimeEps;
  };

  if (!loop) {
    if (to >= from) {
      for (const AnimationEvent& e : events)
        if (inWindow(std::min<double>(e.time, length)) && !send(e)) return false;
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (inWindow(std::min<double>(it->time, length)) && !send(*it)) return false;
    }
    return true;
  }
  double lo = std::min(from, to) - kTimeEps, hi = std::max(from, to) + kTimeEps;
  long k0 = static_cast<long>(std::floor(lo / length)) - 1;
  long k1 = static_cast<long>(std::floor(hi / length));
  // Passes before the state began do not exist: an end-of-clip event is not due at time 0.
  k0 = std::max({k0, k1 - kMaxPassesPerFrame, 0L});
  if (to >= from) {
    for (long k = k0; k <= k1; ++k)
      for (const AnimationEvent& e : events) {
        double T = k * length + std::min<double>(e.time, length);
        if (inWindow(T) && !send(e)) return false;
      }
  } else {
    for (long k = k1; k >= k0; --k)
      for (auto it = events.rbegin(); it != events.rend(); ++it) {
        double T = k * length + std::min<double>(it->time, length);
        if (inWindow(T) && !send(*it)) return false;
      }
  }
  return true;
}

bool Animator::Holds(const AnimatorCondition& c) {
  int i = bound_->FindParameter(c.parameter);
  if (i < 0) {
    LogOnce("param:" + bound_->name + ":" + c.parameter, LogLevel::Warning,
            "controller '" + bound_->name + "': a transition reads the missing parameter '" + c.parameter + "'");
    return false;
  }
  const ParamValue& v = params_[i];
  bool isInt = bound_->parameters()[i].type == AnimatorParameterType::Int;
  double value = isInt ? v.i : v.f;
  switch (c.mode) {
    case ConditionMode::If: return v.b;
    case ConditionMode::IfNot: return !v.b;
    case ConditionMode::Greater: return value > c.threshold;
    case ConditionMode::Less: return value < c.threshold;
    case ConditionMode::Equals: return value == c.threshold;
    case ConditionMode::NotEqual: return value != c.threshold;
  }
  return false;
}

int Animator::FindTransition(size_t layer, double t0, double t1) {
  const AnimatorLayer& l = bound_->layers()[layer];
  const AnimatorState* st = CurrentState(layer);
  if (!st) return -1;
  double len = st->length();
  double n0 = Normalized(t0, len), n1 = Normalized(t1, len);
  bool loop = st->loops();
  auto usable = [&](const AnimatorTransition& t) {
    if (t.destination < 0 || t.destination >= static_cast<int>(l.states.size())) return false;
    if (t.conditions.empty() && !t.hasExitTime) return false;
    if (t.hasExitTime) {
      double e = t.exitTime;
      bool reached;
      if (!loop || e >= 1) {
        reached = n1 >= e - 1e-6;
      } else {
        // Some pass k crossed k + e during (n0, n1].
        double k = std::floor(n1 - e + 1e-6);
        reached = k >= 0 && k + e > n0 + 1e-6;
      }
      if (!reached) return false;
    }
    for (auto& c : t.conditions)
      if (!Holds(c)) return false;
    return true;
  };
  // Any-state transitions win over the current state's own, as listed.
  int current = layers_[layer].state;
  for (auto& t : l.anyStateTransitions) {
    if (t.destination == current && !t.canTransitionToSelf) continue;
    if (usable(t)) {
      TakeTransition(t, layer);
      return t.destination;
    }
  }
  for (auto& t : st->transitions)
    if (usable(t)) {
      TakeTransition(t, layer);
      return t.destination;
    }
  return -1;
}

void Animator::TakeTransition(const AnimatorTransition& t, size_t) {
  for (auto& c : t.conditions) {
    int i = bound_->FindParameter(c.parameter);
    if (i >= 0 && bound_->parameters()[i].type == AnimatorParameterType::Trigger) params_[i].b = false;
  }
}

// Per layer: the start events of a newly entered state, then the advance and its events, then
// at most one transition (whose new state fires its start events at once). Handlers may play,
// disable or destroy; the loop checks after each call. The pose is written last, once.
void Animator::Update(float deltaTime) {
  EnsureBound();
  if (!bound_ || deltaTime <= 0) return;
  std::shared_ptr<const AnimatorController> ctrl = bound_;
  for (size_t li = 0; li < layers_.size(); ++li) {
    if (layers_[li].state < 0) continue;
    std::uint64_t serial = layers_[li].serial;
    if (layers_[li].startPending) {
      layers_[li].startPending = false;
      if (!FireEvents(li, layers_[li].time, layers_[li].time, true)) {
        if (!Running() || bound_ != ctrl) return;
        continue;  // an event played another state: it starts next frame
      }
    }
    const AnimatorState* st = CurrentState(li);
    double rate = double(st->speed) * speed;
    if (!st->speedParameter.empty()) rate *= GetFloat(st->speedParameter);
    LayerState& L = layers_[li];
    double t0 = L.time;
    double t1 = t0 + double(deltaTime) * rate;
    if (t1 < 0) t1 = 0;  // playing backwards stops at the start
    L.prevTime = t0;
    L.time = t1;
    if (!FireEvents(li, t0, t1, false)) {
      if (!Running() || bound_ != ctrl) return;
      continue;
    }
    if (layers_[li].serial != serial) continue;
    int next = FindTransition(li, t0, t1);
    if (next >= 0) {
      EnterState(li, next, 0);
      layers_[li].startPending = false;
      if (!FireEvents(li, 0, 0, true) && (!Running() || bound_ != ctrl)) return;
    }
  }
  if (!Running() || bound_ != ctrl) return;
  for (size_t li = 0; li < layers_.size(); ++li) ApplyPose(li);
}

// Writes only what changed, so the transform's change stamp (which physics and renderers
// compare) moves only when the pose really does.
void Animator::ApplyPose(size_t layer) {
  const AnimatorState* st = CurrentState(layer);
  if (!st || !st->clip) return;
  const auto& curves = st->clip->curves();
  LayerState& L = layers_[layer];
  if (!L.resolved) {
    Resolve(layer);
    L.resolved = true;
  }
  double len = st->length();
  bool loop = st->loops();
  float t = ClipTime(L.time, len, loop);
  auto value = [&](int curve) { return curves[curve].curve.Evaluate(t); };

  for (Target& target : L.targets) {
    Transform* tr = target.transform.get();
    if (!tr) continue;
    const int* ch = target.channel;
    bool rootMotion = applyRootMotion && target.root && layer == 0;
    auto unrolledDelta = [&](int curve) {
      if (curve < 0) return 0.0;
      return Unrolled(curves[curve].curve, L.time, len, loop) - Unrolled(curves[curve].curve, L.prevTime, len, loop);
    };

    if (ch[0] >= 0 || ch[1] >= 0 || ch[2] >= 0) {
      Vec3 p = tr->localPosition();
      for (int a = 0; a < 3; ++a) {
        if (ch[a] < 0) continue;
        p[a] = rootMotion ? p[a] + static_cast<float>(unrolledDelta(ch[a])) : value(ch[a]);
      }
      if (p != tr->localPosition()) tr->SetLocalPosition(p);
    }
    if (ch[3] >= 0 || ch[4] >= 0 || ch[5] >= 0) {
      Quat q;
      if (rootMotion) {
        Vec3 now{0}, before{0};
        for (int a = 0; a < 3; ++a)
          if (ch[3 + a] >= 0) {
            now[a] = static_cast<float>(Unrolled(curves[ch[3 + a]].curve, L.time, len, loop));
            before[a] = static_cast<float>(Unrolled(curves[ch[3 + a]].curve, L.prevTime, len, loop));
          }
        q = glm::normalize(tr->localRotation() * (Inverse(Euler(before)) * Euler(now)));
      } else {
        Vec3 e = target.restEuler;
        for (int a = 0; a < 3; ++a)
          if (ch[3 + a] >= 0) e[a] = value(ch[3 + a]);
        q = Euler(e);
      }
      if (q != tr->localRotation()) tr->SetLocalRotation(q);
    }
    if (ch[6] >= 0 || ch[7] >= 0 || ch[8] >= 0) {
      Vec3 s = tr->localScale();
      for (int a = 0; a < 3; ++a)
        if (ch[6 + a] >= 0) s[a] = value(ch[6 + a]);
      if (s != tr->localScale()) tr->SetLocalScale(s);
    }
    if (ch[9] >= 0) {
      bool on = value(ch[9]) > 0.5f;
      GameObject* go = tr->gameObject();
      if (go->activeSelf() != on) go->SetActive(on);
    }
    for (auto& [curve, setter] : target.custom) setter(value(curve));
  }
}

// --- lifecycle --------------------------------------------------------------------------------

void Animator::OnEnabled() {
  Engine::Get().GetSystem<AnimationSystem>().Add(this);
  // Each enable starts over from the default states, except the first one after Play or a
  // parameter was set by the code that made this animator.
  if (everEnabled_ || controller != bound_) Bind();
  everEnabled_ = true;
}

void Animator::OnDisabled() {
  if (Engine* e = Engine::TryGet())
    if (auto* s = e->TryGetSystem<AnimationSystem>()) s->Remove(this);
}

void Animator::OnDestroyed() { OnDisabled(); }

}  // namespace engine
