#include "game/levels/regular/CakeCutting.h"

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/InputManager.h"

namespace game {

void CakeCutting::TakeAnimator() {
  if (!anim) anim = GetComponentInChildren<engine::Animator>(true);
}

void CakeCutting::OnStart() { TakeAnimator(); }

engine::Routine CakeCutting::StartStage() {
  TakeAnimator();
  co_await IntroThenSwipe(anim, 2);
  inputEnabled = true;
  canCut = true;
}

void CakeCutting::OnPhysicsStep() {
  if (!inputEnabled || !canCut) return;
  InputManager* input = InputManager::Instance();
  // The flag stays set while the finger is down: a finger held through a pass cuts again.
  if (!input || !input->swipeDown) return;
  canCut = false;
  StartRoutine(Cut());
}

engine::Routine CakeCutting::Cut() {
  if (anim) anim->SetInteger("Index", index);
  co_await engine::WaitSeconds{kPassTime};
  ++index;
  if (index <= kCuts) {
    // A finger still down cuts again at once; the input keeps a lifted swipe's flag up until the
    // next touch, so once the finger is off the next cut needs a new swipe.
    InputManager* input = InputManager::Instance();
    if (input && !input->Dragging) input->swipeDown = false;
    canCut = true;
    co_return;
  }
  inputEnabled = false;
  HideTutorial();
  if (!anim) {
    engine::Log::Error("CakeCutting: no cake animator; the slices stay where they are");
    co_return;
  }
  engine::Ref<engine::Transform> cake = anim->transform();
  anim->SetEnabled(false);
  engine::DOLocalMoveX(cake.get(), kSlideX, 0.5f);
  co_await engine::WaitSeconds{0.25f};
  if (!cake) co_return;
  engine::TweenRef turn = engine::DORotate(cake.get(), rotateAngle, 0.5f);
  co_await engine::WaitSeconds{0.5f};
  // The slices go when the turn is over, before the cake board starts to leave.
  engine::WaitWhile turning{[turn] { return turn.IsActive(); }};
  co_await turning;
  ReleaseSlices();
  if (!cake) co_return;
  engine::Ref<CakeCutting> self = this;
  engine::DOMoveZ(cake.get(), kGoneZ, 0.75f).OnComplete([self, cake] {
    if (cake) cake->gameObject()->SetActive(false);
    if (self) self->CompleteCut();
  });
}

void CakeCutting::ReleaseSlices() {
  if (!anim) return;
  engine::Transform* to = piecesParent ? piecesParent.get() : OpeningParent();
  for (engine::Rigidbody* slice : anim->GetComponentsInChildren<engine::Rigidbody>(true)) {
    slice->transform()->SetParent(to, true);
    slice->SetKinematic(false);
    slice->AddForce({0, -kDropImpulse, 0}, engine::ForceMode::Impulse);
    AddPiece(slice->gameObject());
  }
}

void CakeCutting::CompleteCut() {
  CloseStage(true, false);
  ShowInterstitial(kPlacement);
}

}  // namespace game
