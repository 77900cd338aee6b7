/*
 * Carries out the handle calls by locking the weak pointer for the length of one call. Setters go
 * through Live() and write straight into the tween's fields, while Kill, Complete and the queries
 * lock it directly, because the code they call does its own state checks. The sequence calls wrap
 * their arguments in an Item and pass it through AddTo to SequenceTween::Add, which lays out the
 * timeline again. The template bodies are visible only here, so another handle type needs its own
 * explicit instantiation.
 */
#include "engine/tween/TweenRef.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"

namespace engine {

// Settings go only to a tween that can still use them; a dead one ignores them.
template <class Self>
std::shared_ptr<detail::Tween> TweenHandle<Self>::Live() const {
  auto t = t_.lock();
  if (!t || t->killed || t->finished) return nullptr;
  return t;
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
  // Negative, NaN and infinite delays become 0; an infinite one would keep the tween from ever
  // starting.
  if (auto t = Live()) t->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
  if (auto t = Live()) t->ease = ease;
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
  if (auto t = Live()) {
    // Any negative count becomes -1 and 0 becomes 1, so -3 repeats for ever and 0 plays once.
    t->loops = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
  if (auto t = Live()) t->unscaledTime = unscaledTime;
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object* target) {
  if (auto t = Live()) {
    t->target = target;
    // Changes together with the target, so the tween never watches the life of one object while
    // naming another.
    t->targetLife = target ? target->life() : nullptr;
  }
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
  if (auto t = Live()) t->onComplete = std::move(callback);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
  if (auto t = Live()) t->onUpdate = std::move(callback);
  return self();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
  // KillTween may only mark the tween: a completing kill from its own callback waits until the
  // current update is over.
  if (auto t = t_.lock()) detail::KillTween(*t, complete);
}

template <class Self>
void TweenHandle<Self>::Complete() {
  if (auto t = t_.lock()) detail::CompleteTween(*t);
}

// A tween inside a sequence lives as long as its sequence.
template <class Self>
bool TweenHandle<Self>::IsActive() const {
  auto t = t_.lock();
  // Dead() looks up through the parents, but finished is asked of the root alone, so a nested
  // tween whose own part is over stays active until the outermost sequence finishes.
  return t && !t->Dead() && !t->Root()->finished;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  return IsActive();
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
  auto t = t_.lock();
  if (!t) return 0;
  // A tween of 2 seconds with 3 loops gives 6, or 2 without loops.
  return static_cast<float>(includeLoops ? t->CyclesDuration() : t->CycleDuration());
}

template class TweenHandle<TweenRef>;
template class TweenHandle<SequenceRef>;

namespace {
using Item = detail::SequenceTween::Item;
using Kind = detail::SequenceTween::Kind;

// A null s comes from a handle that is empty, killed or finished, and is ignored without a
// warning. Intervals and callbacks have no tween by design, so only the three tween kinds are
// checked for one.
void AddTo(const std::shared_ptr<detail::Tween>& s, Item item) {
  if (!s) return;
  if (!item.tween && (item.kind == Kind::Append || item.kind == Kind::Join || item.kind == Kind::Insert)) {
    Log::Warning("tween: an empty or dead tween cannot be added to a sequence");
    return;
  }
  // The cast requires that a SequenceRef is only ever made for a SequenceTween.
  static_cast<detail::SequenceTween&>(*s).Add(std::move(item));
}
}  // namespace

SequenceRef& SequenceRef::Append(const TweenRef& tween) {
  // Locking gives the item shared ownership, so the sequence keeps its tweens alive. The 0 is
  // unused: Layout derives the start time for Append and Join.
  AddTo(Live(), {Kind::Append, 0, tween.t_.lock()});
  return *this;
}

SequenceRef& SequenceRef::Join(const TweenRef& tween) {
  AddTo(Live(), {Kind::Join, 0, tween.t_.lock()});
  return *this;
}

SequenceRef& SequenceRef::Insert(float atSeconds, const TweenRef& tween) {
  // A negative time is laid out as 0. The time given also becomes the start for a following Join.
  AddTo(Live(), {Kind::Insert, atSeconds, tween.t_.lock()});
  return *this;
}

SequenceRef& SequenceRef::AppendInterval(float seconds) {
  // Moves only the end, so a Join after an interval still starts with the last tween.
  AddTo(Live(), {Kind::Interval, seconds, nullptr});
  return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> callback) {
  AddTo(Live(), {Kind::Callback, 0, nullptr, std::move(callback)});
  return *this;
}

SequenceRef& SequenceRef::InsertCallback(float atSeconds, std::function<void()> callback) {
  // Unlike Insert, leaves the start for Join alone, but it can lengthen the sequence: at 5
  // seconds, one of 3 seconds becomes 5 long.
  AddTo(Live(), {Kind::InsertCallback, atSeconds, nullptr, std::move(callback)});
  return *this;
}

}  // namespace engine
