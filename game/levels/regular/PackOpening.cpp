/*
 * Takes a pack from its intro through the scrubbed wrapper to the pour and the closing of the
 * stage. A derived class runs AwaitIntroThenGoLive, which raises isOpening last, so no physics
 * step scrubs before the intro is over.
 */
#include "game/levels/regular/PackOpening.h"

namespace game {

void PackOpening::OnCreated() {
  RegisterMessage("EnablePhysics", [this] { EnablePhysics(); });
}

void PackOpening::OnStart() {
  if (!anim) anim = GetComponent<engine::Animator>();
}

void PackOpening::OnPhysicsStep() {
  if (isOpening) Open();
}

engine::Routine PackOpening::AwaitIntroThenGoLive() {
  if (!anim) anim = GetComponent<engine::Animator>();
  if (anim) anim->SetEnabled(true);
  co_await WaitForClipEnd(anim);
  if (anim) anim->applyRootMotion = true;
  SetSwiping(true);
  ResetInput();
  ShowTutorial(2);
  isOpening = true;
}

void PackOpening::Open() {
  if (!openAnim) return;
  // No played flag is passed, so Row() must give a PauseResume row: a StopRestart sound would be
  // neither stopped nor restarted.
  ScrubResult r = ScrubStep(Row(), *openAnim, inputDamping, 0, 1, {&openingSound, nullptr}, OpeningParent());
  // Pour clears isOpening before its first wait, so it starts once.
  if (r.ended) StartRoutine(Pour());
}

engine::Routine PackOpening::Pour() {
  isOpening = false;
  StopSound(openingSound);
  HideTutorial();
  co_await engine::WaitSeconds{0.1f};
  if (anim) anim->Play("Pour", 0);
  co_await engine::WaitSeconds{0.01f};
  co_await engine::WaitWhile{[this] { return PlaysBelowEnd(anim.get(), "Pour"); }};
  CompleteStage();
}

void PackOpening::CompleteStage() {
  CloseStage(false, true);
  ShowInterstitial(Placement());
}

}  // namespace game
