// The daily-reward screen: a cell per reward, the free claim once a day, the video claim from the
// third reward on, the countdown to the next free claim and the pop-up of a granted item.
#include "engine/anim/Animator.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/UI.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TimeManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/shop/RewardedVideo.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/ScreenTexts.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Child;
using ScreenObjects::Show;

namespace {

// The same name goes to the impression log and to RewardedVideo::Show, so the offer and the video
// it leads to are filed together.
constexpr const char* kDailyLocation = "daily_reward";
// Positions of the marks and looks among a cell's children, as passed to Child(). Reordering the
// children of a cell means changing these numbers too.
constexpr int kClaimableMark = 0, kCoinLook = 1, kItemLook = 2, kClaimedMark = 3, kNextMark = 4;
// The video claim opens once this many rewards have been claimed.
constexpr int kFirstVideoIndex = 2;
constexpr float kPopUpSeconds = 1, kPopUpSoundSeconds = 3;


// A null object, or one without a Button, is passed over, so callers can hand in optional
// references unchecked.
void SetInteractable(engine::GameObject* go, bool on) {
  if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->interactable = on;
}

// Showing also makes the button usable again, because ClaimDailyReward switches the buttons off
// and nothing else here switches them back on. Hiding leaves the interactable flag as it was.
void ShowInteractable(engine::GameObject* go, bool on) {
  Show(go, on);
  if (on) SetInteractable(go, true);
}

void SetImage(engine::GameObject* go, const std::shared_ptr<engine::Sprite>& sprite) {
  if (auto* image = go ? go->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

}  // namespace

// Opening clears the alert and builds the screen from the saved state. Closing does more than
// hide: it runs LevelManager::Init, so a caller that only wants the screen out of sight must not
// use it.
void UIController::ToggleDailyRewardScreen(bool enable) {
  Show(DailyRewardScreen, enable);
  if (enable) {
    if (CoinCollectDailyReward) CoinCollectDailyReward->SetEnabled(false);
    Show(dailyUnlockAlert, false);
    SetDailyRewardScreen();
    return;
  }
  // SetDailyRewardScreen raises this flag only together with the video button, so closing has to
  // lower it.
  checkDailyRVAvailable = false;
  if (LevelManager* levelManager = LevelManager::Instance()) levelManager->Init();
}

// Rebuilds the whole screen from the saved values, both on opening and after a claim. There are
// four cases: everything unlocked, free claim still open, nothing claimable for now, and video on
// offer. Each case sets the claim button, the video button and checkDailyRVAvailable itself, since
// a previous build may have left them in another state. isNew decides whether the way out is the
// close and no-thanks pair or the back button.
void UIController::SetDailyRewardScreen() {
  DailyUnlockManager* daily = DailyUnlockManager::Instance();
  if (!daily) {
    engine::Log::Error("daily-reward screen: no daily rewards to show");
    return;
  }
  TimeManager* timer = TimeManager::Instance();
  // Without a time manager the time counts as not over.
  const bool timeOver = timer && timer->timeOver;
  const int index = DailyUnlockManager::DAILYITEMINDEX.Get();
  const bool freeClaimed = DailyUnlockManager::DAILYITEMUNLOCKED.Get() != 0;
  engine::Text* claimText =
      dailyRewardClaimButton ? dailyRewardClaimButton->GetComponentInChildren<engine::Text>(true) : nullptr;

  if (daily->AllUnlocked()) {
    Show(dailyRewardClaimButton, true);
    // Nothing is left to claim: the button stays off whatever left it.
    SetInteractable(dailyRewardClaimButton, false);
    if (claimText) claimText->text = ScreenTexts::UnlessEnglish("all unlocked", "ALL UNLOCKED");
    Show(dailyRewardTint, true);
    Show(dailyRewardRVButton, false);
    checkDailyRVAvailable = false;
    Show(remainingTime, false);
    if (isNew) {
      Show(dailyRewardScreenCloseButton, true);
      Show(dailyRewardScreenNoThanksButton, false);
    } else {
      ShowInteractable(dailyRewardScreenBackButton, true);
    }
  } else {
    if (claimText) claimText->text = ScreenTexts::UnlessEnglish("claim", "CLAIM");
    if (!freeClaimed) {
      // The button is usable even while the countdown runs; GetDailyReward checks the time on the
      // press and answers with the alert if it is too early.
      ShowInteractable(dailyRewardClaimButton, true);
      Show(dailyRewardTint, false);
      Show(dailyRewardRVButton, false);
      checkDailyRVAvailable = false;
      if (isNew) {
        Show(dailyRewardScreenCloseButton, false);
        Show(dailyRewardScreenNoThanksButton, false);
      }
    } else if (index < kFirstVideoIndex || DailyUnlockManager::DAILYRVWATCHED.Get() == 1) {
      // With the free claim used, index 1 always lands here, and index 2 does so only once
      // DAILYRVWATCHED is 1; otherwise index 2 gets the video offer below.
      Show(dailyRewardClaimButton, false);
      Show(dailyRewardRVButton, false);
      checkDailyRVAvailable = false;
      if (isNew) {
        Show(dailyRewardScreenCloseButton, true);
        Show(dailyRewardScreenNoThanksButton, false);
      } else {
        Show(dailyRewardTint, true);
      }
    } else {
      // Logged on each rebuild that ends in the video offer, not once per visit.
      AnalyticsManager::RVImpression(kDailyLocation, LevelManager::LastMission());
      Show(dailyRewardClaimButton, false);
      Show(dailyRewardTint, false);
      ShowInteractable(dailyRewardRVButton, true);
      if (isNew) {
        Show(dailyRewardScreenCloseButton, false);
        Show(dailyRewardScreenNoThanksButton, true);
      }
      checkDailyRVAvailable = true;
    }
    // With TIMESET at 1 the countdown and the back button go together: both show while time
    // remains and both go once it is over. With any other value neither is shown. The back button
    // is left alone when isNew is set.
    if (TimeManager::TIMESET.Get() == 1) {
      Show(remainingTime, !timeOver);
      if (remainingTime && timer) remainingTime->text = timer->GetRemainingTime();
      if (!isNew) ShowInteractable(dailyRewardScreenBackButton, !timeOver);
    } else {
      Show(remainingTime, false);
      if (!isNew) Show(dailyRewardScreenBackButton, false);
    }
  }

  // The tint alone, with no claim under it, says why nothing can be claimed.
  if (dailyRewardTint)
    if (engine::Text* why = dailyRewardTint->GetComponentInChildren<engine::Text>(true))
      why->gameObject()->SetActive(!(dailyRewardClaimButton && dailyRewardClaimButton->activeSelf()));

  // The panel's cells are reused, not created: with 7 cells and 5 rewards, cells 5 and 6 are
  // hidden. Rewards beyond the last cell are not displayed.
  if (DailyItemsPanel) {
    const int count = static_cast<int>(daily->dailyItems.size());
    const auto& cells = DailyItemsPanel->transform()->children();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
      engine::GameObject* cell = cells[static_cast<size_t>(i)]->gameObject();
      cell->SetActive(i < count);
      if (i >= count) continue;
      const DailyItem item = daily->RewardAt(i);
      // The marks follow from the index. At index 3, cells 0 to 2 are marked claimed, and cell 3
      // is claimable while the free claim is open or next once it is used.
      Show(Child(cell, kClaimableMark), i == index && !freeClaimed);
      const bool coins = item.itemType == DailyItemType::Cash;
      engine::GameObject* coinLook = Child(cell, kCoinLook);
      engine::GameObject* itemLook = Child(cell, kItemLook);
      // Both looks are set on each pass, so a cell that changes between coins and an item does not
      // keep the old one.
      Show(coinLook, coins);
      Show(itemLook, !coins);
      if (coins) {
        SetImage(coinLook, item.itemSprite);
        if (auto* amount = coinLook ? coinLook->GetComponentInChildren<engine::Text>(true) : nullptr)
          amount->text = std::to_string(item.value);
      } else {
        SetImage(itemLook, item.itemSprite);
      }
      Show(Child(cell, kClaimedMark), i < index);
      Show(Child(cell, kNextMark), i == index && freeClaimed);
    }
  }

  LocalizationManager* l = LocalizationManager::Instance();
  if (dailyRewardText && l &&
      (l->Language() == LocalizationLanguageEnum::French || l->Language() == LocalizationLanguageEnum::German))
    dailyRewardText->fontSizeMax = 50;
}

void UIController::GetDailyReward() {
  const bool freeClaimed = DailyUnlockManager::DAILYITEMUNLOCKED.Get() != 0;
  TimeManager* timer = TimeManager::Instance();
  // TIMESET at 0 is enough for a free claim, whatever the timer and the claimed flag say.
  // Otherwise the free claim must be unused and the time over.
  if ((!freeClaimed && timer && timer->timeOver) || TimeManager::TIMESET.Get() == 0) {
    Show(dailyUnlockAlert, false);
    StartRoutine(ClaimDailyReward(false));
    return;
  }
  // The video needs a used free claim, an unwatched video and an index of at least 2; index 1 gets
  // the alert.
  if (DailyUnlockManager::DAILYITEMUNLOCKED.Get() != 1 || DailyUnlockManager::DAILYRVWATCHED.Get() != 0 ||
      DailyUnlockManager::DAILYITEMINDEX.Get() < kFirstVideoIndex) {
    ShowAlert(dailyUnlockAlert);
    return;
  }
  // Pressing alone grants nothing: the claim starts in the callback.
  RewardedVideo::Show(kDailyLocation, this, dailyRewardAlert.get(), [this] {
    Show(dailyUnlockAlert, false);
    StartRoutine(ClaimDailyReward(true));
  });
}

engine::Routine UIController::ClaimDailyReward(bool isRV) {
  // The buttons go off before the first wait, so a second press cannot start another claim while
  // this one is running. SetDailyRewardScreen makes the ones it shows usable again.
  SetInteractable(dailyRewardClaimButton, false);
  SetInteractable(dailyRewardRVButton, false);
  if (!isNew) SetInteractable(dailyRewardScreenBackButton, false);
  DailyUnlockManager* daily = DailyUnlockManager::Instance();
  if (!daily) {
    engine::Log::Error("daily-reward screen: no daily rewards to claim");
    co_return;
  }
  engine::Routine claim = daily->UnlockDailyItem(isRV);
  co_await std::move(claim);
  // The claim also ends when its manager goes (the game closing): then there is nothing to show.
  daily = DailyUnlockManager::Instance();
  if (!daily) co_return;
  // After the last reward the screen closes, which also runs LevelManager::Init; otherwise it is
  // rebuilt for the new state.
  if (daily->AllUnlocked())
    ToggleDailyRewardScreen(false);
  else
    SetDailyRewardScreen();
}

engine::Routine UIController::ShowDailyItemUnlock(SpriteRef sprite) {
  if (SoundManager* sound = SoundManager::Instance())
    if (engine::GameObject* played = sound->PlaySound(SoundType::LevelCompletion))
      engine::PoolManager::Despawn(played, kPopUpSoundSeconds);
  // The picture is set before the pop-up appears, so the previous item does not flash up.
  if (dailyItemUnlockImage) dailyItemUnlockImage->sprite = std::move(sprite);
  Show(dailyItemUnlock, true);
  co_await engine::WaitSeconds{kPopUpSeconds};
  Show(dailyItemUnlock, false);
}

}  // namespace game
