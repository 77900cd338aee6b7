// Tweens of a Transform: world or local position (whole or one axis), rotation to Euler angles
// (degrees, z-x-y) and local scale. Each targets its transform, so it dies with its object and
// DOKill(transform) stops it.
#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenRef.h"

namespace engine {

class Object;
class Transform;

enum class RotateMode {
  Fast,           // each angle takes the shorter way round (at most 180 degrees)
  FastBeyond360,  // each angle turns by the plain difference, so 360 spins once
};

TweenRef DOMove(Transform* t, const Vec3& to, float duration);
TweenRef DOMoveX(Transform* t, float to, float duration);
TweenRef DOMoveY(Transform* t, float to, float duration);
TweenRef DOMoveZ(Transform* t, float to, float duration);
TweenRef DOLocalMove(Transform* t, const Vec3& to, float duration);
TweenRef DOLocalMoveX(Transform* t, float to, float duration);
TweenRef DOLocalMoveY(Transform* t, float to, float duration);
TweenRef DOLocalMoveZ(Transform* t, float to, float duration);
TweenRef DORotate(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenRef DOLocalRotate(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
// Local scale.
TweenRef DOScale(Transform* t, const Vec3& to, float duration);
TweenRef DOScale(Transform* t, float to, float duration);

// Kills the tweens targeting this object (a transform, or anything given to SetTarget).
int DOKill(const Object* target, bool complete = false);

}  // namespace engine
