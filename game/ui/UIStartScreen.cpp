// The start screen with the customer's request, and the routing of Play to a level kind.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/store/Random.h"
#include "engine/ui/UI.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerData.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockItemLoading.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/VIPUnlockManager.h"
#include "game/shop/RewardedVideo.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/ScreenTexts.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Child;
using ScreenObjects::Show;

namespace {

// Pairs an exact English request with its localization key. LocalizedRequest compares the whole
// string, so a request reworded in customerRequestText but not here stays in English in each
// language.
struct RequestKey {
  const char* english;
  const char* key;
};
// Two requests may share a key: "CHOOSE A DESSERT" and "I NEED A DESSERT" both resolve to
// a_dessert, so they read the same once translated. The order is free as long as no English text
// appears twice, since the first match wins.
constexpr RequestKey kRequestKeys[] = {
    {"CHOOSE A DESSERT", "a_dessert"},
    {"I NEED A DESSERT", "a_dessert"},
    {"SATISFY MY SWEET TOOTH", "sweet_tooth"},
    {"SOMETHING TASTY", "something_tasty"},
    {"MAKE DESSERT FOR MY EX", "dessert_for_my_ex"},
    {"I GOT FIRED! MAKE A DESSERT FOR MY BOSS", "my_boss"},
    {"SURPRISE ME!", "surprise_me"},
};

// A request text in the current language; a text outside the table stays as it is.
std::string LocalizedRequest(const std::string& english) {
  if (ScreenTexts::IsEnglish()) return english;
  for (const RequestKey& r : kRequestKeys)
    if (english == r.english) return ScreenTexts::Value(r.key, english);
  return english;
}

// Can be null, so callers test it before use. VIPLevelString then falls back to the bare prefix,
// for example "vip_level_" with nothing appended.
VIPUnlockManager* VIP() { return VIPUnlockManager::Instance(); }
std::string VIPLevelString(const std::string& prefix) { return VIP() ? VIP()->GetVIPLevelString(prefix) : prefix; }

// A track entry's picture; without one the image hides rather than show a blank.
void ShowPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  // Image references may be unset in the scene, and callers pass them in unchecked.
  if (!image) return;
  image->sprite = sprite;
  image->gameObject()->SetActive(sprite != nullptr);
}

// Shared by both VIP routes in StartGame, so the start event carries the same mission, unlock
// index and level string whether the video came first or not.
void SendVIPStarted() {
  AnalyticsManager::OptionalLevelStart(LevelManager::LastMission(), VIPUnlockManager::VIPUNLOCKINDEX.Get(), VIPLevelString("vip_"));
}

}  // namespace

// Lays out the screen for one of three cases, tested in this order: VIP level, revenge level,
// ordinary level. The same objects serve all three, so each branch also hides what the other two
// may have left showing; a new widget needs a line in every branch. With setCustomerText false the
// text already in the bubble stays.
void UIController::ToggleStartScreen(bool enable, bool setCustomerText) {
  Show(StartScreen, enable);
  // Only a showing revenge prompt holds its customer's picture: the levels play on in one scene,
  // and the unload at a level's end can let go of a picture nothing holds.
  if (revengeBubbleImage) revengeBubbleImage->sprite = nullptr;
  // Hiding ends here, after the picture is released; the rest reads level state and rewrites
  // widgets, which only a visible screen needs.
  if (!enable) return;
  LevelManager* levelManager = LevelManager::Instance();
  const int count = LevelManager::LEVELCOUNT.Get();
  Show(settingsButton, count > 0);

  if (LevelManager::ISVIPLEVEL.Get() == 1) {
    // Raised only for a shown VIP start screen. The other two layouts, the VIP paths of StartGame
    // and RejectVIPLevel lower it again.
    checkVIPRVAvailable = true;
    AnalyticsManager::RVImpression(VIPLevelString("vip_level_"), LevelManager::LastMission());
    Show(startScreenUnlockItemLoading, false);
    Show(FirstLevelStartScreen, false);
    Show(DaysIndicator, false);
    Show(DayLevels, false);
    Show(PlayButton, false);
    Show(VIPRewardAlert, false);
    Show(RevengePlayButton, false);
    Show(RevengeLevelPrompt, false);
    Show(VIPPlayButton, true);
    Show(VIPRejectButton, true);
    // No manager or no current unlock gives a null entry, and ShowPicture then hides the image.
    const PremiumUnlockProperties* entry = VIP() ? VIP()->GetCurrentUnlock() : nullptr;
    ShowPicture(VIPStartItemImage, entry ? entry->itemImage : nullptr);
    currentCashAmount = VIP() ? VIP()->SetVIPCash() : 0;
    if (VIPStartCashText) VIPStartCashText->text = std::to_string(currentCashAmount);
    // When the videos are asked for in the panels, the play button carries no ad icon and its text
    // moves to x = 0. Otherwise the text returns to vipStartTextX_, beside the icon. Both cases
    // set x because the setting may differ between two showings; y is kept.
    bool videosInPanels = PlayerData::RVINGREDIENTSVIP.Get() != 0;
    Show(VIPAdImage, !videosInPanels);
    if (VIPStartText) {
      engine::RectTransform* rect = VIPStartText->rectTransform();
      rect->SetAnchoredPosition({videosInPanels ? 0 : vipStartTextX_, rect->anchoredPosition().y});
    }
    Show(customerBubble, true);
    if (setCustomerText && customerBubbleText)
      customerBubbleText->text = ScreenTexts::Value("surprise_me", "SURPRISE ME!");
    for (const auto& dayText : {gamePlayMenuDayTwo, gamePlayMenuDayThree, gamePlayMenuDayFour})
      if (dayText) clearTextComponent(dayText->gameObject());
    // The layout is complete here; going on would switch the ordinary Play button back on and hide
    // the VIP ones.
    return;
  }

  checkVIPRVAvailable = false;
  // Without a level manager the screen falls through to the ordinary layout.
  if (levelManager && levelManager->IsRevengeLevel()) {
    Show(startScreenUnlockItemLoading, false);
    Show(FirstLevelStartScreen, false);
    Show(DaysIndicator, false);
    Show(DayLevels, false);
    Show(PlayButton, false);
    Show(VIPPlayButton, false);
    Show(VIPRejectButton, false);
    Show(VIPRewardAlert, false);
    Show(RevengePlayButton, true);
    Show(RevengeLevelPrompt, true);
    Show(customerBubble, false);
    RevengeUnlockManager* revenge = RevengeUnlockManager::Instance();
    currentCashAmount = revenge ? revenge->SetRevengeCash() : 0;
    std::string cash = std::to_string(currentCashAmount);
    // With the track complete the level ends like an ordinary one: no bonus is promised.
    bool complete = !revenge || revenge->AllUnlocked();
    Show(RevengeBonusWithoutUnlock, false);
    Show(RevengeBonusWithUnlock, !complete);
    // A null revenge manager makes complete true, so the pointer can be used in this block without
    // another check.
    if (!complete) {
      if (RevengeStartCashTextWithUnlock) RevengeStartCashTextWithUnlock->text = cash;
      const PremiumUnlockProperties* entry = revenge->GetCurrentUnlock();
      ShowPicture(RevengeStartItemImage, entry ? entry->itemImage : nullptr);
    }
    if (setCustomerText) {
      if (revengeBubbleText) clearTextComponent(revengeBubbleText->gameObject());
      SetRevengeCustomerText();
    }
    // Loaded on every showing, even when setCustomerText is false, because the top of this method
    // has already dropped the previous picture.
    if (revengeBubbleImage)
      revengeBubbleImage->sprite = engine::Assets<engine::Sprite>::Load(levelManager->GetRevengeLevelSprite());
    return;
  }

  UnlockManager* track = UnlockManager::Instance();
  if (count == 0 || !track || track->AllUnlocked())
    Show(startScreenUnlockItemLoading, false);
  else if (startScreenUnlockItemLoading)
    startScreenUnlockItemLoading->CheckFill();
  Show(FirstLevelStartScreen, false);
  // Before the first level is finished, at a count of 0, the day display and the Play button stay
  // hidden, as the settings button does above.
  Show(DaysIndicator, count > 0);
  Show(DayLevels, count > 0);
  Show(PlayButton, count > 0);
  Show(VIPPlayButton, false);
  Show(VIPRejectButton, false);
  Show(RevengePlayButton, false);
  Show(RevengeLevelPrompt, false);
  Show(VIPRewardAlert, false);
  Show(customerBubble, true);
  // An empty request list must stop here: index 0 would already be out of range.
  if (!setCustomerText || customerRequestText.empty()) return;
  // At a count of 0 the first request is always taken; later ones are random. The result indexes
  // the vector directly, so it has to stay between 0 and size - 1.
  int requestIndex = count < 1 ? 0 : engine::Random::Range(0, static_cast<int>(customerRequestText.size()));
  std::string text = LocalizedRequest(customerRequestText[static_cast<size_t>(requestIndex)]);
  if (customerBubbleText) customerBubbleText->text = text;
  engine::Log::Info("V: customerRequestText[" + std::to_string(requestIndex) + "] " + text);
}

namespace {

// Holds just the languages that SetRevengeCustomerText lays out specially; the others, English
// included, become Other and take the default branches.
enum class Language { German, Italian, Korean, French, PortugueseBrazil, Spanish, Turkish, Russian, Japanese, Other };

// Without a localization manager the language counts as English and so comes back as Other.
Language Current() {
  LocalizationManager* l = LocalizationManager::Instance();
  switch (l ? l->Language() : LocalizationLanguageEnum::English) {
    case LocalizationLanguageEnum::German: return Language::German;
    case LocalizationLanguageEnum::Italian: return Language::Italian;
    case LocalizationLanguageEnum::Korean: return Language::Korean;
    case LocalizationLanguageEnum::French: return Language::French;
    case LocalizationLanguageEnum::Portuguese_Brazil: return Language::PortugueseBrazil;
    case LocalizationLanguageEnum::Spanish_Spain: return Language::Spanish;
    case LocalizationLanguageEnum::Turkish: return Language::Turkish;
    case LocalizationLanguageEnum::Russian: return Language::Russian;
    case LocalizationLanguageEnum::Japanese: return Language::Japanese;
    default: return Language::Other;
  }
}

void TopCentre(engine::Text& t) { t.alignment = engine::Alignment::TopCenter; }
// Minimum and maximum become equal, which pins the text to one size, while setting fontSizeMax
// alone only caps it.
void AllSizes(engine::Text& t, float size) { t.fontSize = t.fontSizeMax = t.fontSizeMin = size; }

}  // namespace

// Writes the level's own dialogue first, then, outside English, replaces it with the translation
// for the scenario and adjusts the layout to the length of that language. English returns before
// any layout change.
void UIController::SetRevengeCustomerText() {
  LevelManager* levelManager = LevelManager::Instance();
  if (!revengeBubbleText || !levelManager) return;
  engine::Text& t = *revengeBubbleText;
  t.text = levelManager->GetRevengeLevelDialogue();
  RevengeLevelScenario scenario = levelManager->GetRevengeLevelScenario();
  if (scenario == RevengeLevelScenario::Regular) engine::Log::Info("REGULAR");
  if (scenario == RevengeLevelScenario::Nerd) engine::Log::Info("NERD");
  if (ScreenTexts::IsEnglish()) return;
  // Resets spacing, maximum size and alignment before the scenario adjusts them, so one customer's
  // settings don't carry over to the next. For example, a German Regular text leaves 1.3 and 100;
  // a German Boss text then starts from 1 and 183 and ends at 1 and 25.
  t.lineSpacing = 1;
  t.fontSizeMax = 183;
  t.alignment = engine::Alignment::MiddleCenter;
  Language lang = Current();
  switch (scenario) {
    case RevengeLevelScenario::Regular:
      // The second argument is the dialogue written above, so that assignment has to come first.
      // The other scenarios do the same.
      t.text = ScreenTexts::Value("dessert_for_my_ex", t.text);
      if (lang == Language::German || lang == Language::Italian || lang == Language::Korean) {
        t.lineSpacing = 1.3f;
        t.fontSizeMax = 100;
      }
      break;
    case RevengeLevelScenario::Boss:
      t.text = ScreenTexts::Value("my_boss", t.text);
      // A French text ends at a maximum of 25 aligned to the top, a Korean one at 25 in the
      // middle, and a Japanese one keeps 183 in the middle.
      switch (lang) {
        case Language::French:
        case Language::German:
        case Language::Italian:
        case Language::Russian:
          TopCentre(t);
          t.fontSizeMax = 25;
          break;
        case Language::Korean:
        case Language::PortugueseBrazil:
        case Language::Spanish:
        case Language::Turkish: t.fontSizeMax = 25; break;
        default: break;
      }
      break;
    case RevengeLevelScenario::Nerd:
      t.text = ScreenTexts::Value("dessert_for_them", t.text);
      // French changes only the alignment and keeps the 183 maximum; Japanese is pinned at 25 but
      // stays in the middle.
      switch (lang) {
        case Language::German:
        case Language::Italian: t.fontSizeMax = 20; break;
        case Language::French: TopCentre(t); break;
        case Language::Japanese: AllSizes(t, 25); break;
        case Language::Korean:
        case Language::PortugueseBrazil:
          AllSizes(t, 25);
          TopCentre(t);
          break;
        case Language::Russian:
          t.fontSizeMax = 25;
          TopCentre(t);
          break;
        default: break;
      }
      break;
  }
}

// Routes Play by the first case that fits: the very first level, a VIP level, a level that forces
// its kind, and otherwise the menu where the player picks. The VIP test precedes the forced kinds,
// so a VIP level opens the menu.
void UIController::StartGame() {
  PlayButtonSound();
  LevelManager* levelManager = LevelManager::Instance();
  if (!levelManager) return;
  if (LevelManager::LEVELCOUNT.Get() == 0) {
    ToggleMainMenuScreen(false, true);
    StartLevel(LevelType::Regular);
    return;
  }
  if (LevelManager::ISVIPLEVEL.Get() == 1) {
    // The level starts only inside the callback. Until then the start screen stays up, and the
    // return below keeps the code from opening the menu without the video. The callback uses this,
    // so the controller must still exist when it runs.
    if (PlayerData::RVINGREDIENTSVIP.Get() == 0) {
      RewardedVideo::Show(VIPLevelString("vip_level_"), this, VIPRewardAlert.get(), [this] {
        SendVIPStarted();
        checkVIPRVAvailable = false;
        Show(VIPRewardAlert, false);
        ToggleMainMenuScreen(false, true);
        SetGameplayMenu();
        Show(GameplayMenu, true);
      });
      return;
    }
    // The premium items ask for their videos in the panels; the start screen's polling ends here.
    SendVIPStarted();
    checkVIPRVAvailable = false;
    ToggleMainMenuScreen(false, true);
    SetGameplayMenu();
    Show(GameplayMenu, true);
    return;
  }
  // The main menu has to go before StartLevel, because OpenLevel may show MainMenu again for the
  // customer bubble; dismissing it afterwards would undo that.
  ToggleMainMenuScreen(false, true);
  if (levelManager->IsScoopLevel())
    StartLevel(LevelType::Regular);
  else if (levelManager->IsConeLevel())
    StartLevel(LevelType::IceCreamCone);
  else if (levelManager->IsSnowConeLevel())
    StartLevel(LevelType::SnowCone);
  else if (levelManager->IsWaffleLevel())
    StartLevel(LevelType::Waffle);
  else if (levelManager->IsRevengeLevel())
    StartLevel(levelManager->GetRevengeLevelType());
  else {
    SetGameplayMenu();
    Show(GameplayMenu, true);
  }
}

void UIController::SetGameplayMenu() {
  // Positions follow gameplayButtons: regular, popsicle, cone, snow cone, waffle. The first has no
  // lock. Reordering one array without the other would put a lock on the wrong button.
  const std::array<bool, 5> unlocked{true, PlayerData::POPSICLEUNLOCKED.Get() == 1, PlayerData::CONEUNLOCKED.Get() == 1,
                                     PlayerData::SNOWCONEUNLOCKED.Get() == 1, PlayerData::WAFFLEUNLOCKED.Get() == 1};
  // Stops at the shorter of the two arrays and skips unset buttons, which the setters below rely
  // on since they use the pointer unchecked.
  for (size_t i = 0; i < gameplayButtons.size() && i < unlocked.size(); ++i)
    if (engine::Button* button = gameplayButtons[i]) SetGameplayButton(button, unlocked[i]);
  CheckGameplayNotification();
}

void UIController::SetGameplayButton(engine::Button* button, bool unlocked) {
  unlocked ? SetUnlockedGameplayButton(button) : SetLockedGameplayButton(button);
}

namespace {
// Accepts a null object or one without an Image, so a button lacking a child is simply not tinted.
void Tint(engine::GameObject* go, const engine::Color& colour) {
  if (engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr) image->color = colour;
}
}  // namespace

// Children are addressed by number, so their order inside the button matters here and in
// SetLockedGameplayButton.
void UIController::SetUnlockedGameplayButton(engine::Button* button) {
  engine::GameObject* go = button->gameObject();
  Tint(go, engine::Colors::White);
  Tint(Child(go, 1), engine::Colors::White);
  // Set both ways, so a marker shown during a VIP level disappears at the next ordinary one.
  Show(Child(go, 3), LevelManager::ISVIPLEVEL.Get() == 1);
  Show(Child(go, 4), false);
  Show(Child(go, 5), false);
}

// Changes only the look; the press is left alone, and StartLevel tests the lock itself and answers
// with the unlock alert.
void UIController::SetLockedGameplayButton(engine::Button* button) {
  engine::GameObject* go = button->gameObject();
  Tint(go, lockedColour);
  Tint(Child(go, 1), lockedColour);
  Show(Child(go, 3), false);
  if (isNew) Show(Child(go, 4), false);
}

// Hides every marker before deciding, so the early return on a VIP level leaves none showing from
// an earlier visit.
void UIController::CheckGameplayNotification() {
  for (const auto& marker : gameplayNotifications) Show(marker, false);
  if (LevelManager::ISVIPLEVEL.Get() == 1) return;
  // Same order as the unlocked array in SetGameplayMenu; index 2, for instance, is the cone in
  // both.
  PersistedInt* alerts[] = {&PlayerData::REGULARALERT, &PlayerData::POPSICLEALERT, &PlayerData::ICECREAMALERT,
                            &PlayerData::SNOWCONEALERT, &PlayerData::WAFFLEALERT};
  for (size_t i = 0; i < gameplayNotifications.size() && i < std::size(alerts); ++i)
    Show(gameplayNotifications[i], alerts[i]->Get() == 1);
}

// The gate for both the menu and the forced routes: a kind opens if it is unlocked, if the current
// level forces it, or if a revenge level asks for it. With WAFFLEUNLOCKED at 0, Waffle opens on a
// waffle level, while on an ordinary one the alert appears with day 3.
void UIController::StartLevel(LevelType type) {
  Show(comingSoonAlert, false);
  LevelManager* levelManager = LevelManager::Instance();
  // A revenge level opens its own kind even while that kind is locked, as the forced levels do:
  // the menu is already gone, so an alert would leave nothing to press.
  bool revengeKind = levelManager && levelManager->IsRevengeLevel() && levelManager->GetRevengeLevelType() == type;
  // Kinds without a case below, such as Regular, keep this value and always open, so their day of
  // 0 never reaches the alert.
  bool opens = true;
  int day = 0;
  switch (type) {
    case LevelType::Popsicle:
      opens = PlayerData::POPSICLEUNLOCKED.Get() != 0 || (levelManager && levelManager->IsPopsicleLevel());
      day = 3;
      break;
    case LevelType::IceCreamCone:
      opens = PlayerData::CONEUNLOCKED.Get() != 0 || (levelManager && levelManager->IsConeLevel());
      day = 3;
      break;
    case LevelType::SnowCone:
      opens = PlayerData::SNOWCONEUNLOCKED.Get() != 0 || (levelManager && levelManager->IsSnowConeLevel());
      day = 2;
      break;
    case LevelType::Waffle:
      opens = PlayerData::WAFFLEUNLOCKED.Get() != 0 || (levelManager && levelManager->IsWaffleLevel());
      day = 3;
      break;
    default: break;
  }
  if (opens || revengeKind)
    OpenLevel(type);
  else
    ShowUnlockAlert(gameplayUnlockAlert, day);
}

// Expects StartLevel to have settled the lock, as it checks none itself. It swaps the menu for the
// gameplay screen, then starts the level's routine.
void UIController::OpenLevel(LevelType type) {
  Show(gameplayUnlockAlert, false);
  Show(GameplayMenu, false);
  Show(GameplayScreen, true);
  Show(stageProgressParent, false);
  Show(progressBar, false);
  LevelManager* levelManager = LevelManager::Instance();
  if (!levelManager) return;
  StartRoutine(levelManager->StartLevel(type, 0));
  // The bubble stays for Popsicle and for Regular outside scoop levels, except when LEVELCOUNT is
  // 1. A Popsicle level at a count of 4 shows it; a cone level never does.
  bool firstPanelWithBubble =
      type == LevelType::Popsicle || (type == LevelType::Regular && !levelManager->IsScoopLevel());
  if (firstPanelWithBubble && LevelManager::LEVELCOUNT.Get() != 1) EnableCustomerBubble();
}

void UIController::EnableCustomerBubble() {
  // Over a running level only the bubble, as the start screen left it (a revenge customer's
  // stays hidden): each of the menu's buttons leads away from the level (the shop leaves it,
  // the upgrade and daily screens come back to Play). The next showing of the main menu brings
  // back the buttons the progress allows.
  Show(MainMenu, true);
  for (const ObjectRef& button : {settingsButton, shopButton, upgradeItemButton, dailyRewardButton, screenshotButton})
    Show(button, false);
}

// Turns the VIP offer down: polling stops, the menu closes and the level is completed with false
// before the customer starts to leave. The exit runs even without a level manager.
void UIController::RejectVIPLevel() {
  checkVIPRVAvailable = false;
  ToggleMainMenuScreen(false, true);
  if (LevelManager* levelManager = LevelManager::Instance()) levelManager->CompleteVIPLevel(false);
  StartRoutine(VIPCustomerExit());
}

// Waits for the denial to finish before CustomerExit, so the two don't overlap. Without a customer
// manager there is nothing to wait for and the exit follows at once.
engine::Routine UIController::VIPCustomerExit() {
  if (CustomerManager* customers = CustomerManager::Instance()) {
    engine::RoutineHandle denial = customers->StartRoutine(customers->CustomerDenial());
    co_await denial;
  }
  CustomerExit();
}

}  // namespace game
