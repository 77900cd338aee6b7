/*
 * Shows the progress towards the next level-track entry as a bar with a percentage and animates it
 * by one level. CheckFill or SetUI must run before FillTool, since they set the share shown and
 * the target it moves between. FillTool ends in StopFill, which also serves to cut the animation
 * short.
 */
#include "game/progression/UnlockItemLoading.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManager.h"
#include "game/progression/UnlockManager.h"
#include "game/ui/UIController.h"

namespace game {

std::string UnlockItemLoading::PercentText(float amount) {
  // 0.7f times 100 is about 69.999999, which floor alone would turn into 69; the small addition
  // lifts it over 70.
  double percent = std::floor(static_cast<double>(amount) * 100 + 1e-4);
  // Written as a negated range so that NaN, which fails both comparisons, also becomes 0 before
  // the cast to an integer.
  if (!(percent >= -1e9 && percent <= 1e9)) percent = 0;
  return std::to_string(static_cast<long long>(percent)) + "%";
}

bool UnlockItemLoading::CheckFill() {
  UnlockManager* track = UnlockManager::Instance();
  if (!track || track->AllUnlocked()) {
    gameObject()->SetActive(false);
    return false;
  }
  gameObject()->SetActive(true);
  SetUI();
  return true;
}

void UnlockItemLoading::SetUI() {
  UnlockManager* track = UnlockManager::Instance();
  const UnlockProperties* entry = track ? track->GetCurrentUnlock() : nullptr;
  if (!entry) return;
  if (ItemImage) ItemImage->sprite = entry->itemImage;
  // With a gap of 4 levels and 2 done, the bar shows 0.5 and the target is 0.75. With 3 done the
  // target is 1, and the unlock screen is prepared.
  Show(track->GetCurrentUnlockProgress(0));
  amountToFill = track->GetCurrentUnlockProgress(1);
  if (amountToFill >= 1)
    if (UIController* ui = UIController::Instance())
      ui->SetUnlockScreen(entry->itemImage, UnlockScreenText(entry->itemName));
}

engine::Routine UnlockItemLoading::FillTool() {
  float start = shown_;
  float t = 0;
  if (SoundManager* sounds = SoundManager::Instance()) sound = sounds->PlaySound(SoundType::Bar);
  while (true) {
    co_await engine::WaitEndOfFrame{};
    // Time is counted as a fraction of fillTime; a fillTime of 0 or less finishes in the first
    // frame instead of dividing by it.
    t = fillTime > 0 ? t + engine::Time::deltaTime() / fillTime : 1;
    // The clamp keeps a long last frame from overshooting. From 0.5 to 0.75, t of 0.4 shows 0.6.
    Show(start + (amountToFill - start) * std::min(t, 1.0f));
    if (t >= 1) break;
  }
  StopFill();
}

void UnlockItemLoading::StopFill() {
  Show(amountToFill);
  // Forgotten once returned: the pool hands the object to the next sound that asks.
  if (engine::GameObject* playing = sound.get()) {
    if (auto* source = playing->GetComponent<engine::AudioSource>()) source->Stop();
    engine::PoolManager::Despawn(playing);
  }
  sound = nullptr;
}

void UnlockItemLoading::Show(float amount) {
  shown_ = amount;
  if (Fill) Fill->SetFillAmount(amount);
  if (fillPercent) fillPercent->text = PercentText(amount);
}

}  // namespace game
