// Handles to tweens and sequences. A handle is a small value that never keeps a tween alive:
// once the tween has finished, been killed or died with its target, every call on the handle is
// a no-op and the queries read false. Setters return the handle, so settings chain.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

namespace detail {
class Tween;
}

enum class LoopType {
  Restart,  // each cycle starts again from the start value
  Yoyo,     // every other cycle plays backwards
};

template <class Self>
class TweenHandle {
 public:
  // Waits this long (in the tween's time) before it reads its start value and begins.
  Self& SetDelay(float seconds);
  Self& SetEase(Ease ease);
  // Number of cycles; -1 repeats for ever. The delay is not repeated.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: advances in unscaled time, so it runs while the time scale is 0.
  Self& SetUpdate(bool unscaledTime);
  // The tween dies (without completing) when its target is destroyed, and Tweens::Kill(target)
  // finds it. Transform tweens target their transform already.
  Self& SetTarget(const Object* target);
  // After the last cycle (never for infinite loops, nor when killed without completing).
  Self& OnComplete(std::function<void()> callback);
  // After every update once the delay is over, the last one included.
  Self& OnUpdate(std::function<void()> callback);

  // Stops it where it is; with complete, jumps to the end first and calls OnComplete.
  // Inside a sequence, removes it from the sequence's animation; the sequence goes on.
  void Kill(bool complete = false);
  // Jumps to the end and calls OnComplete (nothing for infinite loops or nested tweens).
  void Complete();
  // Alive: not finished, not killed, target alive (a nested tween: while its sequence is).
  bool IsActive() const;
  // Running (there is no pause): the same as IsActive.
  bool IsPlaying() const;
  // One cycle, or all cycles (infinity for infinite loops); the delay is not included.
  float Duration(bool includeLoops = true) const;
  explicit operator bool() const { return IsActive(); }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::Tween> t) : t_(std::move(t)) {}
  std::shared_ptr<detail::Tween> Live() const;
  Self& self() { return static_cast<Self&>(*this); }
  std::weak_ptr<detail::Tween> t_;
};

class TweenRef : public TweenHandle<TweenRef> {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<detail::Tween> t) : TweenHandle(std::move(t)) {}

 private:
  friend class SequenceRef;
};

// A timeline of tweens, intervals and callbacks. Fill it in the frame it is made: it starts on
// its first update and then refuses changes. A tween added to a sequence belongs to it: its own
// time setting and loops of -1 are ignored there (loops become 1), its delay opens its slot.
class SequenceRef : public TweenHandle<SequenceRef> {
 public:
  SequenceRef() = default;
  explicit SequenceRef(std::weak_ptr<detail::Tween> t) : TweenHandle(std::move(t)) {}
  operator TweenRef() const { return TweenRef(t_); }

  // At the end of the sequence so far.
  SequenceRef& Append(const TweenRef& tween);
  // At the start time of the last tween appended, joined or inserted.
  SequenceRef& Join(const TweenRef& tween);
  // At the given time from the sequence's start.
  SequenceRef& Insert(float atSeconds, const TweenRef& tween);
  // Lengthens the sequence by a pause.
  SequenceRef& AppendInterval(float seconds);
  // Called when the sequence reaches the current end (forward passes only).
  SequenceRef& AppendCallback(std::function<void()> callback);
  SequenceRef& InsertCallback(float atSeconds, std::function<void()> callback);
};

extern template class TweenHandle<TweenRef>;
extern template class TweenHandle<SequenceRef>;

}  // namespace engine
