// The upgrade screen: a tab and a page of skin slots per tool group, the buy button whose
// roulette the upgrade manager runs, and free coins for a rewarded video.
#include "engine/anim/Animator.h"
#include "engine/ui/UI.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPRewardedAds.h"
#include "game/progression/UpgradeManager.h"
#include "game/shop/RewardedVideo.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/ScreenTexts.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Child;
using ScreenObjects::Show;

namespace {

constexpr const char* kFreeCoinsLocation = "free_coins_shop";
constexpr int kOpenLook = 1, kLockedLook = 2, kDot = 3;

bool IsType(int itemType) { return IsUpgradeItemType(itemType); }
UpgradeItemType TypeOf(int itemType) { return static_cast<UpgradeItemType>(itemType); }

bool Complete(int itemType) {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  return upgrades && IsType(itemType) && upgrades->AllUpgradesForItemUnlocked(TypeOf(itemType));
}

bool Opened(int itemType) { return IsType(itemType) && UpgradeManager::CheckUpgradesUnlocked()[itemType]; }

void SetInteractable(engine::Selectable* control, bool on) {
  if (control) control->interactable = on;
}

// The day labels of the locked tabs, in every language through the table's format.
void SetDayLabel(UIController& ui, engine::Text* text, int day) {
  if (!text) return;
  ui.clearTextComponent(text->gameObject());
  const std::string d = std::to_string(day);
  text->text = LocalizationManager::Format(ScreenTexts::Value("general_days", "DAY {0}"), d);
}

// The tab the screen opens on: the hands, unless they are still locked (a locked page offers
// nothing to buy); then the first open group; the hands again when none is open.
int FirstTab() {
  constexpr int kHand = static_cast<int>(UpgradeItemType::Hand);
  if (Opened(kHand)) return kHand;
  for (int type = 0; type < kUpgradeItemTypeCount; ++type)
    if (Opened(type)) return type;
  return kHand;
}

}  // namespace

void UIController::ToggleUpgradeShop(bool enable) {
  if (enable) {
    // The buttons first: the tab then turns the buy button off for a group with nothing to sell.
    SetUpgradeShopButtonsInteractable(true);
    const int tab = FirstTab();
    SelectUpgradeScreen(upgradeScreens[tab]);
    SetUpgradeScreen(tab);
    SetUpgradeButtons(upgradeButtons[tab]);
    SetUpgradeButtonsAlert();
    AnalyticsManager::RVImpression(kFreeCoinsLocation, LevelManager::LastMission());
    if (CoinCollectShop) CoinCollectShop->SetEnabled(false);
  }
  Show(UpgradeShopScreen, enable);
  ToggleMainMenuScreen(!enable, true);
  checkFreeCoinsRVAvailable = enable;
  Show(alertNoCoins, false);
  Show(alertFreeCoins, false);
  SetDayLabel(*this, dayFiveText, 5);
  SetDayLabel(*this, daySixText, 6);
}

void UIController::OpenUpgradeShop(int index) {
  if (!IsType(index)) {
    engine::Log::Error("upgrade screen: no tab " + std::to_string(index) + "; it stays closed");
    return;
  }
  SetUpgradeShopButtonsInteractable(true);
  SelectUpgradeScreen(upgradeScreens[index]);
  SetUpgradeScreen(index);
  SetUpgradeButtons(upgradeButtons[index]);
  Show(UpgradeShopScreen, true);
  ToggleMainMenuScreen(false, true);
  SetUnlockableButtonsAlert();
  AnalyticsManager::RVImpression(kFreeCoinsLocation, LevelManager::LastMission());
  checkFreeCoinsRVAvailable = true;
  Show(alertNoCoins, false);
  Show(alertFreeCoins, false);
  if (CoinCollectShop) CoinCollectShop->SetEnabled(false);
  SetDayLabel(*this, dayFiveText, 5);
  SetDayLabel(*this, daySixText, 6);
}

void UIController::SelectUpgradeScreen(const ObjectRef& screen) {
  for (const ObjectRef& page : upgradeScreens) Show(page, page && page == screen);
}

void UIController::SetUpgradeScreen(int itemType) {
  if (!IsType(itemType)) {
    engine::Log::Error("upgrade screen: no tool group " + std::to_string(itemType));
    return;
  }
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (upgrades) {
    upgrades->SetUpgradeButtons(TypeOf(itemType));
    // The manager took the older slots when it was created with the older layout.
    const auto& group = *upgrades->GetItemProperties(TypeOf(itemType));
    const bool older = !group.empty() && group[0].slotButton && group[0].slotButton == group[0].slotButton_Old;
    Show(upgradeSlots[itemType], !older);
    Show(upgradeSlotsOld[itemType], older);
  }
  currentUpgradeItemType = itemType;
  const std::string seen = "Buttons_" + std::to_string(itemType);
  if (engine::Prefs::HasKey(seen) && engine::Prefs::GetInt(seen) == 0) engine::Prefs::SetInt(seen, 1);
  SetUnlockUpgradeButton(itemType);
}

void UIController::SetUpgradeButtons(engine::Button* tab) {
  currentUpgradeButton = tab;
  const std::array<bool, 3> open = UpgradeManager::CheckUpgradesUnlocked();
  for (size_t i = 0; i < upgradeButtons.size(); ++i) {
    engine::Button* button = upgradeButtons[i];
    if (!button) continue;
    button->interactable = button != tab && open[i];
    engine::GameObject* go = button->gameObject();
    Show(Child(go, kOpenLook), open[i]);
    if (go->transform()->childCount() > kLockedLook) Show(Child(go, kLockedLook), !open[i]);
  }
}

void UIController::SetUnlockUpgradeButton(int itemType) {
  if (!IsType(itemType)) return;
  const int price = UpgradeManager::GetRequiredCash(TypeOf(itemType));
  if (upgradeCashText) upgradeCashText->text = std::to_string(price);
  const bool complete = Complete(itemType);
  // A group the level track has not opened yet sells nothing: the button is off, as over too
  // few coins.
  const bool closed = !Opened(itemType);
  if (complete || closed) {
    SetInteractable(unlockUpradeButton, false);
    Show(unlockUpgradeButtonTint, !complete);
  } else {
    SetInteractable(unlockUpradeButton, true);
    Show(unlockUpgradeButtonTint, PlayerData::CASHCOUNT.Get() < price);
  }
  if (unlockUpradeButton) {
    Show(Child(unlockUpradeButton->gameObject(), 0), !complete);
    Show(Child(unlockUpradeButton->gameObject(), 1), complete);
  }
}

void UIController::SetUpgradeButtonsAlert() {
  const int coins = PlayerData::CASHCOUNT.Get();
  for (int i = 0; i < static_cast<int>(upgradeButtons.size()); ++i) {
    engine::Button* button = upgradeButtons[static_cast<size_t>(i)];
    if (!button || button->transform()->childCount() <= kDot) continue;
    const bool affordable =
        i != currentUpgradeItemType && Opened(i) && !Complete(i) && coins >= UpgradeManager::GetRequiredCash(TypeOf(i));
    Show(Child(button->gameObject(), kDot), affordable);
  }
}

void UIController::SetUnlockableButtonsAlert() {
  for (const auto& button : upgradeButtons)
    if (button && button->transform()->childCount() > kDot) Show(Child(button->gameObject(), kDot), false);
}

void UIController::SetUpgradeShopButtonsInteractable(bool interactable) {
  SetInteractable(unlockUpradeButton, interactable);
  SetInteractable(freeCoinsButton, interactable);
  SetInteractable(shopBackButton, interactable);
}

void UIController::UnlockRandomUpgrade() {
  const int type = currentUpgradeItemType;
  // The button is off for these; a call from elsewhere must not charge for nothing.
  if (!IsType(type) || !Opened(type) || Complete(type) || !UpgradeManager::Instance()) {
    engine::Log::Warning("upgrade screen: nothing to buy in tool group " + std::to_string(type));
    return;
  }
  const int price = UpgradeManager::GetRequiredCash(TypeOf(type));
  if (PlayerData::CASHCOUNT.Get() < price) {
    ShowAlert(alertNoCoins);
    return;
  }
  StartRoutine(BuyItem(price));
}

engine::Routine UIController::BuyItem(int amount) {
  // The price is stored at once, so the next check sees it whenever the roulette ends; the
  // counters count down to it alone.
  PlayerData::CASHCOUNT.Add(-amount);
  StartRoutine(ReduceCash(-amount, nullptr, 1, 0, /*displayOnly=*/true));
  SetUpgradeShopButtonsInteractable(false);
  for (const auto& tab : upgradeButtons) SetInteractable(tab, false);
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) {
    engine::Routine roulette = upgrades->BuyRandomItem(TypeOf(currentUpgradeItemType));
    co_await std::move(roulette);
  }
  SetUpgradeShopButtonsInteractable(true);
  SetUpgradeButtons(currentUpgradeButton);
  SetUnlockUpgradeButton(currentUpgradeItemType);
  SetUpgradeButtonsAlert();
}

void UIController::FreeCoinsRV() {
  RewardedVideo::Show(kFreeCoinsLocation, this, alertFreeCoins.get(), [this] { StartRoutine(GetFreeCash()); });
}

engine::Routine UIController::GetFreeCash() {
  SetUpgradeShopButtonsInteractable(false);
  for (const auto& tab : upgradeButtons) SetInteractable(tab, false);
  // A reward the video has earned is stored at once; leaving during the count-up loses none of it.
  PlayerData::CASHCOUNT.Add(kFreeCoins);
  engine::Routine countUp = ReduceCash(kFreeCoins, CoinCollectShop, 0.6f, 0.6f, /*displayOnly=*/true);
  co_await std::move(countUp);
  SetUpgradeShopButtonsInteractable(true);
  SetUpgradeButtons(currentUpgradeButton);
  AnalyticsManager::RVImpression(kFreeCoinsLocation, LevelManager::LastMission());
  SetUnlockUpgradeButton(currentUpgradeItemType);
  SetUpgradeButtonsAlert();
}

}  // namespace game
