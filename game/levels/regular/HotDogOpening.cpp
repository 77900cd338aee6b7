/*
 * Opens the hot dog boxes one after another, chaining tweens and routines: the box rises, a left
 * swipe slides off its lid, the box turns, the sausage drops out and the box leaves. The index
 * picks the current box for every step and moves on only at the end of a box, which either
 * restarts the chain or closes the whole stage.
 */
#include "game/levels/regular/HotDogOpening.h"

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/InputManager.h"
#include "game/core/SoundManager.h"

namespace game {

engine::GameObject* HotDogOpening::Current() const {
  // An index past the last box gives null, which the callers treat as nothing to open.
  return index >= 0 && index < static_cast<int>(boxes.size()) ? boxes[index].get() : nullptr;
}

void HotDogOpening::StartStage() {
  engine::GameObject* box = Current();
  if (!box) {
    engine::Log::Error("HotDogOpening: no box " + std::to_string(index) + " to open");
    return;
  }
  // The tween can outlive this component, so its callback holds a checked reference instead of a
  // bare pointer.
  engine::Ref<HotDogOpening> self = this;
  engine::DOMoveY(box->transform(), boxHeight, kRiseTime).OnComplete([self] {
    if (!self) return;
    self->inputEnabled = true;
    SetSwiping(true);
    ResetInput();
    ShowTutorial(3);
  });
}

void HotDogOpening::OnFrame() {
  if (!inputEnabled) return;
  InputManager* input = InputManager::Instance();
  if (!input || !input->swipeLeft) return;
  // Cleared before opening, so a swipe that is still reported on the next frame cannot open the
  // same box twice.
  inputEnabled = false;
  HideTutorial();
  Haptic(HapticKind::LightImpact);
  Open();
}

void HotDogOpening::Open() {
  engine::GameObject* box = Current();
  if (!box) return;
  if (SoundManager* sounds = SoundManager::Instance())
    openingSound = sounds->PlaySound(SoundType::BoxOpen, OpeningParent());
  engine::Ref<HotDogOpening> self = this;
  engine::Ref<engine::Transform> boxT = box->transform();
  // Shared by both paths below: it runs when the lid has gone, or at once when the box has none.
  auto turn = [self, boxT] {
    if (!self || !boxT) return;
    engine::DORotate(boxT.get(), self->boxRotation, kMoveTime).OnComplete([self] {
      if (self) self->StartRoutine(self->Fall());
    });
  };
  if (box->transform()->childCount() == 0) {
    engine::Log::Error("HotDogOpening: box " + std::to_string(index) + " has no lid");
    turn();
    return;
  }
  engine::Ref<engine::Transform> lid = box->transform()->GetChild(0);
  engine::DOMoveZ(lid.get(), kGoneZ, kMoveTime).OnComplete([lid, turn] {
    if (lid) lid->gameObject()->SetActive(false);
    turn();
  });
}

engine::Routine HotDogOpening::Fall() {
  engine::Ref<engine::GameObject> box = Current();
  if (!box) co_return;
  engine::Rigidbody* sausage = box->GetComponentInChildren<engine::Rigidbody>(true);
  if (sausage) {
    sausage->SetKinematic(false);
    sausage->AddForce({0, -kDropImpulse, 0}, engine::ForceMode::Impulse);
    // The sausage leaves the box before the box slides away and is switched off; otherwise it
    // would go with it.
    sausage->transform()->SetParent(piecesParent ? piecesParent.get() : OpeningParent(), true);
    AddPiece(sausage->gameObject());
  } else {
    engine::Log::Error("HotDogOpening: box " + std::to_string(index) + " holds no sausage");
  }
  co_await engine::WaitSeconds{0.5f};
  // The box may have been destroyed during the wait, so it is checked again.
  if (!box) co_return;
  engine::Ref<HotDogOpening> self = this;
  engine::DOMoveZ(box->transform(), kGoneZ, kMoveTime).OnComplete([self] {
    if (self) self->StartRoutine(self->CompleteStage());
  });
}

engine::Routine HotDogOpening::CompleteStage() {
  if (engine::GameObject* box = Current()) box->SetActive(false);
  // Each box brings its own sound; it goes back with the box.
  StopSound(openingSound);
  // With three boxes the index goes 0, 1, 2, and each of the first two endings starts the next
  // box; at 3 the code falls through to the closing steps.
  ++index;
  if (index < static_cast<int>(boxes.size())) {
    StartStage();
    co_return;
  }
  ResetBar();
  LightStageDot();
  PlayStageEffect();
  Greet();
  // Swipe mode goes off, but the touch is kept.
  SetSwiping(false);
  CloseStep();
  co_await engine::WaitSeconds{0.5f};
  ShowInterstitial(kPlacement);
}

}  // namespace game
