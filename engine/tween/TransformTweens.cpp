/*
 * Builds tweens that read and write a Transform and launches them through detail::LaunchValue or
 * detail::Launch. Moves and scales are a getter and a setter around a value, the single-axis moves
 * share AxisMove, and rotations use EulerTween, which works on angles and writes a quaternion. A
 * null transform is logged and gives an empty handle, on which further calls do nothing. The
 * tweens keep a raw Transform pointer, so each is launched with that transform as its target,
 * which ends it when the transform goes.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
bool Present(const Transform* t, const char* what) {
  if (!t) Log::Error(std::string("tween: ") + what + " of a missing transform");
  return t != nullptr;
}

// The order matters: AxisMove uses the values as indexes into a Vec3.
enum class Axis { X, Y, Z };

// Get and Set are pointers to Transform members, so the same code serves world and local
// positions. As only one component is replaced, a DOMoveX and a DOMoveY can run on one transform
// together.
template <class Get, class Set>
TweenRef AxisMove(Transform* t, Axis axis, float to, float duration, Get get, Set set) {
  int i = static_cast<int>(axis);
  // Reads the other axes on every update, so something else may move them meanwhile.
  return detail::LaunchValue<float>([t, i, get] { return (t->*get)()[i]; },
                                    [t, i, get, set](float v) {
                                      Vec3 p = (t->*get)();
                                      p[i] = v;
                                      (t->*set)(p);
                                    },
                                    to, duration, t);
}

// Turns Euler angles from the start to the end, angle by angle, as the rotation modes say.
class EulerTween final : public detail::Tween {
 public:
  // Rotate fills these fields before the launch; Startup and Render rely on them.
  Transform* transform = nullptr;
  bool local = false;
  RotateMode mode = RotateMode::Fast;
  Vec3 end{0};

 protected:
  // From 350 to 10 degrees, Fast turns by +20 and FastBeyond360 by -340.
  void Startup() override {
    from_ = local ? transform->localEulerAngles() : transform->eulerAngles();
    for (int i = 0; i < 3; ++i)
      change_[i] = mode == RotateMode::Fast ? Mathf::DeltaAngle(from_[i], end[i]) : end[i] - from_[i];
  }
  // Only the destination cycle and time count. The pose is worked out from the start angles, not
  // from the previous pose, so no error builds up and crossed cycles need no visit.
  void Render(long long, double, long long toCycle, double toTime, bool) override {
    // Progress has already mirrored a backward cycle, so a yoyo retraces the same curve: a quarter
    // of the way back, InQuad gets 0.75 and gives 0.5625.
    float e = Eases::Evaluate(ease, static_cast<float>(Progress(toCycle, toTime)));
    // At the end, the exact requested angles rather than start plus change.
    Quat q = e == 1.0f ? Euler(end) : Euler(from_ + change_ * e);
    // Has to be the space Startup read the start angles in.
    if (local)
      transform->SetLocalRotation(q);
    else
      transform->SetRotation(q);
  }

 private:
  // In degrees, set by Startup; with FastBeyond360 a change can exceed a full turn.
  Vec3 from_{0}, change_{0};
};

TweenRef Rotate(Transform* t, const Vec3& euler, float duration, RotateMode mode, bool local) {
  if (!Present(t, "rotate")) return {};
  auto tw = std::make_shared<EulerTween>();
  tw->transform = t;
  tw->local = local;
  tw->mode = mode;
  tw->end = euler;
  // Set by hand because this tween goes through Launch, while LaunchValue is passed the transform
  // as its last argument.
  tw->target = t;
  tw->targetLife = t->life();
  // The pointer is given away here, so the fields must be set before this line.
  return detail::Launch(std::move(tw), duration);
}
}  // namespace

// Writes the whole position on each update, so it overrides a single-axis move running on the same
// transform.
TweenRef DOMove(Transform* t, const Vec3& to, float duration) {
  if (!Present(t, "move")) return {};
  return detail::LaunchValue<Vec3>([t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, to, duration,
                                   t);
}
TweenRef DOMoveX(Transform* t, float to, float duration) {
  if (!Present(t, "move")) return {};
  return AxisMove(t, Axis::X, to, duration, &Transform::position, &Transform::SetPosition);
}
TweenRef DOMoveY(Transform* t, float to, float duration) {
  if (!Present(t, "move")) return {};
  return AxisMove(t, Axis::Y, to, duration, &Transform::position, &Transform::SetPosition);
}
TweenRef DOMoveZ(Transform* t, float to, float duration) {
  if (!Present(t, "move")) return {};
  return AxisMove(t, Axis::Z, to, duration, &Transform::position, &Transform::SetPosition);
}

TweenRef DOLocalMove(Transform* t, const Vec3& to, float duration) {
  if (!Present(t, "local move")) return {};
  return detail::LaunchValue<Vec3>([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, to,
                                   duration, t);
}
// Getter and setter must name the same space; pairing localPosition with SetPosition would write
// local coordinates as world ones.
TweenRef DOLocalMoveX(Transform* t, float to, float duration) {
  if (!Present(t, "local move")) return {};
  return AxisMove(t, Axis::X, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenRef DOLocalMoveY(Transform* t, float to, float duration) {
  if (!Present(t, "local move")) return {};
  return AxisMove(t, Axis::Y, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
TweenRef DOLocalMoveZ(Transform* t, float to, float duration) {
  if (!Present(t, "local move")) return {};
  return AxisMove(t, Axis::Z, to, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

// The null check is left to Rotate, which both rotation calls share.
TweenRef DORotate(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode) {
  return Rotate(t, eulerDegrees, duration, mode, false);
}
TweenRef DOLocalRotate(Transform* t, const Vec3& eulerDegrees, float duration, RotateMode mode) {
  return Rotate(t, eulerDegrees, duration, mode, true);
}

TweenRef DOScale(Transform* t, const Vec3& to, float duration) {
  if (!Present(t, "scale")) return {};
  return detail::LaunchValue<Vec3>([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to,
                                   duration, t);
}
// The null check happens in the overload it calls.
TweenRef DOScale(Transform* t, float to, float duration) { return DOScale(t, Vec3(to), duration); }

int DOKill(const Object* target, bool complete) { return Tweens::Kill(target, complete); }

}  // namespace engine
