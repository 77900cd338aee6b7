// The main menu, settings, day indicator, rate-us reward, shop scene, gallery and the unlock-all
// button of the screen controller.
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/services/WebPage.h"
#include "engine/store/Json.h"
#include "engine/ui/UI.h"
#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/LiquidUnlockManager.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/PrivacySettingsManager.h"
#include "game/core/SNPPrivacySettings.h"
#include "game/core/SNPRateUs.h"
#include "game/core/ScreenshotManager.h"
#include "game/core/SoundManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/ScreenTexts.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Child;
using ScreenObjects::Show;

// Shows or hides the main menu. The shop, upgrade, daily and screenshot buttons are refreshed when
// it opens and a level manager exists; hiding leaves their own state alone.
void UIController::ToggleMainMenuScreen(bool enable, bool setCustomerText) {
  Show(MainMenu, enable);
  Show(startScreenCoins, enable);
  if (enable && LevelManager::Instance()) {
    // The button is shown once its feature is unlocked, and its child 1 is switched on while there
    // is something to upgrade. The upgrade button below works in the same way.
    if (PlayerData::SHOPUNLOCKED.Get() == 1) {
      Show(shopButton, true);
      Show(Child(shopButton, 1), PlayerData::ShopUpgradeAvailable());
    }
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (PlayerData::UPGRADESUNLOCKED.Get() == 1) {
      Show(upgradeItemButton, true);
      Show(Child(upgradeItemButton, 1), upgrades && upgrades->UpgradeAvailable());
    }
    // Offered after the first level count is stored and until everything is unlocked. A missing
    // daily manager counts as not all unlocked, so the button is shown.
    if (LevelManager::LEVELCOUNT.Get() > 0) {
      DailyUnlockManager* daily = DailyUnlockManager::Instance();
      Show(dailyRewardButton, !(daily && daily->AllUnlocked()));
    }
    if (ScreenshotManager::SCREENSHOTINDEX.Get() >= 1 && PlayerData::SAVECREATION.Get() == 1)
      Show(screenshotButton, true);
    // When the upgrade manager opens the shop by itself, the start screen must not be toggled over
    // it, so the rest is skipped.
    if (upgrades && upgrades->OpenShopAutomatically()) return;
  }
  if (!ScreenTexts::IsEnglish() && nextToUnlockMainMenu) nextToUnlockMainMenu->fontSizeMax = 130;
  ToggleStartScreen(enable, setCustomerText);
}

// Settings.

void UIController::ToggleSettingsMenu(bool enable) {
  if (enable) {
    // The game stands still while the settings are open. Both branches set the scale outright, so
    // opening twice still needs just one close to let time run again.
    engine::Time::SetTimeScale(0);
    LocalizationManager* l = LocalizationManager::Instance();
    if (l && l->Language() == LocalizationLanguageEnum::Russian) {
      if (privacyone) privacyone->fontSizeMax = 60;
      if (privacyTwo) privacyTwo->fontSizeMax = 75;
    }
    // One flag drives all three buttons: either the privacy settings are shown, or the policy and
    // the terms together.
    bool privacy = PrivacySettingsManager::ShouldShowPrivacySettings();
    Show(privacySettings, privacy);
    Show(privacyPolicy, !privacy);
    Show(termsOfUse, !privacy);
  } else {
    engine::Time::SetTimeScale(1);
  }
  // The main menu takes the opposite state of the settings, so one of the two is asked for at a
  // time.
  ToggleMainMenuScreen(!enable, false);
  Show(SettingsMenu, enable);
}

void UIController::ToggleSound() {
  // The stored value is reversed from what the name suggests: 0 is on and 1 is off. A stored 0
  // becomes 1 here, and CheckSoundButton then reads it back and applies it.
  SoundManager::SOUNDENABLED.Set(SoundManager::SOUNDENABLED.Get() == 1 ? 0 : 1);
  CheckSoundButton();
}

namespace {
// A switch stored as 0 (on) or 1 (off); none for any other value, which the button leaves shown
// as it was.
std::optional<bool> StoredSwitch(PersistedInt& key) {
  int stored = key.Get();
  if (stored != 0 && stored != 1) return std::nullopt;
  return stored == 0;
}

// A settings switch: its sprite and "ON" or "OFF" when it has an image, else the text form
// ("SOUND: ON") from the tables.
void ShowSwitch(engine::Image* image, engine::Text* text, const std::shared_ptr<engine::Sprite>& onSprite,
                const std::shared_ptr<engine::Sprite>& offSprite, const char* key, const char* english, bool on) {
  if (image) {
    image->sprite = on ? onSprite : offSprite;
    if (text) text->text = on ? "ON" : "OFF";
  } else if (text) {
    text->text = ScreenTexts::Value(key, english) + ": " +
                 (on ? ScreenTexts::Value("settings_on", "ON") : ScreenTexts::Value("settings_off", "OFF"));
  }
}
}  // namespace

// Brings the button, the listener's volume and the music in line with the stored switch. A value
// other than 0 or 1 returns early and leaves all three as they were.
void UIController::CheckSoundButton() {
  std::optional<bool> on = StoredSwitch(SoundManager::SOUNDENABLED);
  if (!on) return;
  ShowSwitch(soundImage, soundText, soundOnSprite, soundOffSprite, "sound", "SOUND", *on);
  engine::AudioListener::SetVolume(*on ? 1.0f : 0.0f);
  if (SoundManager* sound = SoundManager::Instance()) *on ? sound->PlayBGM() : sound->PauseBGM();
}

void UIController::ToggleHaptics() {
  // Any value but 1 (off) becomes 1, so a damaged store value never leaves the button dead.
  PlayerData::HAPTICSENABLED.Set(PlayerData::HAPTICSENABLED.Get() == 1 ? 0 : 1);
  CheckHapticsButton();
}

// The counterpart of CheckSoundButton for vibration: the stored switch decides the button's look
// and is passed on to the haptics controller.
void UIController::CheckHapticsButton() {
  std::optional<bool> on = StoredSwitch(PlayerData::HAPTICSENABLED);
  if (!on) return;
  ShowSwitch(hapticsImage, hapticsText, hapticsOnSprite, hapticsOffSprite, "vibration", "VIBRATION", *on);
  HapticFeedbackController::ToggleHaptics(*on);
}

void UIController::PrivacySettingsButtonClick() { SNPPrivacySettings::ShowPrivacySettings(); }

namespace {
// The publisher's site, read from data/web/pages.json once; none (and one logged error) when
// the file lacks a usable address.
const std::optional<std::string>& PublisherHost() {
  // A static local is filled on the first call and kept for the run, so a failure is kept as well:
  // later taps neither read the file again nor log the error again.
  static const std::optional<std::string> host = []() -> std::optional<std::string> {
    auto json = engine::LoadJsonResource("web/pages");
    if (json && json->is_object() && json->contains("host") && (*json)["host"].is_string()) {
      // Trailing slashes are cut because the page paths start with one; joined as they are, the
      // address would hold two in a row. A host made of slashes alone ends up empty before the
      // check.
      std::string h = (*json)["host"].get<std::string>();
      while (!h.empty() && h.back() == '/') h.pop_back();
      if (engine::services::WebPage::IsOpenable(h)) return h;
    }
    engine::Log::Error("web/pages.json has no usable \"host\" address; the policy pages cannot open");
    return std::nullopt;
  }();
  return host;
}

// The path must begin with a slash, since PublisherHost gives the address without one at its end.
// Without a host the tap does nothing.
void OpenPublisherPage(const char* path) {
  if (const auto& host = PublisherHost()) engine::services::WebPage::Open(*host + path);
}
}  // namespace

void UIController::PrivacyPolicyButtonClick() { OpenPublisherPage("/apps-privacy-policy/"); }
void UIController::TermsOfUseButtonClick() { OpenPublisherPage("/terms-of-use/"); }
void UIController::RateUsButtonClick() { SNPRateUs::Button(); }

// Day indicator.

void UIController::SetDaysText(int day) {
  // English writes the label directly and returns. Other languages first clear the text component,
  // then fill the table's day format and set the line spacing, neither of which the English path
  // touches.
  if (!daysText) return;
  std::string d = std::to_string(day);
  if (ScreenTexts::IsEnglish()) {
    daysText->text = "DAY " + d;
    return;
  }
  clearTextComponent(daysText->gameObject());
  daysText->text = ScreenTexts::FormatUnlessEnglish("general_days", "DAY " + d, d);
  daysText->lineSpacing = 2;
}

namespace {
// The sprite of a level type; the first for a type the array does not have.
std::shared_ptr<engine::Sprite> ByType(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int type) {
  if (sprites.empty()) return nullptr;
  // With 4 sprites, type 2 gives the third, while type 5 or -1 falls back to the first. An empty
  // array has no first sprite, hence the test above.
  return type >= 0 && type < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(type)] : sprites[0];
}
}  // namespace

// The look without a day's data: every dot is shown with the default sprite of type 0, including
// those that SetDayLevels had hidden.
void UIController::ResetDayLevels() {
  for (const auto& dot : levels) {
    if (!dot) continue;
    dot->sprite = ByType(dayDefaultSprite, 0);
    dot->gameObject()->SetActive(true);
  }
}

// Paints one dot per level of the day. With types {0, 2, 1}, current 1 and 5 dots, dot 0 gets the
// completed sprite of type 0, dot 1 the in-progress sprite of type 2, dot 2 the default sprite of
// type 1, and dots 3 and 4 are hidden.
void UIController::SetDayLevels(const std::vector<int>& types, int current) {
  for (size_t i = 0; i < levels.size(); ++i) {
    engine::Image* dot = levels[i];
    if (!dot) continue;
    if (i >= types.size()) {
      dot->gameObject()->SetActive(false);
      continue;
    }
    // Made signed before the comparison: against an unsigned index a negative current would turn
    // into a huge number and mark every dot as completed.
    int index = static_cast<int>(i);
    const auto& sprites = index < current    ? dayCompletedSprite
                          : index == current ? dayInProgressSprite
                                             : dayDefaultSprite;
    dot->sprite = ByType(sprites, types[i]);
    dot->gameObject()->SetActive(true);
  }
}

// Rate-us.

void UIController::ActivateRateUs() {
  // Until the reward is claimed its screen comes first, and FinishRateUsReward later does the two
  // steps below. Once it is claimed they run straight away.
  if (PlayerData::REWARDCLAIMED.Get() == 0) {
    Show(RateUsRewardScreen, true);
    return;
  }
  ShowRateUsPopup();
  ToggleMainMenuScreen(true, true);
}

// The close button goes and the claim is stored before the routine starts, so a later
// ActivateRateUs skips the reward screen even if the routine is cut short.
void UIController::ClaimRateUsReward() {
  Show(RateUsCloseButton, false);
  PlayerData::REWARDCLAIMED.Set(1);
  StartRoutine(ClaimRateUsRewardRoutine());
}

engine::Routine UIController::ClaimRateUsRewardRoutine() {
  // Awaited, so the reward screen stays up until the cash routine has run to its end.
  co_await ReduceCash(350, CoinCollectRateUsReward, 0.6f, 0.6f);
  FinishRateUsReward();
}

void UIController::FinishRateUsReward() {
  Show(RateUsRewardScreen, false);
  ShowRateUsPopup();
  ToggleMainMenuScreen(true, true);
}

void UIController::ShowRateUsPopup() {
  // The showing is recorded before the popup is asked for, whatever the player then does with it.
  PlayerData::UpdateRateUsShown();
  SNPRateUs::Popup();
}

// Scenes and gallery.

void UIController::OpenShopScene() { StartRoutine(OpenShopSceneRoutine()); }

// The fade runs on the main manager and is awaited here, so the scene changes when the screen is
// covered. Without a main manager the change comes at once.
engine::Routine UIController::OpenShopSceneRoutine() {
  if (MainManager* main = MainManager::Instance()) co_await main->StartRoutine(main->FadeOut());
  MainManager::SwitchScene("Shop");
}

// Uncovers the scene by lowering the fade image's alpha from 1 to 0 over fadeTime seconds, then
// hides the image.
engine::Routine UIController::FadeIn() {
  if (!fadeScreen) co_return;
  fadeScreen->gameObject()->SetActive(true);
  engine::Color c = fadeScreen->color;
  for (float t = 0; t < 1;) {
    // With a fadeTime of 0.5 and frames of 0.1 seconds, t grows by 0.2 a frame and alpha goes 0.8,
    // 0.6 and so on. A fadeTime of zero or less jumps to 1, which avoids the division and ends the
    // fade in the first frame.
    t = fadeTime > 0 ? t + engine::Time::deltaTime() / fadeTime : 1.0f;
    c.a = 1 - std::min(t, 1.0f);
    fadeScreen->color = c;
    if (t >= 1) break;
    co_await engine::NextFrame{};
  }
  fadeScreen->gameObject()->SetActive(false);
}

// Swaps the gallery with the main menu. The cells are filled on opening alone, so pictures saved
// since the last visit appear the next time it opens.
void UIController::ToggleScreenshotScreen(bool enable) {
  Show(screenshotScreen, enable);
  ToggleMainMenuScreen(!enable, true);
  if (!enable || !screenshotPanel) return;
  // The stored index is used as a count: at 3, cells 0 to 2 are shown and the rest hidden.
  // Pictures beyond the number of cells get no place.
  int saved = ScreenshotManager::SCREENSHOTINDEX.Get();
  const auto& cells = screenshotPanel->transform()->children();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    engine::GameObject* cell = cells[static_cast<size_t>(i)]->gameObject();
    cell->SetActive(i < saved);
    if (i >= saved) continue;
    // The picture sits two levels down, in the first child of the cell's first child, so a change
    // to the cell's layout must keep that order.
    engine::GameObject* picture = Child(Child(cell, 0), 0);
    if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr)
      image->sprite = engine::Sprite::FromTexture(ScreenshotManager::GetThumbnail(i));
  }
}

void UIController::OpenScreenShot(int index) { ScreenshotManager::ShareScreenshot(index); }

// Development.

namespace {
// Works for any catalogue that has SetItemUnlock: the member pointer names its record list, and
// each index from 0 to the list's size is marked unlocked. A catalogue missing from the scene is
// skipped, so the rest still unlock.
template <class Catalogue, class Record>
void UnlockEvery(Catalogue* catalogue, std::vector<Record> Catalogue::*records) {
  if (!catalogue) return;
  for (size_t i = 0; i < (catalogue->*records).size(); ++i) catalogue->SetItemUnlock(static_cast<int>(i), 1);
}
}  // namespace

// Opens everything in one go: the items of each catalogue, the upgrades, then the stored flags
// that open whole features. The flags are separate from the item records and have to be set as
// well.
void UIController::UnlockAllIngredients() {
  UnlockEvery(IngredientManager::Instance(), &IngredientManager::ingredientProperties);
  UnlockEvery(LiquidUnlockManager::Instance(), &LiquidUnlockManager::liquidProperties);
  UnlockEvery(CuttingManager::Instance(), &CuttingManager::cutTypeProperties);
  UnlockEvery(ToppingManager::Instance(), &ToppingManager::toppingProperties);
  UpgradeManager::UnlockAllUpgrades();
  UnlockEvery(PopsicleMoldManager::Instance(), &PopsicleMoldManager::moldProperties);
  UnlockEvery(PopsicleIngredientManager::Instance(), &PopsicleIngredientManager::ingredientProperties);
  UnlockEvery(PopsicleLiquidManager::Instance(), &PopsicleLiquidManager::liquidProperties);
  UnlockEvery(PopsicleToppingManager::Instance(), &PopsicleToppingManager::toppingProperties);
  UnlockEvery(IceCreamConeManager::Instance(), &IceCreamConeManager::coneProperties);
  UnlockEvery(IceCreamLiquidManager::Instance(), &IceCreamLiquidManager::liquidProperties);
  UnlockEvery(IceCreamFillingManager::Instance(), &IceCreamFillingManager::fillingProperties);
  PlayerData::TOPPINGSUNLOCKED.Set(1);
  PlayerData::DIPUNLOCKED.Set(1);
  PlayerData::LEVELTYPESUNLOCKED.Set(4);
  PlayerData::POPSICLEUNLOCKED.Set(1);
  PlayerData::CONEUNLOCKED.Set(1);
  PlayerData::WAFFLEUNLOCKED.Set(1);
  PlayerData::SNOWCONEUNLOCKED.Set(1);
}

}  // namespace game
