// The model behind the tween handles, internal to engine/tween. A tween's own timeline is its
// delay followed by its cycles; Goto moves it to a time on that timeline. A value tween renders
// its value there; a sequence moves a playhead over its children and callbacks.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRef.h"

namespace engine::detail {

// Slack for comparing accumulated frame times with durations.
inline constexpr double kTimeEpsilon = 1e-6;

class Tween {
 public:
  virtual ~Tween() = default;
  virtual bool IsSequence() const { return false; }

  // Settings.
  float delay = 0;
  float duration = 0;  // one cycle; a sequence lays out its own
  int loops = 1;       // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool unscaledTime = false;
  const Object* target = nullptr;  // compared, never dereferenced once its life is over
  std::shared_ptr<Life> targetLife;
  std::function<void()> onComplete, onUpdate;

  // State.
  Tween* parent = nullptr;  // the sequence that owns it
  double elapsed = 0;       // position on its own timeline, delay included
  bool started = false;     // the delay is over and the start value was read
  bool locked = false;      // it has been updated: a sequence takes no more children
  bool completeFired = false;
  bool killed = false;
  bool finished = false;  // a root tween that completed; the system drops it
  // Guards against completing a tween from inside its own callbacks.
  bool updating = false;
  bool pendingComplete = false;
  bool pendingKill = false;

  bool TargetDead() const { return targetLife && (!targetLife->alive || target->destroyRequested()); }
  // Killed, its target gone, or the same for a sequence it is in.
  bool Dead() const;
  Tween* Root();
  int EffectiveLoops() const;
  double CycleDuration() const { return IsSequence() ? SequenceDuration() : duration; }
  bool Finite() const { return EffectiveLoops() > 0 || CycleDuration() <= 0; }
  // All cycles without the delay; infinity for ever-repeating tweens.
  double CyclesDuration() const;
  double Span() const { return delay + CyclesDuration(); }

  // Moves to `to` on the timeline. Silent moves call no callbacks and change no flags.
  void Goto(double to, bool silent = false);
  virtual void Lock() { locked = true; }

 protected:
  virtual double SequenceDuration() const { return 0; }
  virtual void Startup() {}
  virtual void Render(long long fromCycle, double fromTime, long long toCycle, double toTime, bool silent) = 0;
  bool Backward(long long cycle) const { return loopType == LoopType::Yoyo && (cycle & 1); }
  // Linear progress 0..1 of a cycle position, reversed on backward cycles.
  double Progress(long long cycle, double time) const;
  void Fire(const std::function<void()>& callback);

 private:
  void Locate(double t, long long& cycle, double& time) const;
};

// Drives one value from the start read at startup to the end value.
template <class T>
class ValueTween final : public Tween {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T from{}, to{};

 protected:
  void Startup() override {
    if (getter) from = getter();
  }
  void Render(long long, double, long long toCycle, double toTime, bool) override {
    float e = Eases::Evaluate(ease, static_cast<float>(Progress(toCycle, toTime)));
    // Exact at the end: from + (to - from) need not equal to in floating point.
    if (setter) setter(e == 1.0f ? to : from + (to - from) * e);
  }
};

class SequenceTween final : public Tween {
 public:
  enum class Kind { Append, Join, Insert, Interval, Callback, InsertCallback };
  struct Item {
    Kind kind;
    double param = 0;  // insert time or interval length
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    double at = 0;       // start on the sequence's timeline, from Layout
    bool fired = false;  // callback called in this pass
  };
  bool IsSequence() const override { return true; }
  // Refuses (with a warning) once locked, a tween that cannot be nested, or a cycle.
  bool Add(Item item);
  void Lock() override;
  // Places the items again, children first; their settings may have changed since added.
  void Layout();
  // Clears the per-pass flags so callbacks fire again on the next forward pass.
  void ResetPass();
  // Tweens in this sequence and the ones nested deeper.
  template <class F>
  void ForEachNested(F&& fn) {
    for (auto& it : items_)
      if (it.tween) {
        fn(*it.tween);
        if (it.tween->IsSequence()) static_cast<SequenceTween&>(*it.tween).ForEachNested(fn);
      }
  }

 protected:
  double SequenceDuration() const override { return duration_; }
  void Render(long long fromCycle, double fromTime, long long toCycle, double toTime, bool silent) override;

 private:
  double Playhead(long long cycle, double time) const;
  void MovePlayhead(double from, double to, bool silent);
  std::vector<Item> items_;
  double duration_ = 0;
};

// Hands a new tween to the TweenSystem with the given cycle duration and the default ease.
TweenRef Launch(std::shared_ptr<Tween> t, float duration);

template <class T>
TweenRef LaunchValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                     const Object* target = nullptr) {
  auto t = std::make_shared<ValueTween<T>>();
  t->getter = std::move(getter);
  t->setter = std::move(setter);
  t->to = end;
  if (target) {
    t->target = target;
    t->targetLife = target->life();
  }
  return Launch(std::move(t), duration);
}

// Jumps a root tween to its end with callbacks; deferred when called from its own callbacks.
void CompleteTween(Tween& t);
// Kills a root tween, or makes a nested one inert.
void KillTween(Tween& t, bool complete);
// One frame's advance of a root tween.
void StepTween(Tween& t, double dt);

}  // namespace engine::detail
