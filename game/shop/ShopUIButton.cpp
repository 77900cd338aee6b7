/*
 * Keeps a category's purchase button in step with its ShopUpgrade and the stored coins. On start
 * the offer is chosen first, coins or video, and then the labels are filled. A press goes by
 * isRewarded, not by the coin count, so SetUpgradeAvailable has to run again after the coins
 * change. While the video is offered, its readiness is polled each frame.
 */
#include "game/shop/ShopUIButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPRewardedAds.h"
#include "game/shop/RewardedVideo.h"
#include "game/shop/ShopManager.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

std::string ShopUIButton::Location() const {
  // Without a shopUpgrade the location is that of Interior, so the pointer is not read when null.
  switch (shopUpgrade ? shopUpgrade->upgradeType : ShopUpgradeType::Interior) {
    case ShopUpgradeType::Interior: return "props_upgrade";
    case ShopUpgradeType::FloorAndWalls: return "room_upgrade";
    case ShopUpgradeType::IceCreamCart: return "icecream_tray_upgrade";
  }
  return "props_upgrade";
}

void ShopUIButton::OnStart() {
  SetUpgradeAvailable();
  SetButton();
}

void ShopUIButton::SetButton() {
  auto* button = GetComponent<engine::Button>();
  // Also true when shopUpgrade is missing, which is why the code after this block may use the
  // pointer unchecked.
  if (FullyUpgraded()) {
    if (button) button->interactable = false;
    if (levelText) {
      LocalizationManager* loc = LocalizationManager::Instance();
      levelText->text =
          loc ? loc->GetLocalizedValueByEnglishTextAsKey("Fully Upgraded", levelText->gameObject()) : "Fully Upgraded";
    }
    Show(cashButton, false);
    Show(rvButton, false);
    Show(upgradeAnim, false);
    Show(tint, true);
    return;
  }
  // The level counts purchases from 0 and is shown from 1: level 0 reads "LEVEL 1".
  const std::string number = std::to_string(shopUpgrade->level + 1);
  if (levelText) {
    LocalizationManager* loc = LocalizationManager::Instance();
    std::string format = loc ? loc->GetLocalizedValueOr("levelnum", "LEVEL {0}") : "LEVEL {0}";
    levelText->text = LocalizationManager::Format(format, number);
  }
  if (cashText) cashText->text = std::to_string(shopUpgrade->GetCash());
  if (auto* image = GetComponent<engine::Image>()) image->sprite = shopUpgrade->GetCurrentSprite();
}

void ShopUIButton::SetUpgradeAvailable() {
  if (FullyUpgraded()) return;
  // Coins equal to the price are enough: 100 coins at a price of 100 take the coin branch.
  if (PlayerData::CASHCOUNT.Get() < shopUpgrade->GetCash()) {
    Show(upgradeAnim, false);
    Show(cashButton, false);
    Show(rvButton, true);
    // Reported only on the change from coins to video; further calls while the video is already
    // offered add no impression.
    if (!isRewarded) AnalyticsManager::RVImpression(Location(), LevelManager::LastMission());
    isRewarded = true;
  } else {
    Show(upgradeAnim, true);
    Show(cashButton, true);
    Show(rvButton, false);
    Show(rvTint, false);
    isRewarded = false;
  }
}

void ShopUIButton::OnFrame() {
  if (FullyUpgraded() || !isRewarded || !rvButton || !rvButton->activeSelf()) return;
  const bool ready = SNPRewardedAds::IsReady();
  Show(rvTint, !ready);
  // rvAvailable starts true, so a video ready from the first frame is not counted again after
  // SetUpgradeAvailable. Ready, not ready, ready gives one impression here.
  if (ready && !rvAvailable) AnalyticsManager::RVImpression(Location(), LevelManager::LastMission());
  rvAvailable = ready;
}

void ShopUIButton::UpgradeItem() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  if (!isRewarded) {
    if (shop->UpgradeItem(shopUpgrade.get(), false)) SetButton();
    return;
  }
  RewardedVideo::Show(Location(), this, shop->uiCash ? shop->uiCash->cashAlert.get() : nullptr, [this] {
    // The manager is looked up again when the callback runs, and if it is gone only the label
    // refresh remains.
    if (ShopManager* s = ShopManager::Instance()) s->UpgradeItem(shopUpgrade.get(), true);
    SetButton();
  });
}

}  // namespace game
