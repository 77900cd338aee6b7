/*
 * Opens the wrappers in turn, with `index` naming the current one. StartStage raises a wrapper and
 * sets isOpening once it is up; the physics step then scrubs it through Open until the end is
 * reported, and CompleteOpen awaits ChocolateFall before moving to the next wrapper or closing the
 * step.
 */
#include "game/levels/regular/ChocolateOpening.h"

#include <algorithm>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/store/Random.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Animator* ChocolateOpening::Current() const {
  return index >= 0 && index < static_cast<int>(openAnims.size()) ? openAnims[index].get() : nullptr;
}

void ChocolateOpening::StartStage() {
  engine::Animator* wrapper = Current();
  if (!wrapper) {
    engine::Log::Error("ChocolateOpening: no wrapper " + std::to_string(index) + " to open");
    return;
  }
  engine::Ref<engine::Animator> opening = wrapper;
  engine::Ref<ChocolateOpening> self = this;
  // The tween can outlive the level object or the wrapper, so the callback holds references and
  // tests both. Setting isOpening here keeps swipes made during the rise from scrubbing.
  engine::DOMoveY(wrapper->transform(), wrapperHeight, kRiseTime).OnComplete([self, opening] {
    if (!self || !opening) return;
    opening->SetEnabled(true);
    self->isOpening = true;
    ResetInput();
    ShowTutorial(1);
  });
}

void ChocolateOpening::OnPhysicsStep() {
  if (isOpening) Open();
}

void ChocolateOpening::Open() {
  engine::Animator* wrapper = Current();
  if (!wrapper) return;
  int count = static_cast<int>(openAnims.size());
  ScrubResult r = ScrubStep(scrub::kChocolate, *wrapper, inputDamping, index, count, {&openingSound, &soundPlayed},
                            OpeningParent());
  if (r.ended) StartRoutine(CompleteOpen());
}

engine::Routine ChocolateOpening::CompleteOpen() {
  // Cleared before the wait below, so later physics steps cannot complete the same wrapper twice.
  isOpening = false;
  SetSwiping(false);
  ResetInput();
  HideTutorial();
  Haptic(HapticKind::HeavyImpact);
  StopSound(openingSound);
  soundPlayed = false;
  // ChocolateFall finds its wrapper by `index`, which therefore may not advance until it is done.
  co_await ChocolateFall();
  ++index;
  if (index < static_cast<int>(openAnims.size())) {
    StartStage();
    co_return;
  }
  ResetBar();
  LightStageDot();
  PlayStageEffect();
  Greet();
  CloseStep();
  co_await engine::WaitSeconds{0.5f};
  ShowInterstitial("post_chocolate_open");
}

engine::Routine ChocolateOpening::ChocolateFall() {
  engine::Ref<engine::Animator> wrapper = Current();
  if (!wrapper) co_return;
  wrapper->SetEnabled(false);
  engine::Ref<engine::Rigidbody> bar = wrapper->GetComponentInChildren<engine::Rigidbody>(true);
  if (bar) {
    // The bar must leave the wrapper first: the wrapper is later moved away and switched off, and
    // would take a child with it.
    bar->transform()->SetParent(OpeningParent(), true);
    bar->SetKinematic(false);
  } else {
    engine::Log::Error("ChocolateOpening: wrapper " + std::to_string(index) + " holds no bar");
  }
  co_await engine::WaitSeconds{0.5f};
  if (bar) {
    // After half a second of falling the bar gets a fixed turn of 1 about z and a random one
    // between -0.2 and 0.2 about y. A wrapper without a bar skips this and adds no piece, but
    // still leaves.
    bar->AddTorque({0, engine::Random::Range(-kBarSpin, kBarSpin), 1}, engine::ForceMode::Impulse);
    AddPiece(bar->gameObject());
  }
  if (!wrapper) co_return;
  engine::Transform* out = wrapper->transform();
  engine::Vec3 from = out->position();
  engine::Vec3 to{from.x, from.y, kWrapperGoneZ};
  float t = 0;
  while (t < 1) {
    // With the default half second, a 0.1 second frame advances t by 0.2; the cap makes the last
    // step end exactly at the goal.
    t = std::min(1.0f, t + engine::Time::deltaTime() / wrapperMoveOutTime);
    if (!wrapper) co_return;
    out->SetPosition(engine::Lerp(from, to, t));
    if (t < 1) co_await engine::NextFrame{};
  }
  out->gameObject()->SetActive(false);
}

}  // namespace game
