/*
 * Runs one peel at a time as a chain driven by `index`: StartStage plays the intro and sets
 * isPeeling, the physics step then calls Peel until its scrub reports the end, and CompletePeel
 * clears the banana away and either starts the next or closes the step. The routines look the
 * banana up through Current(), so `index` may move on only after MoveSkinOut has finished.
 * MoveBanana runs beside that chain and keeps its own index.
 */
#include "game/levels/regular/BananaPeeling.h"

#include <algorithm>
#include <string>

namespace game {

engine::Animator* BananaPeeling::Current() const {
  return index >= 0 && index < static_cast<int>(peelAnims.size()) ? peelAnims[index].get() : nullptr;
}

engine::Routine BananaPeeling::StartStage() {
  engine::Ref<engine::Animator> banana = Current();
  if (!banana) {
    engine::Log::Error("BananaPeeling: no banana " + std::to_string(index) + " to peel");
    co_return;
  }
  banana->SetEnabled(true);
  // The object can go away during the wait, so the reference is tested again before use. Peeling
  // opens only after the clip: a swipe made during the intro does not scrub.
  co_await WaitForClipEnd(banana);
  if (!banana) co_return;
  banana->applyRootMotion = true;
  isPeeling = true;
  ResetInput();
  ShowTutorial(2);
}

void BananaPeeling::OnPhysicsStep() {
  if (isPeeling) Peel();
}

void BananaPeeling::Peel() {
  engine::Animator* banana = Current();
  if (!banana) return;
  int count = static_cast<int>(peelAnims.size());
  ScrubResult r =
      ScrubStep(scrub::kBanana, *banana, inputDamping, index, count, {&peelingSound, nullptr}, OpeningParent());
  if (r.ended) StartRoutine(CompletePeel());
}

engine::Routine BananaPeeling::CompletePeel() {
  // Cleared before the first wait, or the next physics step would call Peel again and could start
  // a second completion.
  isPeeling = false;
  SetSwiping(false);
  ResetInput();
  HideTutorial();
  Haptic(HapticKind::HeavyImpact);
  StopSound(peelingSound);
  // Awaited before `++index`, since MoveSkinOut finds its banana by the current index.
  co_await MoveSkinOut();
  ++index;
  if (index < static_cast<int>(peelAnims.size())) {
    StartRoutine(StartStage());
    co_return;
  }
  ResetBar();
  HideTutorial();
  LightStageDot();
  PlayStageEffect();
  Greet();
  if (bananaPiecesParent) AddPiece(bananaPiecesParent->gameObject());
  CloseStep();
  ShowInterstitial("post_banana_peel");
}

engine::Routine BananaPeeling::MoveSkinOut() {
  engine::Ref<engine::Animator> banana = Current();
  if (!banana) co_return;
  banana->SetEnabled(false);
  StartRoutine(MoveBanana(index));
  std::vector<engine::Ref<engine::Transform>> strips;
  // The fruit is child 4, so stopping at four keeps it out of the strips; a banana with fewer
  // children gives only those it has.
  for (int i = 0; i < std::min(kStrips, banana->transform()->childCount()); ++i)
    strips.emplace_back(banana->transform()->GetChild(i));
  float t = 0;
  while (t < 1) {
    // Capped at 1 so the last step lands exactly on kStripsGone. Halfway, at t = 0.5, a strip
    // stands at local x -1250.
    t = std::min(1.0f, t + engine::Time::deltaTime() / moveOutTime);
    for (auto& strip : strips)
      if (strip) strip->SetLocalPosition(engine::Lerp(engine::Vec3(0), kStripsGone, t));
    if (t < 1) co_await engine::NextFrame{};
  }
}

engine::Routine BananaPeeling::MoveBanana(int bananaIndex) {
  engine::Ref<engine::Animator> banana =
      bananaIndex < static_cast<int>(peelAnims.size()) ? peelAnims[bananaIndex].get() : nullptr;
  if (!banana) co_return;
  engine::Transform* bananaObject = banana->transform();
  // Child 4 exists only from five children up: with exactly four, 4 <= 4 stops here.
  if (bananaObject->childCount() <= kFruit) {
    engine::Log::Error("BananaPeeling: banana " + std::to_string(bananaIndex) + " has no fruit child");
    co_return;
  }
  engine::Ref<engine::Transform> fruit = bananaObject->GetChild(kFruit);
  engine::Ref<engine::Transform> target;
  if (bananaPiecesParent && bananaIndex < bananaPiecesParent->childCount())
    target = bananaPiecesParent->GetChild(bananaIndex);
  else
    engine::Log::Error("BananaPeeling: no place for banana " + std::to_string(bananaIndex) + "; it stays where it is");
  engine::Vec3 fromPosition = fruit->position();
  engine::Quat fromRotation = fruit->rotation();
  float t = 0;
  // Without a target the loop is skipped and the fruit keeps its place. The target's pose is read
  // anew each frame, while the start pose stays fixed.
  while (target && t < 1) {
    t = std::min(1.0f, t + engine::Time::deltaTime() / moveOutTime);
    if (!fruit || !target) co_return;
    fruit->SetPositionAndRotation(engine::Lerp(fromPosition, target->position(), t),
                                  engine::Slerp(fromRotation, target->rotation(), t));
    if (t < 1) co_await engine::NextFrame{};
  }
  if (!fruit || !banana) co_return;
  banana->SetEnabled(false);
  // The fruit leaves the banana before the banana is switched off, otherwise it would be hidden
  // along with its parent.
  fruit->SetParent(target ? target.get() : bananaPiecesParent.get(), true);
  banana->gameObject()->SetActive(false);
}

}  // namespace game
