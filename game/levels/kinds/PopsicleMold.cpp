/*
 * Holds the mold's changing look and its movements, while the order of the stages is left to its
 * callers. Filling turns a 0 to 1 amount into a syrup value and moves the surface along with it;
 * freezing then hides the surface and the shell and shows the stick. The turns are routines
 * stepped frame by frame, and isFlipped remembers which side faces the player between them.
 */
#include "game/levels/kinds/PopsicleMold.h"

#include <algorithm>

#include "engine/store/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoreLinks.h"
#include "game/levels/regular/Pourer.h"

namespace game {

using engine::Vec3;

void PopsicleMold::OnStart() {
  if (stick) stick->SetActive(false);
  if (pouringStart) {
    // Kept because filling moves this same transform; blending from its current place would add
    // each step onto the last.
    startPos = pouringStart->localPosition();
    pouringStart->gameObject()->SetActive(false);
  }
}

float PopsicleMold::GetFillValue(float t) {
  // An amount beyond the ends is held there, so 1.2 fills like 1. At 0.5 the surface stands half
  // way between startPos and pouringEnd, and the returned value half way between its own two
  // limits.
  t = engine::Mathf::Clamp01(t);
  if (pouringStart && pouringEnd)
    pouringStart->SetLocalPosition(engine::Lerp(startPos, pouringEnd->localPosition(), t));
  return engine::Mathf::Lerp(syrupStartValue, syrupEndValue, t);
}

void PopsicleMold::Play(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& ps : systems) {
    if (!ps) continue;
    // The object is switched on first, because a particle system on an inactive object does not
    // play.
    if (!ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
    if (!ps->isPlaying()) ps->Play();
  }
}

void PopsicleMold::Stop(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  for (const auto& ps : systems)
    if (ps && ps->isPlaying()) ps->Stop();
}

void PopsicleMold::Activate(const engine::Ref<engine::GameObject>& object) {
  if (object && !object->activeSelf()) object->SetActive(true);
}

void PopsicleMold::EnablePoisonEffects() { Play(poisonEffects); }
void PopsicleMold::EnableFireLiquidEffects() { Play(fireLiquidEffects); }
void PopsicleMold::EnableStinkEffects() { Activate(stinkEffects); }
void PopsicleMold::EnableFireEffects() { Activate(fireEffects); }
void PopsicleMold::StopPoisonEffects() { Stop(poisonEffects); }
void PopsicleMold::StopFireLiquidEffects() { Stop(fireLiquidEffects); }

void PopsicleMold::Freeze() {
  if (pouringStart) pouringStart->gameObject()->SetActive(false);
  if (pouringEnd) pouringEnd->gameObject()->SetActive(false);
  if (moldObject) moldObject->SetActive(false);
  if (stick) stick->SetActive(true);
}

engine::Routine PopsicleMold::RotateMold() {
  engine::Quat from = transform()->rotation();
  // Relative to the present rotation: half a turn about z is added to whatever angles the mold
  // has.
  engine::Quat to = engine::Euler(engine::EulerAngles(from) + Vec3(0, 0, 180));
  float t = 0;
  do {
    t = StepOver(t, rotateTime);
    transform()->SetRotation(engine::Lerp(from, to, t));
    co_await engine::NextFrame{};
  } while (t < 1);
}

engine::Routine PopsicleMold::MoveToToppingPos(Vec3 pos) {
  // Started without being awaited, so the turn runs alongside the move below, which takes one
  // second of scaled time.
  StartRoutine(RotateForTopping(1));
  Vec3 from = transform()->position();
  float t = 0;
  do {
    t = std::min(t + engine::Time::deltaTime(), 1.0f);
    transform()->SetPosition(engine::Lerp(from, pos, t));
    co_await engine::NextFrame{};
  } while (t < 1);
}

engine::Routine PopsicleMold::RotateForTopping(float time) {
  engine::Quat from = transform()->rotation();
  // The targets are fixed angles and not added to the present ones, so repeated flips cannot
  // drift: 180 about x, then 0, then 180 again.
  engine::Quat to = engine::Euler(isFlipped ? Vec3(0) : Vec3(180, 0, 0));
  for (float t = 0; t < 1;) {
    t = StepOver(t, time);
    transform()->SetRotation(engine::Lerp(from, to, t));
    // No frame is waited after the last step, so isFlipped and the collider change in the same
    // frame the turn ends.
    if (t < 1) co_await engine::NextFrame{};
  }
  isFlipped = !isFlipped;
  // Switched on only once the turn is over, and found even under an inactive child.
  if (mask)
    if (auto* collider = mask->GetComponentInChildren<engine::Collider>(true)) collider->SetEnabled(true);
}

engine::Routine PopsicleMold::Flip() {
  const float y = transform()->position().y;
  const float half = rotateTime * 0.5f;
  // The rise by 3 and the fall back each take half of rotateTime, so the hop lasts as long as the
  // turn awaited below. The height is captured beforehand, so the mold comes down to where it
  // began.
  engine::DOMoveY(transform(), y + 3, half).SetEase(engine::Ease::InOutQuad).OnComplete([this, y, half] {
    engine::DOMoveY(transform(), y, half).SetEase(engine::Ease::InOutQuad);
  });
  co_await RotateForTopping(rotateTime);
}

Vec3 PopsicleMold::GetRandomSpawnPosition() const {
  if (!ingredientSpawnPoint) return transform()->position();
  engine::Bounds b = ingredientSpawnPoint->bounds();
  // Only x varies across the area; height and depth stay at its centre, so several pieces fall in
  // a row along the mold.
  return {engine::Random::Range(b.min().x, b.max().x), b.center.y, b.center.z};
}

namespace {

// The customers show a served popsicle by its mold.
const bool linked = [] {
  // Runs during static initialisation, with linked there only to carry it. The hook lets the
  // customer code ask for a dessert's mold type without including this class, and a dessert with
  // no mold gives None.
  coreLinks.pieces.popsicleMoldTypeOf = [](const engine::GameObject* dessert) {
    const PopsicleMold* mold = dessert->GetComponentInChildren<PopsicleMold>(true);
    return mold ? mold->moldType : PopsicleMoldType::None;
  };
  return true;
}();

}  // namespace

}  // namespace game
