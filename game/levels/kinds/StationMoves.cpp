/*
 * Builds the half-second entrances and exits as position tweens that a stage can await through
 * Finished. An entrance takes the object's present place as its goal, so the object must stand
 * there when the call is made; an exit is measured from wherever it stands. A null transform gives
 * an empty tween. The steam helpers take their sound from KindStages and give it back there.
 */
#include "game/levels/kinds/StationMoves.h"

#include "game/levels/kinds/KindStages.h"

namespace game::stations {

using engine::Vec3;

engine::TweenRef EnterFromAbove(engine::Transform* t) {
  if (!t) return {};
  const float y = t->position().y;
  // Moved before it is shown, so it is not seen at its resting place first.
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

engine::TweenRef TurnLid(engine::Transform* lid, Vec3 angles) {
  return lid ? engine::DOLocalRotate(lid, angles, kLidTime) : engine::TweenRef{};
}

engine::Ref<engine::GameObject> StartSteam(const engine::Ref<engine::ParticleSystem>& steam,
                                           engine::Transform* parent) {
  if (steam) {
    steam->gameObject()->SetActive(true);
    steam->Play();
  }
  return KindStages::Sound(SoundType::Freeze, parent);
}

void EndSteam(const engine::Ref<engine::ParticleSystem>& steam, engine::Ref<engine::GameObject>& freeze,
              engine::Transform* parent) {
  if (steam) steam->transform()->SetParent(parent, true);
  KindStages::ReleaseSound(freeze);
}

// Polls once a frame, so the caller may go on a frame after the tween ends.
engine::Routine Finished(engine::TweenRef tween) {
  while (tween.IsActive()) co_await engine::NextFrame{};
}

}  // namespace game::stations
