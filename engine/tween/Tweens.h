// Making tweens: any value through a getter and a setter, delayed calls, sequences, and kills by
// target. The transform shortcuts (DOMove, DORotate, ...) come with this header.
// A tween starts on its first update after its delay, reading its start value then, and goes
// away by itself when it completes.
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRef.h"

namespace engine {

class Object;

namespace Tweens {

// Drives a value from what the getter returns at the start to endValue over `duration` seconds.
// Give it SetTarget(owner) when the getter or setter touch an object that may be destroyed.
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
TweenRef To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
TweenRef To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 endValue, float duration);
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
// A value from `from` to `to`, handed to onValue on every update.
TweenRef Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls back after `seconds` (scaled time unless ignoreTimeScale). Kill it to cancel.
TweenRef DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);
// An empty sequence, to be filled in this frame.
SequenceRef Sequence();

// Kills the tweens of a target (see TweenSystem::Kill); returns how many there were.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);
// Running tweens; a sequence counts once.
int Count();

// The ease of new tweens (OutQuad unless changed); sequences start Linear.
void SetDefaultEase(Ease ease);
Ease DefaultEase();

}  // namespace Tweens
}  // namespace engine
