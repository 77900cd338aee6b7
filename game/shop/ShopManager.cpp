/*
 * Sells category upgrades and keeps the rest of the shop in step with each sale. OnCreated settles
 * which of the two interfaces is in use, and later code works through uiCash and buttons alone. A
 * sale checks the coins, pays, upgrades the category, then refreshes the minimum price and the
 * buttons. Leaving is a one-way routine that fades out before the scene changes.
 */
#include "game/shop/ShopManager.h"

#include <climits>

#include "engine/audio/AudioSource.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"

namespace game {

void ShopManager::OnCreated() {
  if (!AssignInstance(this)) return;
  if (MainManager* main = MainManager::Instance()) main->StartRoutine(main->FadeIn());
  const bool improved = PlayerData::UIIMPROVEMENTS.Get() != 0;
  if (OldUI) OldUI->SetActive(!improved);
  if (UI) UI->SetActive(improved);
  if (!improved) {
    uiCash = uiCashOld;
    buttons = buttonsOld;
  }
  LocalizationManager* loc = LocalizationManager::Instance();
  if (BackBtnText && loc && loc->Language() != LocalizationLanguageEnum::English) {
    BackBtnText->enableAutoSizing = true;
    BackBtnText->fontSizeMax = 115;
  }
}

void ShopManager::UpdateMinCash() {
  int lowest = INT_MAX;
  for (const auto& upgrade : upgrades)
    if (upgrade && !upgrade->IsFullyUpgraded()) lowest = std::min(lowest, upgrade->GetCash());
  // The stored value only rises: with 500 stored, next prices of 700 and 900 make it 700, while a
  // lowest price of 300 leaves it at 500.
  if (PlayerData::MINSHOPCASH.Get() < lowest) PlayerData::MINSHOPCASH.Set(lowest);
}

bool ShopManager::UpgradeItem(ShopUpgrade* shopUpgrade, bool isRV) {
  if (!shopUpgrade || shopUpgrade->IsFullyUpgraded()) return false;
  // Read before Upgrade() moves the category on, so the payment is for the upgrade being sold. A
  // video purchase skips both the balance check and the payment.
  const int price = shopUpgrade->GetCash();
  if (!isRV) {
    if (PlayerData::CASHCOUNT.Get() < price) {
      if (uiCash) uiCash->ShowCashAlert();
      return false;
    }
    if (uiCash)
      uiCash->StartRoutine(uiCash->ReduceCash(price));
    else
      PlayerData::CASHCOUNT.Add(-price);
  }
  PlayButtonSound();
  shopUpgrade->Upgrade();
  UpdateMinCash();
  for (const auto& button : buttons)
    if (button) button->SetUpgradeAvailable();
  return true;
}

void ShopManager::SpawnEffect(const engine::Vec3& position) {
  if (effect) {
    engine::GameObject* copy = engine::PoolManager::Spawn(effect);
    if (copy) {
      copy->transform()->SetPosition(position);
      engine::PoolManager::Despawn(copy, kEffectLifetime);
    }
  }
  // Played even when no effect is set; the sound objects go back to the pool after the same 3
  // seconds.
  if (SoundManager* sound = SoundManager::Instance())
    for (SoundType type : {SoundType::Upgrade, SoundType::StageCompletion})
      if (engine::GameObject* played = sound->PlaySound(type)) engine::PoolManager::Despawn(played, kEffectLifetime);
}

// The first press keeps the object SoundManager returns; later presses replay its audio source
// instead of asking for another.
void ShopManager::PlayButtonSound() {
  if (buttonSound) {
    if (auto* source = buttonSound->GetComponent<engine::AudioSource>()) source->Play();
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) buttonSound = sound->PlaySound(SoundType::Button);
}

void ShopManager::OpenLevel() {
  // A second press while the fade runs would queue a second load.
  if (leaving_) return;
  leaving_ = true;
  StartRoutine(LeaveShop());
}

engine::Routine ShopManager::LeaveShop() {
  // Waiting for the fade keeps the scene on screen until it is covered; without a MainManager
  // instance the switch comes at once.
  if (MainManager* main = MainManager::Instance()) co_await main->FadeOut();
  MainManager::SwitchScene("Level");
}

}  // namespace game
