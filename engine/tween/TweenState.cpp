#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine::detail {

bool Tween::Dead() const {
  for (const Tween* t = this; t; t = t->parent)
    if (t->killed || t->TargetDead()) return true;
  return false;
}

Tween* Tween::Root() {
  Tween* t = this;
  while (t->parent) t = t->parent;
  return t;
}

// Nested tweens cannot repeat for ever: their sequence would never reach its next item.
int Tween::EffectiveLoops() const {
  if (CycleDuration() <= 0) return 1;  // repeating nothing would never end either
  if (loops < 0) return parent ? 1 : -1;
  return std::max(loops, 1);
}

double Tween::CyclesDuration() const {
  double d = CycleDuration();
  if (d <= 0) return 0;
  int l = EffectiveLoops();
  return l < 0 ? std::numeric_limits<double>::infinity() : d * l;
}

void Tween::Locate(double t, long long& cycle, double& time) const {
  double d = CycleDuration();
  int l = EffectiveLoops();
  if (d <= 0) {
    cycle = 0;
    time = 0;
    return;
  }
  // The very end belongs to the last cycle, not to the start of one that never comes.
  if (l > 0 && t >= d * l - kTimeEpsilon) {
    cycle = l - 1;
    time = d;
    return;
  }
  cycle = static_cast<long long>(std::floor(t / d));
  time = std::clamp(t - static_cast<double>(cycle) * d, 0.0, d);
}

double Tween::Progress(long long cycle, double time) const {
  double d = CycleDuration();
  double p = d > 0 ? std::clamp(time / d, 0.0, 1.0) : 1.0;
  return Backward(cycle) ? 1.0 - p : p;
}

void Tween::Fire(const std::function<void()>& callback) {
  if (!callback) return;
  auto copy = callback;  // the callback may replace itself through a handle
  copy();
}

void Tween::Goto(double to, bool silent) {
  double from = elapsed;
  elapsed = to;
  if (Dead()) return;
  // The start value is read when the delay ends, not when the tween was made.
  if (!started) {
    if (to < delay - kTimeEpsilon) return;
    started = true;
    Startup();
    if (Dead()) return;
  }
  double ft = std::max(0.0, from - delay), tt = std::max(0.0, to - delay);
  long long fc, tc;
  double fTime, tTime;
  Locate(ft, fc, fTime);
  Locate(tt, tc, tTime);
  Render(fc, fTime, tc, tTime, silent);
  if (silent || Dead()) return;
  Fire(onUpdate);
  if (Dead()) return;
  // Only on the way forward: a parent sequence playing backwards must not complete it again.
  if (Finite() && to >= from && tt >= CyclesDuration() - kTimeEpsilon && !completeFired) {
    completeFired = true;
    Fire(onComplete);
  }
}

bool SequenceTween::Add(Item item) {
  if (Root()->locked) {
    Log::Warning("tween: a sequence that has started takes no more tweens or callbacks");
    return false;
  }
  if (Tween* c = item.tween.get()) {
    if (c->parent || c->locked || c->killed || c->finished) {
      Log::Warning("tween: only a new, unnested tween can be added to a sequence");
      return false;
    }
    for (Tween* p = this; p; p = p->parent)
      if (p == c) {
        Log::Warning("tween: a sequence cannot contain itself");
        return false;
      }
    if (c->loops < 0) Log::Warning("tween: infinite loops inside a sequence play once");
    c->parent = this;
  }
  items_.push_back(std::move(item));
  Layout();
  return true;
}

void SequenceTween::Lock() {
  locked = true;
  ForEachNested([](Tween& t) { t.locked = true; });
  Layout();
}

void SequenceTween::Layout() {
  double end = 0, last = 0;
  for (auto& it : items_) {
    double span = 0;
    if (it.tween) {
      if (it.tween->IsSequence()) static_cast<SequenceTween&>(*it.tween).Layout();
      span = it.tween->Span();
    }
    double param = std::max(0.0, it.param);
    switch (it.kind) {
      case Kind::Append:
        it.at = last = end;
        end += span;
        break;
      case Kind::Join:
        it.at = last;
        end = std::max(end, last + span);
        break;
      case Kind::Insert:
        it.at = last = param;
        end = std::max(end, param + span);
        break;
      case Kind::Interval: end += param; break;
      case Kind::Callback: it.at = end; break;
      case Kind::InsertCallback:
        it.at = param;
        end = std::max(end, param);
        break;
    }
  }
  duration_ = end;
}

void SequenceTween::ResetPass() {
  for (auto& it : items_) {
    it.fired = false;
    if (it.tween) {
      it.tween->completeFired = false;
      if (it.tween->IsSequence()) static_cast<SequenceTween&>(*it.tween).ResetPass();
    }
  }
}

double SequenceTween::Playhead(long long cycle, double time) const {
  if (duration_ <= 0) return 0;
  float e = Eases::Evaluate(ease, static_cast<float>(Progress(cycle, time)));
  return std::clamp(static_cast<double>(e) * duration_, 0.0, duration_);
}

void SequenceTween::Render(long long fc, double ft, long long tc, double tt, bool silent) {
  const double d = duration_;
  long long c = fc;
  double tm = ft;
  // Finish each cycle crossed on the way, so callbacks and nested ends are not skipped.
  while (c < tc) {
    MovePlayhead(Playhead(c, tm), Playhead(c, d), silent);
    if (Dead()) return;
    ++c;
    tm = 0;
    if (loopType == LoopType::Restart) {
      MovePlayhead(d, 0, true);  // back to the start values, quietly
      if (!silent) ResetPass();
    } else if (!Backward(c) && !silent) {
      ResetPass();
    }
  }
  // Only a nested sequence goes back in time (its parent plays backwards).
  while (c > tc) {
    MovePlayhead(Playhead(c, tm), Playhead(c, 0), silent);
    if (Dead()) return;
    --c;
    tm = d;
    if (loopType == LoopType::Restart) MovePlayhead(0, d, true);
  }
  MovePlayhead(Playhead(c, tm), Playhead(c, tt), silent);
}

void SequenceTween::MovePlayhead(double from, double to, bool silent) {
  // Items are visited by index: a callback may not add items (the sequence is locked), but it
  // may kill anything, which Dead() notices.
  if (to >= from) {
    for (size_t i = 0; i < items_.size(); ++i) {
      if (Dead()) return;
      Item& it = items_[i];
      if (!it.tween) {
        if (it.kind == Kind::Interval || silent || it.fired || to < it.at - kTimeEpsilon) continue;
        it.fired = true;
        Fire(it.callback);
        continue;
      }
      Tween& child = *it.tween;
      if (child.killed || child.TargetDead() || to < it.at - kTimeEpsilon) continue;
      double local = std::clamp(to - it.at, 0.0, child.Span());
      if (child.started && local == child.elapsed) continue;
      child.Goto(local, silent);
    }
  } else {
    for (size_t i = items_.size(); i-- > 0;) {
      if (Dead()) return;
      Item& it = items_[i];
      if (!it.tween) continue;  // callbacks fire on forward passes only
      Tween& child = *it.tween;
      if (child.killed || child.TargetDead() || !child.started || from < it.at) continue;
      double local = std::clamp(to - it.at, 0.0, child.Span());
      if (local == child.elapsed) continue;
      child.Goto(local, silent);
    }
  }
}

void CompleteTween(Tween& t) {
  if (t.parent) {
    Log::Warning("tween: a tween inside a sequence completes with its sequence");
    return;
  }
  if (t.killed || t.finished) return;
  if (t.TargetDead()) {
    t.killed = true;
    return;
  }
  if (!t.Finite()) return;  // repeating for ever: there is no end to jump to
  if (t.updating) {
    t.pendingComplete = true;
    return;
  }
  t.Lock();
  t.updating = true;
  t.Goto(t.Span());
  t.updating = false;
  t.pendingComplete = false;
  if (t.pendingKill) t.killed = true;
  if (t.completeFired) t.finished = true;
}

void KillTween(Tween& t, bool complete) {
  if (t.killed || t.finished) return;
  if (t.parent) {
    t.killed = true;
    return;
  }
  if (complete) {
    if (t.updating) {
      t.pendingComplete = true;
      t.pendingKill = true;
      return;
    }
    CompleteTween(t);
  }
  t.killed = true;
}

void StepTween(Tween& t, double dt) {
  if (!t.locked) t.Lock();
  // Complete() from the tween's own callbacks waits until this advance has finished, so no
  // callback of a sequence is skipped or called twice.
  t.updating = true;
  t.Goto(t.elapsed + dt);
  t.updating = false;
  if (t.pendingComplete && !t.killed) {
    t.pendingComplete = false;
    CompleteTween(t);
  }
  if (t.pendingKill) t.killed = true;
  if (t.completeFired) t.finished = true;
}

}  // namespace engine::detail
