// From the customer's reaction to the next customer: the "post_level" interstitial, the end screen
// with the dessert on display, the stars and the coins with their tripling, the record of the
// level, the unlock screens and the hand-back.
#include "engine/anim/Animator.h"
#include "engine/pool/PoolManager.h"
#include "engine/store/Random.h"
#include "engine/ui/UI.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPInterstitials.h"
#include "game/core/SNPRewardedAds.h"
#include "game/core/ScreenshotManager.h"
#include "game/core/SoundManager.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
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

// Shared by the impression log and the video request, so both name the same placement.
constexpr const char* kTriplePlacement = "3x_coins_postlevel";
constexpr int kRewardMin = 126, kRewardMax = 150;
constexpr int kEndScreenCamera = 15;
constexpr float kCollectDelay = 0.6f, kCollectTime = 0.6f;
constexpr float kSoundSeconds = 3;


void Usable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->interactable = on;
}

void PlayState(const engine::Ref<engine::GameObject>& screen, const char* state) {
  if (auto* animator = screen ? screen->GetComponent<engine::Animator>() : nullptr) animator->Play(state, -1, 0);
}

// A sound from the pool, returned to it after its few seconds.
void PlayBriefly(SoundType type) {
  if (SoundManager* sounds = SoundManager::Instance())
    if (engine::GameObject* sound = sounds->PlaySound(type)) engine::PoolManager::Despawn(sound, kSoundSeconds);
}

void Put(const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& label,
         UIController::SpriteRef picture, const std::string& text) {
  if (image) image->sprite = std::move(picture);
  if (label) label->text = text;
}

// A half goes to the even neighbour: 127 / 2 is 64, 129 / 2 is 64.
int HalfToEven(int amount) {
  // Negative amounts are mirrored, so -127 gives -64 just as 127 gives 64.
  if (amount < 0) return -HalfToEven(-amount);
  int half = amount / 2;
  // Only an odd amount with an odd truncated half is rounded up: 131 truncates to 65 and becomes
  // 66. Even amounts such as 126 halve exactly to 63.
  return amount % 2 == 1 && half % 2 == 1 ? half + 1 : half;
}

}  // namespace

// Time stands still during the interstitial. The callback must set the scale back to 1 before the
// end screen starts, as that routine is paced by waits.
void UIController::CompleteLevel() {
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_level", this, [this] {
    engine::Time::SetTimeScale(1);
    StartRoutine(EndScreenRoutine());
  });
}

// Three stars pay the full amount and anything less pays half, with no difference between one star
// and two: 150 becomes 75.
int UIController::LevelReward(int drawn, int stars) { return stars < 3 ? HalfToEven(drawn) : drawn; }

// Runs in stages: reset the flags, prepare the unlock track, work out the reward, record the
// level, show the screen, keep the creation, finish the reactions, fill the progress and bring in
// the stars. The coin buttons are usable from the middle on, so GetMoney can cut the routine off
// at any later wait. A new step after that point must be able to be skipped, or be made up for in
// GetMoney.
engine::Routine UIController::EndScreenRoutine() {
  if (!ScreenTexts::IsEnglish()) {
    if (rewardAtEndText) rewardAtEndText->fontSizeMax = 50;
    if (nextToUnlock) {
      LocalizationLanguageEnum language = LocalizationManager::Instance()->Language();
      nextToUnlock->fontSizeMax =
          language == LocalizationLanguageEnum::German || language == LocalizationLanguageEnum::Spanish_Spain ? 90
          : language == LocalizationLanguageEnum::Russian                                                     ? 120
                                                                                                              : 130;
    }
  }

  checkRVAvailable = true;
  Show(finishButton, false);
  for (const auto& coins : {CoinCollectEndScreen, CoinCollectEndScreenX3})
    if (coins) coins->SetEnabled(false);
  if (progressBar) progressBar->Reset();
  // Must be cleared before the tracks are prepared below, because their Set...UnlockScreen calls
  // raise it again for this level.
  itemUnlocked = false;
  reactionsFinished_ = false;
  unlockScreenOpen_ = false;

  LevelManager* levels = LevelManager::Instance();
  UnlockManager* levelTrack = UnlockManager::Instance();
  VIPUnlockManager* vipTrack = VIPUnlockManager::Instance();
  RevengeUnlockManager* revengeTrack = RevengeUnlockManager::Instance();
  const bool allUnlocked = !levelTrack || levelTrack->AllUnlocked();
  isVIP = LevelManager::ISVIPLEVEL.Get() == 1;
  // Noted before the record moves the revenge count on: the reactions to finish are this
  // level's, whether or not its track still has items to grant.
  revengeLevelEnding_ = levels && levels->IsRevengeLevel();
  isRevenge = revengeLevelEnding_ && revengeTrack && !revengeTrack->AllUnlocked();

  // One track at most is prepared, VIP first, then revenge, then the regular one. A VIP level
  // whose track is exhausted prepares nothing; it does not fall back to the regular progress.
  if (isVIP) {
    Show(unlockItemLoading, false);
    if (vipTrack && !vipTrack->AllUnlocked()) vipTrack->SetUnlockScreen();
  } else if (isRevenge) {
    Show(unlockItemLoading, false);
    revengeTrack->SetUnlockScreen();
  } else if (allUnlocked) {
    Show(unlockItemLoading, false);
  } else if (unlockItemLoading) {
    unlockItemLoading->CheckFill();
  }

  // Without a level manager the level counts as a full three stars.
  starCount = levels ? levels->GetStars() : 3;
  // VIP and revenge levels keep the amount already in currentCashAmount; other levels draw one
  // between kRewardMin and kRewardMax.
  const int drawn = isVIP || isRevenge ? currentCashAmount : engine::Random::Range(kRewardMin, kRewardMax + 1);
  // The reduced amount is stored back and is what gets tripled: 127 with two stars becomes 64, and
  // the triple offer reads 192.
  currentCashAmount = LevelReward(drawn, starCount);
  if (rewardCashText) rewardCashText->text = std::to_string(currentCashAmount);
  if (multipliedCashText) multipliedCashText->text = std::to_string(currentCashAmount * 3);
  if (normalCashText) {
    LocalizationManager* l = LocalizationManager::Instance();
    normalCashText->text = LocalizationManager::Format(l ? l->GetLocalizedValueOr("get_coin", "GET {0}") : "GET {0}",
                                                       std::to_string(currentCashAmount));
  }

  // Stars start out at zero scale with their animators off; the loop at the end of this routine
  // switches the animators on one by one.
  for (const ObjectRef& star : stars) {
    if (!star) continue;
    if (auto* animator = star->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    star->transform()->SetLocalScale(engine::Vec3(0));
  }

  co_await engine::WaitSeconds{0.01f};
  IceCreamLevelManager* cones = IceCreamLevelManager::Instance();
  // Copied before ChangeLevel moves the game on, since EndScreenMount needs the mold of the level
  // just played.
  endConeMold_ = cones && cones->coneMold ? cones->coneMold->moldType : ConeMoldType::None;
  // Has to follow the track preparation, because it is passed the itemUnlocked that this settled.
  dayComplete = levels && levels->ChangeLevel(itemUnlocked);
  co_await engine::WaitSeconds{0.01f};

  for (const auto& button : {CashDeclineButton, Cash3XButton}) {
    Show(button, true);
    Usable(button, true);
  }
  Show(rewardText, true);
  AnalyticsManager::RVImpression(kTriplePlacement, LevelManager::LastMission());
  Show(EndScreen, true);
  PlayState(EndScreen, "Idle");
  Show(sceneEndScreen, true);
  MoveItemToEndScreen();

  if (PlayerData::SAVECREATION.Get() == 1) {
    if (ScreenshotManager* screenshots = ScreenshotManager::Instance()) {
      // Started on the screenshot manager and not on this controller, so GetMoney's
      // StopAllRoutines ends the waiting here without stopping the capture itself.
      engine::RoutineHandle capture = screenshots->StartRoutine(screenshots->SaveCreation());
      co_await capture;
    } else {
      engine::Log::Warning("end screen: no screenshot manager to keep the creation");
    }
  }

  // Left until after the capture because it switches the camera.
  FinishReactions();

  // The same conditions that led to CheckFill above, so the fill only runs where it was prepared.
  if (!allUnlocked && !isVIP && !isRevenge && unlockItemLoading) {
    engine::RoutineHandle fill = unlockItemLoading->StartRoutine(unlockItemLoading->FillTool());
    co_await fill;
  }

  // One star every quarter of a second, up to starCount or the number of star objects, whichever
  // is smaller. An empty slot still gets its sound and its wait.
  for (int i = 0; i < static_cast<int>(stars.size()) && i < starCount; ++i) {
    if (const ObjectRef& star = stars[static_cast<size_t>(i)]) {
      if (auto* animator = star->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
    PlayBriefly(SoundType::Star);
    co_await engine::WaitSeconds{0.25f};
  }
}

void UIController::FinishReactions() {
  // Tells GetMoney that this part is done, so it is not run a second time for the same end screen.
  reactionsFinished_ = true;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(kEndScreenCamera);
  if (CustomerManager* customers = CustomerManager::Instance())
    customers->VomitFinish(revengeLevelEnding_, starCount == 3);
}

// Picks a child of sceneEndScreen by level kind. Mount 0 stands for no mount, so LevelType::None
// gives null and MoveItemToEndScreen leaves the dessert where it is.
engine::Transform* UIController::EndScreenMount() const {
  LevelManager* levels = LevelManager::Instance();
  if (!levels || !sceneEndScreen) return nullptr;
  int mount = 0;
  switch (levels->currentLevelType) {
    case LevelType::Regular: mount = 1; break;
    case LevelType::Popsicle: mount = 2; break;
    case LevelType::IceCreamCone: {
      // Only a Filled mold uses mount 4; any other value, None included, uses mount 3.
      mount = endConeMold_ == ConeMoldType::Filled ? 4 : 3;
      if (endConeMold_ == ConeMoldType::None)
        engine::Log::Warning("end screen: the cone level has no mold type; the cone goes on the rolled cones' mount");
      break;
    }
    case LevelType::SnowCone: mount = 6; break;
    case LevelType::Waffle: mount = 5; break;
    case LevelType::None: break;
  }
  engine::GameObject* go = Child(sceneEndScreen.get(), mount);
  return mount > 0 && go ? go->transform() : nullptr;
}

void UIController::MoveItemToEndScreen() {
  engine::Transform* mount = EndScreenMount();
  if (!mount) {
    engine::Log::Warning("end screen: no display mount for this level kind");
    return;
  }
  if (CustomerManager* customers = CustomerManager::Instance()) customers->MoveCustomerCup(mount);
}

// Puts the stars straight into their final state for a player who did not wait for them. The
// animators are switched off so that the scale set here stays. With a starCount of 2, stars 0 and
// 1 get the default scale and star 2 gets zero.
void UIController::ShowFinalStars() {
  for (size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    if (auto* animator = stars[i]->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    stars[i]->transform()->SetLocalScale(static_cast<int>(i) < starCount ? starsDefaultScale : engine::Vec3(0));
  }
}

// Unlock screens, as the tracks prepare them.

void UIController::SetUnlockScreen(SpriteRef picture, const std::string& text) {
  Put(unlockImage, unlockText, std::move(picture), text);
  // CollectMoney reads this after the payout to choose between the unlock screen and going
  // straight to Finish.
  itemUnlocked = true;
}

void UIController::SetVIPUnlockScreen(SpriteRef picture, const std::string& text) {
  Put(VIPUnlockImage, VIPUnlockText, std::move(picture), text);
  itemUnlocked = true;
}

void UIController::SetRevengeUnlockScreen(SpriteRef picture, const std::string& text) {
  Put(RevengeUnlockImage, RevengeUnlockText, std::move(picture), text);
  RevengeUnlockManager* revenge = RevengeUnlockManager::Instance();
  // Unlike the other two tracks, preparing this screen does not by itself mean an item was
  // granted; the revenge manager decides.
  itemUnlocked = revenge && revenge->ShouldUnlockItem();
}

// The coins.

void UIController::GetMoney(bool multiply) {
  // The end screen may still be filling the progress or bringing in stars. It is stopped here, and
  // the lines below jump to the state it would have reached. The fill runs on unlockItemLoading,
  // so it has to be stopped there separately.
  StopAllRoutines();
  if (unlockItemLoading) {
    unlockItemLoading->StopAllRoutines();
    unlockItemLoading->StopFill();
  }
  ShowFinalStars();
  // A choice while the creation was being kept stopped the end screen before its camera.
  if (!reactionsFinished_) FinishReactions();
  if (!multiply) {
    checkRVAvailable = false;
    StartRoutine(CollectMoney(false));
    return;
  }
  // On this path checkRVAvailable drops only in the callback, together with the start of the
  // payout; until then the offer stands.
  RewardedVideo::Show(kTriplePlacement, this, alertReward.get(), [this] {
    checkRVAvailable = false;
    StartRoutine(CollectMoney(true));
  });
}

engine::Routine UIController::CollectMoney(bool multiplied) {
  // Both buttons go off before the payout starts, so the reward cannot be collected twice.
  Usable(Cash3XButton, false);
  Usable(CashDeclineButton, false);
  // Tripling works on this local copy and leaves currentCashAmount as it was: 64 stays stored
  // while 192 is paid.
  int amount = currentCashAmount;
  engine::Ref<engine::Animator> coins;
  if (multiplied) {
    amount *= 3;
    if (rewardCashText) rewardCashText->text = std::to_string(amount);
    Show(CashDeclineButton, false);
    coins = CoinCollectEndScreenX3;
  } else {
    Show(Cash3XButton, false);
    coins = CoinCollectEndScreen;
  }
  engine::Routine pay = ReduceCash(amount, coins, kCollectTime, kCollectDelay);
  co_await std::move(pay);
  co_await engine::WaitSeconds{0.5f};
  if (itemUnlocked)
    StartRoutine(UnlockScreenRoutine());
  else
    Finish();
}

// The unlock screen and the hand-back.

engine::Routine UIController::UnlockScreenRoutine() {
  Show(rewardText, false);
  Show(Cash3XButton, false);
  Show(CashDeclineButton, false);
  // VIP is tested before revenge, the same order in which EndScreenRoutine chose the track.
  PlayState(EndScreen, isVIP ? "Unlock New VIP Item" : isRevenge ? "Unlock New Revenge Item" : "Unlock New Item");
  PlayBriefly(SoundType::LevelCompletion);
  Show(finishButton, true);
  Usable(finishButton, true);
  // Raised before the wait, because FinishUnlockScreen ignores calls made while it is false.
  unlockScreenOpen_ = true;
  co_await engine::WaitSeconds{2};
  FinishUnlockScreen();
}

void UIController::FinishUnlockScreen() {
  // The finish button and the 2-second wait both come here: the screen closes once.
  if (!unlockScreenOpen_) return;
  // Lowered first, so a further call during the interstitial returns at the check above and Finish
  // runs once.
  unlockScreenOpen_ = false;
  Usable(finishButton, false);
  // When the finish button was pressed, this ends the 2-second wait that is still pending.
  StopAllRoutines();
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_unlock_screen", this, [this] {
    // Time runs again before the hand-back, as the customer's exit follows from Finish.
    engine::Time::SetTimeScale(1);
    Finish();
  });
}

void UIController::Finish() {
  Show(EndScreen, false);
  Show(sceneEndScreen, false);
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(0);
  // The cup was moved to the end-screen mount by MoveItemToEndScreen, so it is brought back before
  // the customer leaves.
  if (CustomerManager* customers = CustomerManager::Instance()) customers->BringCustomerCupBack();
  CustomerExit();
}

void UIController::CustomerExit() {
  if (CustomerManager* customers = CustomerManager::Instance()) customers->CustomerExit();
}

}  // namespace game
