/*
 * Builds tweens from plain arguments and hands them to the TweenSystem, whose list keeps them
 * alive; callers get handles made from weak pointers. Value tweens and delayed calls pass through
 * Launch, which sets duration and ease, while sequences are added directly. Kills and queries
 * forward to the system when there is one and otherwise report nothing running.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
Ease defaultEase = Ease::OutQuad;

// Only waits: the end of a delayed call.
class WaitTween final : public detail::Tween {
 protected:
  // The base class still keeps the time, so onComplete can fire with nothing rendered.
  void Render(long long, double, long long, double, bool) override {}
};

// Null without an engine or a tween system; with neither there is nothing to kill or count.
TweenSystem* ExistingSystem() {
  Engine* e = Engine::TryGet();
  return e ? e->TryGetSystem<TweenSystem>() : nullptr;
}
}  // namespace

TweenRef detail::Launch(std::shared_ptr<Tween> t, float duration) {
  // Unusable lengths become 0: -2 is raised by max, while infinity and NaN fail isfinite.
  t->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  // Copied at launch, so a later SetDefaultEase leaves this tween alone.
  t->ease = defaultEase;
  // Taken before the move below empties t.
  std::weak_ptr<Tween> handle = t;
  Engine::Get().GetSystem<TweenSystem>().Add(std::move(t));
  return TweenRef(handle);
}

namespace Tweens {

// No target is passed in these overloads, so a kill by target misses the tween until one is set.
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return detail::LaunchValue<float>(std::move(getter), std::move(setter), endValue, duration);
}
TweenRef To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration) {
  return detail::LaunchValue<Vec2>(std::move(getter), std::move(setter), endValue, duration);
}
TweenRef To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, float duration) {
  return detail::LaunchValue<Vec3>(std::move(getter), std::move(setter), endValue, duration);
}
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
  return detail::LaunchValue<Color>(std::move(getter), std::move(setter), endValue, duration);
}

TweenRef Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // The getter returns the captured start, so a delay does not change it.
  return detail::LaunchValue<float>([from] { return from; }, std::move(onValue), to, duration);
}

TweenRef DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
  auto t = std::make_shared<WaitTween>();
  t->onComplete = std::move(callback);
  t->unscaledTime = ignoreTimeScale;
  return detail::Launch(std::move(t), seconds);
}

SequenceRef Sequence() {
  auto s = std::make_shared<detail::SequenceTween>();
  std::weak_ptr<detail::Tween> handle = s;
  // Skipping Launch also leaves duration unset, since a sequence gets its length from its items.
  Engine::Get().GetSystem<TweenSystem>().Add(std::move(s));  // Linear: a sequence's own time runs evenly
  return SequenceRef(handle);
}

int Kill(const Object* target, bool complete) {
  TweenSystem* s = ExistingSystem();
  return s ? s->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
  TweenSystem* s = ExistingSystem();
  return s ? s->KillAll(complete) : 0;
}

bool IsTweening(const Object* target) {
  TweenSystem* s = ExistingSystem();
  return s && s->IsTweening(target);
}

int Count() {
  TweenSystem* s = ExistingSystem();
  return s ? s->Count() : 0;
}

void SetDefaultEase(Ease ease) { defaultEase = ease; }
Ease DefaultEase() { return defaultEase; }

}  // namespace Tweens
}  // namespace engine
