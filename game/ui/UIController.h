// The game's one screen controller: every screen, panel, button and text of the interface of the
// "Level" scene, switched on and off from here. It keeps no game state of its own; it reads and
// writes the player data, asks the progression and the catalogues, and shows the advertisements.
// Sources are split by screen: UIController.cpp (creation, polling, alerts, coins),
// UIMainMenu.cpp, UIStartScreen.cpp, UIInLevel.cpp, UIPanels.cpp and UIPanelEntries.cpp (the
// item-selection panels), UIEndOfLevel.cpp, UIUpgradeShop.cpp, UIDailyReward.cpp.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "engine/ui/Joystick.h"  // readers of joystick use it whole
#include "game/core/LevelTypes.h"
#include "game/core/ProgressBar.h"
#include "game/core/Singleton.h"
#include "game/core/ConeMoldType.h"
#include "game/ui/PanelTable.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct LevelContext;
class UnlockItemLoading;

class UIController : public engine::Component, public Singleton<UIController> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using SpriteRef = std::shared_ptr<engine::Sprite>;

  // --dev: the settings carry the development row (unlock everything, the language buttons).
  // Read when the screens are built.
  static inline bool showDevelopmentAids = false;
  // Free coins the upgrade screen's video pays.
  static constexpr int kFreeCoins = 650;

  // Creation and frame.
  void OnCreated() override;
  void OnFrame() override;

  // Main menu.
  void ToggleMainMenuScreen(bool enable, bool setCustomerText);
  void PlayButtonSound();
  void ToggleSettingsMenu(bool enable);
  void ToggleSound();
  void CheckSoundButton();
  void ToggleHaptics();
  void CheckHapticsButton();
  void PrivacySettingsButtonClick();
  void PrivacyPolicyButtonClick();
  void TermsOfUseButtonClick();
  void RateUsButtonClick();

  // Coins. ReduceCash pays amount (negative takes it) over reduceTime after delay. With
  // displayOnly the coins are stored already: the counters alone move, from the count before the
  // payment to the stored count.
  void UpdateCash(int value);
  engine::Routine ReduceCash(int amount, engine::Ref<engine::Animator> collectAnimation, float reduceTime, float delay,
                             bool displayOnly = false);

  // Alerts.
  void ShowAlert(const ObjectRef& alert);
  void ShowUnlockAlert(const ObjectRef& alert, int day);

  // Day indicator. types: the day's level types; current: how many of them are done.
  void SetDaysText(int day);
  void ResetDayLevels();
  void SetDayLevels(const std::vector<int>& types, int current);

  // Rate-us.
  void ActivateRateUs();
  void ClaimRateUsReward();
  void FinishRateUsReward();
  void ShowRateUsPopup();

  // Scenes and gallery.
  void OpenShopScene();
  engine::Routine FadeIn();
  engine::Routine HideLoadingProgress();
  void ToggleScreenshotScreen(bool enable);
  void OpenScreenShot(int index);

  // Development.
  void UnlockAllIngredients();

  // Start screen and level-kind routing.
  void ToggleStartScreen(bool enable, bool setCustomerText);
  void SetRevengeCustomerText();
  void StartGame();
  void SetGameplayMenu();
  void CheckGameplayNotification();
  void SetUnlockedGameplayButton(engine::Button* button);
  void SetLockedGameplayButton(engine::Button* button);
  void SetGameplayButton(engine::Button* button, bool unlocked);
  void StartLevel(LevelType type);
  void OpenLevel(LevelType type);
  void EnableCustomerBubble();
  void RejectVIPLevel();
  engine::Routine VIPCustomerExit();

  // In-level overlays.
  void SetStageProgress(int count);
  void CompleteStage();
  void DisableGameplayScreen();
  void ShowGreetText();
  void ShowSmiley() {}
  void DisableSmiley();
  void ShowTutorial(int index);
  void DisableTutorial(bool delayed);
  SpriteRef GetLiquidGoalImage(int liquidType) const;
  void SetStageGoalImage(SpriteRef sprite);
  engine::Routine GoalEnter();
  engine::Routine PlayGoalAnim(bool isRight);
  engine::Routine GoalExit(float delay, bool isRight);
  void FlipPopsicle();
  void FinishTopping();

  // Item-selection panels (UIPanels.cpp runs the rows of PanelTable.h; UIPanelEntries.cpp holds
  // these entry points). Opening 0.1 s after a level starts:
  engine::Routine StartIngredientLevel();
  engine::Routine StartScoopLevel();
  engine::Routine StartPopsicleLevel();
  // Fill and show a panel. The tap handlers (Set<Item>) take the catalogue index, and the
  // button's position in the multi-pick and add panels; the plain panels' handlers (SetScoop,
  // SetIceCreamDip, SelectWaffleWhippedCream) take the position alone. The picks (Select<Item>)
  // ask for a rewarded video first when isRV; the final steps (<Item>Select) apply a multi-pick.
  void SetIngredientsPanel();
  void SetLiquidPanel();
  void SetCutTypePanel();
  void SetToppingPanel();
  void SetScoopPanel();
  void SetIngredient(int id);
  void SetLiquid(int id);
  void SetCutType(int id);
  void SetTopping(int id, int buttonIndex);
  void SetScoop(int index);
  void SelectIngredient(int id, bool isRV);
  void SelectLiquid(int id, bool isRV);
  void SelectCutType(int id, bool isRV);
  void SelectTopping(int id, int buttonIndex, bool isRV);
  void ToppingSelect(int id, int buttonIndex);
  // Closes the topping panel of any level kind and ends its polling.
  void DisableToppingMenu();
  void ToggleScoopButtons(bool enable);

  void SetPopsicleMoldPanel();
  void SetPopsicleIngredientPanel();
  void SetPopsicleLiquidPanel();
  void SetPopsicleToppingPanel();
  void SetPopsicleMold(int id);
  void SetPopsicleIngredient(int id, int buttonIndex);
  void SetPopsicleLiquid(int id, int buttonIndex);
  void SetPopsicleTopping(int id, int buttonIndex);
  void SelectPopsicleMold(int id, bool isRV);
  void SelectPopsicleIngredient(int id, int buttonIndex, bool isRV);
  void SelectPopsicleLiquid(int id, int buttonIndex, bool isRV);
  void SelectPopsicleTopping(int id, int buttonIndex, bool isRV);
  void PopsicleLiquidSelect(int id, int buttonIndex);
  void PopsicleToppingSelect(int id, int buttonIndex);
  void DisablePopsicleIngredientMenu();
  void DisablePopsicleLiquidMenu();
  void DisablePopsicleToppingMenu();
  void TogglePopsicleIngredientButtons(bool enable);

  void SetIceCreamConePanel();
  void SetIceCreamLiquidPanel();
  void SetIceCreamFillingPanel();
  void SetIceCreamDipPanel();
  void SetIceCreamCone(int id);
  void SetIceCreamLiquid(int id);
  void SetIceCreamFilling(int id, int buttonIndex);
  void SetIceCreamDip(int index);
  void SelectIceCreamCone(int id, bool isRV);
  void SelectIceCreamLiquid(int id, bool isRV);
  void SelectIceCreamFilling(int id, int buttonIndex, bool isRV);
  void IceCreamFillingSelect(int id, int buttonIndex);
  void DisableIceCreamFillingMenu();

  void SetWaffleIngredientPanel();
  void SetWaffleMoldPanel();
  void SetWaffleSpreadPanel();
  void SetWaffleWhippedCreamPanel();
  void SetWaffleIngredient(int id);
  void SetWaffleMold(int id);
  void SetWaffleSpread(int id);
  void SelectWaffleWhippedCream(int index);

  void SetSnowConeSyrupPanel();
  void SetSnowConeSyrup(int id, int buttonIndex);
  void SelectSnowConeSyrup(int id, int buttonIndex, bool isRV);
  void SnowConeSyrupSelect(int id, int buttonIndex);
  void DisableSnowConeSyrupMenu();

  // Shared helpers. UpdateRVButtons shows each button's no-video tint while no video is ready,
  // then runs the action when a video is ready (or always with forceAction).
  void UpdateRVButtons(const ObjectRef& panel, const std::function<void()>& action, bool available, bool forceAction);
  // Shows child 6 (the highlight) of the button at that position only; -1 hides it on all.
  void HighlightButton(const ObjectRef& panel, int index);
  // Hides the new badge and the video badge of the button at that position.
  void UpdateButton(const ObjectRef& panel, int index);
  // Removes the automatic label translator from the object's texts, so code can write them.
  void clearTextComponent(engine::GameObject* object);
  // The first level's hint that the strip scrolls: a short sweep and back, again and again.
  engine::Routine MoveScrollBar(ObjectRef panel);
  // Stops the panel scroll hint, and with it every routine of this controller.
  void StopMoveScrollBar();

  // End of level. The unlock screens are prepared by the unlock tracks while the end screen
  // is: each takes the picture and text of its screen.
  void CompleteLevel();
  void SetUnlockScreen(SpriteRef picture, const std::string& text);
  void SetVIPUnlockScreen(SpriteRef picture, const std::string& text);
  void SetRevengeUnlockScreen(SpriteRef picture, const std::string& text);
  // The tripling (true) and decline (false) buttons.
  void GetMoney(bool multiply);
  void FinishUnlockScreen();
  void Finish();
  void CustomerExit();
  // The display mount of the current level kind (a child of sceneEndScreen), or null.
  engine::Transform* EndScreenMount() const;
  // 126 to 150 coins, or the promised amount on VIP and revenge levels; halved at two stars,
  // a half going to the even neighbour.
  static int LevelReward(int drawn, int stars);

  // Upgrade screen (UIUpgradeShop.cpp).
  void ToggleUpgradeShop(bool enable);  // opens on the Hand tab
  void OpenUpgradeShop(int index);      // opens on the tab of UpgradeItemType index
  void SelectUpgradeScreen(const ObjectRef& screen);
  void SetUpgradeScreen(int itemType);
  void SetUpgradeButtons(engine::Button* tab);
  void SetUpgradeButtonsAlert();
  void SetUnlockableButtonsAlert();
  void SetUnlockUpgradeButton(int itemType);
  // The buy button: the price is taken at once, then the roulette picks the model; only the
  // counters count down.
  void UnlockRandomUpgrade();
  engine::Routine BuyItem(int amount);
  void FreeCoinsRV();
  engine::Routine GetFreeCash();

  // Daily-reward screen (UIDailyReward.cpp).
  // Closing starts the day's levels if they were not started yet.
  void ToggleDailyRewardScreen(bool enable);
  void SetDailyRewardScreen();
  void GetDailyReward();  // the claim and video buttons
  engine::Routine ClaimDailyReward(bool isRV);
  // Shows a granted item for 1 s.
  engine::Routine ShowDailyItemUnlock(SpriteRef sprite);

  // The screens' objects, set when they are built, grouped by screen as the methods are, and the
  // state they show.

  // Screens.
  ObjectRef MainMenu;  // coin counter, customer bubble, shop, upgrade, daily, gallery and settings buttons
  ObjectRef StartScreen;
  ObjectRef GameplayScreen;
  ObjectRef GameplayMenu;  // the level-kind menu
  ObjectRef EndScreen;
  ObjectRef SettingsMenu;
  ObjectRef RateUsRewardScreen;
  ObjectRef RateUsCloseButton;
  ObjectRef DailyRewardScreen;
  ObjectRef screenshotScreen;
  ObjectRef screenshotPanel;  // one cell per screenshot slot
  engine::Ref<engine::Image> fadeScreen;
  float fadeTime = 1;  // seconds

  // Main-menu buttons; child 1 of the shop and upgrade buttons is their notification dot.
  ObjectRef settingsButton;
  ObjectRef startScreenCoins;
  ObjectRef shopButton;
  ObjectRef upgradeItemButton;
  ObjectRef dailyRewardButton;
  ObjectRef screenshotButton;
  engine::Ref<engine::Text> nextToUnlockMainMenu;

  // Settings: with an image the sound and haptics buttons show sprites, else their texts.
  engine::Ref<engine::Image> soundImage;
  engine::Ref<engine::Image> hapticsImage;
  engine::Ref<engine::Text> soundText;
  engine::Ref<engine::Text> hapticsText;
  SpriteRef soundOnSprite, soundOffSprite, hapticsOnSprite, hapticsOffSprite;
  ObjectRef privacySettings;
  ObjectRef privacyPolicy;
  ObjectRef termsOfUse;
  engine::Ref<engine::Text> privacyone;
  engine::Ref<engine::Text> privacyTwo;

  // Coins: every coin counter, and the coin-fly animations of the payouts.
  std::vector<engine::Ref<engine::Text>> Cash;
  engine::Ref<engine::Animator> CoinCollectRateUsReward;
  engine::Ref<engine::Animator> CoinCollectEndScreen;
  engine::Ref<engine::Animator> CoinCollectEndScreenX3;
  engine::Ref<engine::Animator> CoinCollectShop;
  engine::Ref<engine::Animator> CoinCollectDailyReward;
  int currentCashAmount = 0;  // the VIP or revenge reward promised on the start screen

  // Day indicator: one dot per level of the day, sprites indexed by LevelType.
  ObjectRef DaysIndicator;
  ObjectRef DayLevels;
  std::vector<engine::Ref<engine::Image>> levels;  // DayLevels' children, collected when created
  std::vector<SpriteRef> dayDefaultSprite, dayInProgressSprite, dayCompletedSprite;
  engine::Ref<engine::Text> daysText;

  // Alerts: each restarts, then plays on the trigger "Alert".
  ObjectRef dayUnlockAlert, scrollBarRewardAlert, scrollBarVIPAlert, gameplayUnlockAlert, comingSoonAlert,
      VIPRewardAlert, alertReward, alertNoCoins, alertFreeCoins, dailyRewardAlert, dailyUnlockAlert;

  // Per-frame polling of video readiness; only the first set flag is served each frame.
  bool checkRVAvailable = false;
  bool checkFreeCoinsRVAvailable = false;
  bool checkVIPRVAvailable = false;
  bool checkScrollBarRVAvailable = false;
  bool checkDailyRVAvailable = false;
  bool freeCointRVAvailable = true;
  bool VIPRVAvailable = true;
  bool scrollBarRVAvailable = true;
  bool dailyRVAvailable = true;
  ObjectRef Cash3XTint, freeCoinsButtonTint, VIPTint, dailyRewardRVTint;

  // The button click sound: pooled, made on first use.
  engine::Ref<engine::GameObject> buttonSound;

  // Start screen.
  ObjectRef PlayButton;
  ObjectRef customerBubble;
  engine::Ref<engine::Text> customerBubbleText;
  std::vector<std::string> customerRequestText;  // English request texts
  ObjectRef FirstLevelStartScreen;
  engine::Ref<UnlockItemLoading> startScreenUnlockItemLoading;
  ObjectRef VIPPlayButton, VIPRejectButton, VIPAdImage;
  engine::Ref<engine::Text> VIPStartText, VIPStartCashText;
  engine::Ref<engine::Image> VIPStartItemImage;
  ObjectRef RevengePlayButton, RevengeLevelPrompt;
  engine::Ref<engine::Text> revengeBubbleText;
  engine::Ref<engine::Image> revengeBubbleImage;
  ObjectRef RevengeBonusWithUnlock, RevengeBonusWithoutUnlock;
  engine::Ref<engine::Text> RevengeStartCashTextWithUnlock, RevengeStartCashTextWithoutUnlock;
  engine::Ref<engine::Image> RevengeStartItemImage;

  // Level-kind menu: buttons and "new" markers in LevelType order from Regular. A button's
  // children: 0 name, 1 icon, 2 frame, 3 VIP crown, 4 lock strip with its day, 5 padlock.
  std::vector<engine::Ref<engine::Button>> gameplayButtons;
  std::vector<ObjectRef> gameplayNotifications;
  engine::Color lockedColour{0.55f, 0.55f, 0.6f, 1};
  bool isNew = false;  // layout switch: the newer layout hides the lock strip of locked kinds
  engine::Ref<engine::Text> gamePlayMenuDayTwo, gamePlayMenuDayThree, gamePlayMenuDayFour;

  // In-level overlays.
  ObjectRef stageProgressParent;                   // the stage-dot row
  std::vector<engine::Ref<engine::Image>> stages;  // its dots, collected when created
  SpriteRef defaultStageSprite, currentStageSprite, completedStageSprite;
  int currentStage = 0;
  int stageCount = 0;
  engine::Ref<engine::Text> greetText;  // carries an Animator
  std::vector<std::string> greetings;   // praise words; each, lower-cased, is a text key
  ObjectRef smiley;
  std::vector<ObjectRef> Tutorials;  // level flows use 0 to 6
  float tutorialDisableTime = 2;
  engine::Ref<engine::Animator> goalAnim;  // child 1 the tick, child 2 the cross
  engine::Ref<engine::Image> levelGoalImage;
  std::vector<SpriteRef> liquidGoalSprites;  // indexed by liquid type minus 1
  bool goalExited = false;
  engine::Ref<ProgressBar> progressBar;
  ObjectRef DoneButton;
  ObjectRef PopsicleFlipButton;
  engine::Ref<engine::Joystick> joystick;

  // Item-selection panels: a strip of item buttons each. A button's children: 0 the icon, 1 the
  // day lock with its text, 2 "new", 3 the VIP lock, 4 the VIP badge, 5 the video badge (its
  // child 0's child 0 the no-video tint), 6 and 7 the highlight and the revenge badge (see
  // PanelTable.h for which panel uses which).
  ObjectRef IngredientMenu, LiquidMenu, CutMenu, ToppingMenu, ScoopMenu;
  ObjectRef PopsicleMoldMenu, PopsicleIngredientMenu, PopsicleLiquidMenu, PopsicleToppingMenu;
  ObjectRef IceCreamConeMenu, IceCreamLiquidMenu, IceCreamFillingMenu, IceCreamDipMenu;
  ObjectRef WaffleIngredientMenu, WaffleMoldMenu, WaffleSpreadMenu, WaffleWhippedCreamMenu;
  ObjectRef SnowConeSyrupMenu;
  ObjectRef currentPanel;               // the open selection panel
  std::function<void()> currentAction;  // its catalogue's impression report
  engine::Color scrollBarLockedColour{0.45f, 0.45f, 0.5f, 1};  // the icon tint of a locked item
  float scrollBarMoveTime = 0.5f;                              // seconds of one sweep of the hint
  float scrollBarMoveDelay = 1.5f;                             // seconds between two sweeps
  bool scrollBarMoving = false;                                // the panel scroll hint runs
  bool isFirstItem = true;                                     // no pick yet in the open multi-pick panel
  int currentItemIndex = 0;                                    // catalogue index of the last pick in a multi-pick panel

  // End of level: the end screen (its animator plays "Idle" and the three unlock states), the
  // display stand in the scene whose children 1 to 6 are the mounts of the dessert kinds, and
  // the stars, each with a pop animator, whose first scale is remembered when created.
  ObjectRef sceneEndScreen;
  ObjectRef rewardText;
  engine::Ref<engine::Button> finishButton, Cash3XButton, CashDeclineButton;
  engine::Ref<engine::Text> rewardCashText, multipliedCashText, normalCashText, rewardAtEndText, nextToUnlock;
  engine::Ref<engine::Image> unlockImage, VIPUnlockImage, RevengeUnlockImage;
  engine::Ref<engine::Text> unlockText, VIPUnlockText, RevengeUnlockText;
  engine::Ref<UnlockItemLoading> unlockItemLoading;
  std::vector<ObjectRef> stars;
  engine::Vec3 starsDefaultScale{1};
  bool itemUnlocked = false;  // an unlock screen follows this level's end
  bool isVIP = false;
  bool isRevenge = false;  // a revenge level whose track still has items to grant
  int starCount = 0;
  bool dayComplete = false;  // the level's record began a new day

  // Upgrade screen: a page of skin slots per UpgradeItemType and its tab.
  ObjectRef UpgradeShopScreen;
  std::array<ObjectRef, 3> upgradeScreens;  // the pages by UpgradeItemType; the upgrade manager fills their slots
  // Each page's two slot sets, the current and the older layout: the one whose buttons the
  // upgrade manager took when it was created is shown.
  std::array<ObjectRef, 3> upgradeSlots, upgradeSlotsOld;
  // The tabs by UpgradeItemType: child 1 the open look, child 2 (when there are more than two
  // children) the locked look, child 3 the dot of an affordable purchase.
  std::array<engine::Ref<engine::Button>, 3> upgradeButtons;
  engine::Ref<engine::Button> unlockUpradeButton;  // the buy button: child 0 the price, child 1 the complete look
  engine::Ref<engine::Text> upgradeCashText;
  ObjectRef unlockUpgradeButtonTint;  // over the buy button when it cannot buy
  engine::Ref<engine::Button> freeCoinsButton;
  engine::Ref<engine::Button> shopBackButton;
  engine::Ref<engine::Text> dayFiveText, daySixText;
  int currentUpgradeItemType = 1;
  engine::Ref<engine::Button> currentUpgradeButton;

  // Daily-reward screen. Children of a reward cell: 0 the mark of the
  // entry claimable now, 1 the coin look (an image, the amount in a text below it), 2 the item
  // look, 3 the claimed mark, 4 the mark of the entry after today's free claim.
  ObjectRef DailyItemsPanel;                // a cell per entry, in entry order
  engine::Ref<engine::Text> remainingTime;  // the countdown to the next free claim
  ObjectRef dailyRewardClaimButton, dailyRewardTint, dailyRewardRVButton;
  ObjectRef dailyRewardScreenBackButton;                                    // the older layout's
  ObjectRef dailyRewardScreenCloseButton, dailyRewardScreenNoThanksButton;  // the newer layout's (isNew)
  ObjectRef dailyItemUnlock;                                                // the pop-up of a granted item
  engine::Ref<engine::Image> dailyItemUnlockImage;
  engine::Ref<engine::Text> dailyRewardText;  // the title, smaller at most in French and German


 private:
  void PollVideoReadiness();
  engine::Routine DisableTutorialsLater();
  engine::Routine HideGreetText();
  engine::Routine DisableSmileyLater();
  engine::Routine ClaimRateUsRewardRoutine();
  engine::Routine OpenShopSceneRoutine();
  engine::Routine EndScreenRoutine();
  engine::Routine CollectMoney(bool multiplied);
  engine::Routine UnlockScreenRoutine();
  void MoveItemToEndScreen();
  void FinishReactions();
  void ShowFinalStars();

  // Every counter shows count.
  void ShowCash(int count);
  // The buy, free-coins and back buttons.
  void SetUpgradeShopButtonsInteractable(bool interactable);
  // The panel mechanism over the rows of PanelTable.h.
  void FillPanel(PanelId id);
  void FillPlainPanel(const PanelRow& row);
  void SetButtonSlots(const PanelRow& row, const Catalogue& catalogue, engine::GameObject* button, int item,
                      const LevelContext& level);
  void ShowPanelGoal(const PanelRow& row, const Catalogue& catalogue);
  void TapItem(PanelId id, int item, int buttonIndex);
  void PickItem(PanelId id, int item, int buttonIndex, bool isRV);
  void FreePick(const PanelRow& row, Catalogue& catalogue, int item, int buttonIndex);
  void ApplyPick(PanelId id, int item, int buttonIndex);
  void TapPlainItem(PanelId id, int index);
  void ClosePanel(PanelId id);
  void ClearPanelPolling();
  void HideItemAlerts();
  ObjectRef PanelObject(const PanelRow& row) const;
  void SetStageSprite(int index, const SpriteRef& sprite);

  // End-of-level and start-screen state.
  float vipStartTextX_ = 0;          // VIPStartText's anchored x when created
  bool revengeLevelEnding_ = false;  // the level being ended is a revenge level, noted before its record
  bool reactionsFinished_ = false;   // the end screen's camera and reaction step has run
  // The cone level's mold type, noted before the level's record destroys the level.
  ConeMoldType endConeMold_ = ConeMoldType::None;
  bool unlockScreenOpen_ = false;    // the unlock screen waits for its finish
  // Item-selection panels.
  int scrollHintRun_ = 0;  // the newest scroll hint; an older one stops at its next step
};

}  // namespace game
