// Over every screen: the eleven alerts (one template), the coin flies of the end, upgrade and
// daily-reward screens, and the fade screen.
#include "content/ui/InterfaceBuild.h"
#include "content/ui/Screens.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::UIController;

// Has to run after the end and daily-reward screens are built, because their transforms become
// parents here. What is added to the canvas lies over what it already holds, and the fade screen,
// made last, lies over the alerts as well.
void BuildOverlays(UIController& ui, Transform* canvas) {
  const Vec2 kCoinCounter{kCoinCounterX, kCoinCounterY};
  // From the reward on the end screen.
  ui.CoinCollectEndScreen = CoinFly("CoinCollectEndScreen", ui.EndScreen->transform(), {60, -565}, kCoinCounter);
  // Same start and target as the one above, but a separate object, so the controller can run
  // either.
  ui.CoinCollectEndScreenX3 = CoinFly("CoinCollectEndScreenX3", ui.EndScreen->transform(), {60, -565}, kCoinCounter);
  // Hangs from the canvas rather than from a screen, so hiding a screen does not hide it.
  ui.CoinCollectShop = CoinFly("CoinCollectShop", canvas, {0, -300}, kCoinCounter);
  ui.CoinCollectDailyReward =
      CoinFly("CoinCollectDailyReward", ui.DailyRewardScreen->transform(), {0, 0}, kCoinCounter);

  Transform* alerts = FullRect("Alerts", canvas)->transform();
  // The four spots are centred and differ in height alone, from the middle down to 820 below it.
  const Vec2 middle{0, 0}, overPanels{0, -420}, overMenu{0, -820}, overPlay{0, -470};
  ui.dayUnlockAlert = Alert("DayUnlockAlert", alerts, "UNLOCKS AT DAY 2", overPanels, false);
  ui.scrollBarRewardAlert = Alert("ScrollBarRewardAlert", alerts, "NO AD AVAILABLE", overPanels, false);
  ui.scrollBarVIPAlert = Alert("ScrollBarVIPAlert", alerts, "ONLY FOR VIP CUSTOMERS", overPanels, true);
  ui.gameplayUnlockAlert = Alert("GameplayUnlockAlert", alerts, "UNLOCKS AT DAY 3", overMenu, false);
  ui.comingSoonAlert = Alert("ComingSoonAlert", alerts, "COMING SOON", overMenu, true);
  ui.VIPRewardAlert = Alert("VIPRewardAlert", alerts, "NO AD AVAILABLE", overPlay, false);
  ui.alertReward = Alert("AlertReward", alerts, "NO AD AVAILABLE", middle, false);
  ui.alertNoCoins = Alert("AlertNoCoins", alerts, "NOT ENOUGH COINS", middle, true);
  ui.alertFreeCoins = Alert("AlertFreeCoins", alerts, "NO AD AVAILABLE", middle, false);
  ui.dailyRewardAlert = Alert("DailyRewardAlert", alerts, "NO AD AVAILABLE", middle, false);
  ui.dailyUnlockAlert = Alert("DailyUnlockAlert", alerts, "COME BACK TOMORROW", middle, true);

  Image* fade = UI::NewImage("FadeScreen", canvas, Color(0.99f, 0.88f, 0.82f, 1), {0, 0}, {100, 100});
  // Stretching to the parent replaces the 100 by 100 size given above, so the fade covers the
  // canvas whatever its size.
  fade->rectTransform()->Stretch();
  fade->gameObject()->SetActive(false);
  ui.fadeScreen = fade;
}

}  // namespace content::ui
