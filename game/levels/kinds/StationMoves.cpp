#include "game/levels/kinds/StationMoves.h"

namespace game::stations {

using engine::Vec3;

engine::TweenRef EnterFromAbove(engine::Transform* t) {
  if (!t) return {};
  const float y = t->position().y;
  t->SetPosition(t->position() + Vec3(0, kAbove, 0));
  t->gameObject()->SetActive(true);
  return engine::DOMoveY(t, y, kMoveTime);
}

engine::TweenRef EnterFromSide(engine::Transform* t, float delay) {
  if (!t) return {};
  const float x = t->position().x;
  t->SetPosition(t->position() + Vec3(kAside, 0, 0));
  t->gameObject()->SetActive(true);
  return engine::DOMoveX(t, x, kMoveTime).SetDelay(delay);
}

engine::TweenRef LeaveUp(engine::Transform* t) {
  if (!t) return {};
  return engine::DOMoveY(t, t->position().y + kAbove, kMoveTime);
}

engine::TweenRef LeaveSide(engine::Transform* t) {
  if (!t) return {};
  return engine::DOMoveX(t, t->position().x + kAside, kMoveTime);
}

engine::Routine Finished(engine::TweenRef tween) {
  while (tween.IsActive()) co_await engine::NextFrame{};
}

}  // namespace game::stations
