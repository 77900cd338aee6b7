/*
 * Moves a knife that enters from the side, is lowered by a press and then follows the drag until
 * the stage is completed. Touch handlers go through ToggleSpreading, which starts the height tween
 * and switches the probe; the end of a lowering sets canMove, and from then on OnFrame writes the
 * position. inputEnabled opens after the entry slide, and spreadingFinished closes the work for
 * good.
 */
#include "game/tools/WaffleKnife.h"

#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/tools/ToolBounds.h"
#include "game/ui/UIController.h"

namespace game {

using engine::Vec3;

void WaffleKnife::OnStart() {
  touch_.Subscribe(
      this, [this] { OnTap(); }, [this](bool held) { OnHold(held); }, [this] { OnStop(); });
  bounds = BoundsOrUnbounded(boundry.get(), "waffle knife");
  startHeight = transform()->position().y;
  // Lets OnFrame keep the collider's centre, not the knife's origin, inside the boundary; without
  // a collider the offset stays 0.
  if (auto* own = GetComponent<engine::Collider>()) boundsOffset = own->bounds().center.z - transform()->position().z;
}

void WaffleKnife::OnDisabled() { touch_.Unsubscribe(); }

void WaffleKnife::StartSpreading() {
  engine::Transform* t = transform();
  float x = t->position().x;
  t->SetPosition(t->position() + Vec3(25, 0, 0));
  engine::DOMoveX(t, x, 0.75f).OnComplete([this] {
    if (UIController* ui = UIController::Instance()) ui->ShowTutorial(0);
    inputEnabled = true;
  });
}

void WaffleKnife::OnTap() {
  if (inputEnabled && !spreadingFinished) ToggleSpreading(true, false);
}

void WaffleKnife::OnHold(bool held) {
  if (!inputEnabled) return;
  // A finger down since before the knife came in lowers it on its first hold.
  if (held && !lowered_ && !spreadingFinished) ToggleSpreading(true, false);
  isHeld = held;
}

void WaffleKnife::OnStop() {
  if (!spreadingFinished) ToggleSpreading(false, false);
}

void WaffleKnife::ToggleSpreading(bool start, bool complete) {
  lowered_ = start;
  if (start) {
    ChangeHeight(true);
    if (spreadBoxCast) spreadBoxCast->gameObject()->SetActive(true);
    return;
  }
  // Must be off while the knife rises, because OnFrame writes the lowered height back and would
  // hold it down.
  canMove = false;
  ChangeHeight(false);
  spreadingSound.Pause();
  if (spreadBoxCast) spreadBoxCast->gameObject()->SetActive(false);
  if (complete) CompleteSpreading();
}

void WaffleKnife::ChangeHeight(bool lower) {
  // Two tweens at once would pull the height in different directions. The new one takes the full
  // lowerSpeed even from halfway.
  if (lowerTween.IsPlaying()) lowerTween.Kill();
  lowerTween =
      engine::DOMoveY(transform(), lower ? startHeight - lowerHeight : startHeight, std::max(lowerSpeed, 0.0f));
  if (!lower) return;
  lowerTween.OnComplete([this] {
    if (InputManager* input = InputManager::Instance()) input->ResetMousePos();
    // Taken once the knife is down, since OnFrame uses its y as the working height as well as
    // measuring the drag from x and z.
    startPos = transform()->position();
    canMove = true;
  });
}

void WaffleKnife::OnFrame() {
  if (!isHeld || !canMove || spreadingFinished) return;
  InputManager* input = InputManager::Instance();
  if (!input) return;
  if (!tutorialShown) {
    if (UIController* ui = UIController::Instance()) ui->DisableTutorial(true);
    tutorialShown = true;
  }
  float x = engine::Mathf::Clamp(startPos.x + (input->startPos.x - input->endPos.x) * inputMultiplier, bounds.min().x,
                                 bounds.max().x);
  // With an offset of 0.5 and a boundary from -2 to 2, the knife's z may run from -2.5 to 1.5,
  // which keeps the collider's centre within -2 to 2.
  float z = engine::Mathf::Clamp((input->startPos.y - input->endPos.y) * inputMultiplier + startPos.z,
                                 bounds.min().z - boundsOffset, bounds.max().z - boundsOffset);
  transform()->SetPosition({x, startPos.y, z});
  if (!input->isStationary) {
    spreadingSound.On(SoundType::WaffleSpread, transform());
    HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
  } else {
    spreadingSound.Pause();
  }
}

void WaffleKnife::CompleteSpreading() {
  inputEnabled = false;
  // Blocks a finger that is still down from lowering or dragging the knife while it slides away.
  spreadingFinished = true;
  // The stage is over: its looping sound goes back to the pool.
  spreadingSound.Release();
  engine::Transform* t = transform();
  engine::DOMoveX(t, t->position().x + 25, 0.5f).OnComplete([this] { gameObject()->SetActive(false); });
}

}  // namespace game
