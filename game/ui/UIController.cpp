// Creation, the per-frame polling of video readiness, the shared alerts and the coin counters.
#include "game/ui/UIController.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/UI.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CoreLinks.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/MainManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPRewardedAds.h"
#include "game/core/SoundManager.h"
#include "game/core/TimeManager.h"
#include "game/progression/VIPUnlockManager.h"
#include "game/shop/ShopUICash.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/ScreenTexts.h"

namespace game {

using ScreenObjects::Show;
using ScreenObjects::Visible;

void UIController::OnCreated() {
  // When this object does not become the instance, nothing below runs: it neither subscribes to
  // touches nor collects any dots.
  if (!AssignInstance(this)) return;
  InputManager::OnInterfaceTouch.Subscribe(this, [this] { StopMoveScrollBar(); });
  if (MainManager* main = MainManager::Instance()) {
    // The fade is started on the main manager, so stopping this controller's routines, as
    // StopMoveScrollBar does, leaves it running.
    main->StartRoutine(main->FadeIn());
    StartRoutine(HideLoadingProgress());
  }
  levels.clear();
  if (DayLevels)
    for (engine::Transform* dot : DayLevels->transform()->children())
      levels.emplace_back(dot->gameObject()->GetComponent<engine::Image>());
  if (stageProgressParent) {
    stages.clear();
    for (engine::Image* dot : stageProgressParent->GetComponentsInChildren<engine::Image>(true))
      stages.emplace_back(dot);
    stageProgressParent->SetActive(false);
  }
  Show(progressBar, false);
  // The first star's scale stands for the whole row.
  if (!stars.empty() && stars[0]) starsDefaultScale = stars[0]->transform()->localScale();
  if (VIPStartText) vipStartTextX_ = VIPStartText->rectTransform()->anchoredPosition().x;
  UpdateCash(0);
  CheckSoundButton();
  CheckHapticsButton();
}

// Once the load is over the overlay fades out over the scene without its bar and "100%" (the
// next load writes both again).
engine::Routine UIController::HideLoadingProgress() {
  MainManager* main = MainManager::Instance();
  if (!main) co_return;
  // With no load running, the bar and text are cleared at once instead of after a wait.
  if (!main->loadingSceneName().empty())
    co_await engine::WaitUntil{[main] { return main->loadingSceneName().empty(); }};
  if (main->loadingProgress) main->loadingProgress->text.clear();
  if (main->loadingFill) main->loadingFill->SetFillAmount(0);
}

void UIController::OnFrame() { PollVideoReadiness(); }

// Compares this frame's readiness with the remembered one, so an impression goes out once per
// change from not ready to ready. Readiness of false, false, true, true reports on the third frame
// only. The remembered flags start as true, so a video that is ready from the beginning reports
// nothing here.
void UIController::PollVideoReadiness() {
  // Read from the store only when an impression goes out: this runs every frame.
  if (checkRVAvailable) {
    Show(Cash3XTint, !SNPRewardedAds::IsReady());
  } else if (checkFreeCoinsRVAvailable) {
    bool ready = SNPRewardedAds::IsReady();
    Show(freeCoinsButtonTint, !ready);
    if (ready && !freeCointRVAvailable) AnalyticsManager::RVImpression("free_coins_shop", LevelManager::LastMission());
    freeCointRVAvailable = ready;
  } else if (checkVIPRVAvailable) {
    bool ready = SNPRewardedAds::IsReady();
    // The tint is touched only when readiness changes; while it stays the same, whatever state the
    // tint was given elsewhere stands.
    if (!ready && VIPRVAvailable) {
      Show(VIPTint, true);
    } else if (ready && !VIPRVAvailable) {
      Show(VIPTint, false);
      VIPUnlockManager* vip = VIPUnlockManager::Instance();
      AnalyticsManager::RVImpression(vip ? vip->GetVIPLevelString("vip_level_") : "vip_level_", LevelManager::LastMission());
    }
    VIPRVAvailable = ready;
  } else if (checkScrollBarRVAvailable) {
    bool ready = SNPRewardedAds::IsReady();
    // Unlike the branches around it, this one does not store the new readiness itself; it hands it
    // to UpdateRVButtons. With forceAction false, the panel's action runs only if a video is
    // ready.
    if (ready != scrollBarRVAvailable) UpdateRVButtons(currentPanel, currentAction, ready, false);
  } else if (checkDailyRVAvailable) {
    bool ready = SNPRewardedAds::IsReady();
    Show(dailyRewardRVTint, !ready);
    if (ready && !dailyRVAvailable) AnalyticsManager::RVImpression("daily_reward", LevelManager::LastMission());
    dailyRVAvailable = ready;
  }
  // Outside the chain above, so the countdown runs whichever polling flag is set. When the time is
  // over the screen is set up again.
  if (Visible(DailyRewardScreen) && remainingTime && Visible(remainingTime->gameObject())) {
    TimeManager* timer = TimeManager::Instance();
    if (timer) remainingTime->text = timer->GetRemainingTime();
    if (timer && timer->IsTimeOver()) SetDailyRewardScreen();
  }
}

// Alerts.

namespace {
// Switching the object off first lets an alert that is still showing start over.
void Restart(engine::GameObject* alert) {
  alert->SetActive(false);
  alert->SetActive(true);
}
void Fire(engine::GameObject* alert) {
  if (auto* anim = alert->GetComponent<engine::Animator>()) anim->SetTrigger("Alert");
}
}  // namespace

void UIController::ShowAlert(const ObjectRef& alert) {
  if (!alert) return;
  // The trigger is set after the restart, once the object has been switched on again.
  Restart(alert.get());
  Fire(alert.get());
}

void UIController::ShowUnlockAlert(const ObjectRef& alert, int day) {
  std::string d = std::to_string(day);
  // For day 5, English shows "UNLOCKS AT DAY 5"; another language puts "5" into its own format, or
  // shows the English text when the table has none.
  ShowAlertText(alert.get(), ScreenTexts::FormatUnlessEnglish("unlock_day", "UNLOCKS AT DAY " + d, d));
}

// A text written by code: its translating label goes, so it does not write the English over it.

void UIController::clearTextComponent(engine::GameObject* object) {
  if (!object) return;
  auto* label = object->GetComponentInChildren<LocalizedLabelTextRegular>(true);
  if (!label) return;
  engine::Destroy(label);
  engine::Log::Info("V: DESTROY");
}

// Coins.

void UIController::UpdateCash(int value) {
  // Adding nothing only shows the count, so an untouched store gains no key.
  ShowCash(value == 0 ? PlayerData::CASHCOUNT.Get() : PlayerData::CASHCOUNT.Add(value));
}

void UIController::ShowCash(int count) {
  // A single-precision number in general format: seven significant digits, so ten million
  // and more read in exponent form ("1E+07").
  char buf[32];
  // 9999999 is the last count written in plain digits; 12345678 reads "1.234568E+07".
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(static_cast<float>(count)));
  for (const auto& text : Cash)
    if (text) text->text = buf;
}

// Starts the animation and sound, waits out the delay, then counts the amount down in whole coins.
// Normally each step changes the store, so the full amount is booked only when the last step has
// run. With displayOnly the store is left alone: after a payment of 100 that made it 500, the
// counters go from 400 to 500.
engine::Routine UIController::ReduceCash(int amount, engine::Ref<engine::Animator> collectAnimation, float reduceTime,
                                         float delay, bool displayOnly) {
  // The coin sound belongs to this run alone: a run without an animation makes none and returns none.
  engine::Ref<engine::GameObject> coinSound;
  if (collectAnimation) {
    collectAnimation->gameObject()->SetActive(true);
    collectAnimation->SetEnabled(true);
    // Plays the first layer's default state from its beginning, so a repeated payout shows the
    // whole animation again.
    if (collectAnimation->controller && !collectAnimation->controller->layers().empty()) {
      const engine::AnimatorLayer& layer = collectAnimation->controller->layers()[0];
      if (!layer.states.empty())
        collectAnimation->Play(layer.states[static_cast<size_t>(layer.defaultState)].name, 0, 0);
    }
    if (SoundManager* sound = SoundManager::Instance())
      coinSound = sound->PlaySound(SoundType::Coins, transform()->parent());
  }
  // The part of the amount not counted yet; the counters show the stored count less it.
  int remaining = amount;
  // Capturing remaining by reference is sound because both live in this routine's frame, which
  // survives the waits; each call sees the current value.
  auto show = [this, &remaining] { ShowCash(PlayerData::CASHCOUNT.Get() - remaining); };
  // Done before the delay, so the counters hold the count from before the payment while waiting.
  if (displayOnly) show();
  co_await engine::WaitSeconds{delay};
  float t = 0;
  while (true) {
    // A reduceTime of zero or less finishes in one step and avoids the division.
    t = reduceTime > 0 ? t + engine::Time::deltaTime() / reduceTime : 1.0f;
    float left = static_cast<float>(amount) * (1 - std::clamp(t, 0.0f, 1.0f));
    // Works for charges too: with amount -50 at t 0.25, left is -37.5 and next is -37, so this
    // step takes 13 coins. Forcing 0 at the end makes the steps add up to exactly the amount.
    int next = t >= 1 ? 0 : static_cast<int>(left);  // truncated toward zero
    if (displayOnly) {
      remaining = next;
      show();
    } else {
      // Frames too short to move a whole coin leave the store and the counters alone.
      if (next != remaining) UpdateCash(remaining - next);
      remaining = next;
    }
    if (t >= 1) break;
    co_await engine::NextFrame{};
  }
  if (coinSound) engine::PoolManager::Despawn(coinSound.get());
}

void UIController::PlayButtonSound() {
  // The click object is replayed while it is active; otherwise a new one is requested and
  // remembered.
  if (buttonSound && buttonSound->activeInHierarchy()) {
    if (auto* source = buttonSound->GetComponent<engine::AudioSource>()) source->Play();
  } else if (SoundManager* sound = SoundManager::Instance()) {
    buttonSound = sound->PlaySound(SoundType::Button, nullptr);
    // The settings menu holds the time scale at 0, and sounds follow it; the clicks must not.
    if (auto* source = buttonSound ? buttonSound->GetComponent<engine::AudioSource>() : nullptr)
      source->ignoreListenerPause = true;
  }
  HapticFeedbackController::TriggerHaptics(HapticKind::Selection, false);
}

namespace {

// What the level flow and the customers show on the screens.
const bool linked = [] {
  // Fills the link table during static initialization, before any controller exists. That is why
  // each function looks up the instance when called instead of capturing it, and does nothing
  // without one.
  ScreenLinks& screens = coreLinks.screens;
  screens.showDailyRewards = [] {
    UIController* ui = UIController::Instance();
    if (ui) ui->ToggleDailyRewardScreen(true);
    // Tells the caller whether there was a controller to show the screen.
    return ui != nullptr;
  };
  screens.openMainMenu = [] {
    if (UIController* ui = UIController::Instance()) ui->ToggleMainMenuScreen(true, true);
  };
  screens.activateRateUs = [] {
    if (UIController* ui = UIController::Instance()) ui->ActivateRateUs();
  };
  screens.showGameplayScreen = [] {
    UIController* ui = UIController::Instance();
    if (ui && ui->GameplayScreen) ui->GameplayScreen->SetActive(true);
  };
  screens.startRegularLevel = [](bool scoop) {
    if (UIController* ui = UIController::Instance())
      ui->StartRoutine(scoop ? ui->StartScoopLevel() : ui->StartIngredientLevel());
  };
  screens.startPopsicleLevel = [] {
    if (UIController* ui = UIController::Instance()) ui->StartRoutine(ui->StartPopsicleLevel());
  };
  screens.showDay = [](int day) {
    if (UIController* ui = UIController::Instance()) ui->SetDaysText(day);
  };
  screens.showDayLevels = [](const std::vector<int>& levels, int current) {
    if (UIController* ui = UIController::Instance()) ui->SetDayLevels(levels, current);
  };
  screens.resetDayLevels = [] {
    if (UIController* ui = UIController::Instance()) ui->ResetDayLevels();
  };
  screens.completeLevel = [] {
    if (UIController* ui = UIController::Instance()) ui->CompleteLevel();
  };
  // Returns the handle of the started fade, or nothing when no controller exists, so the caller
  // must check before using it.
  screens.fadeIn = []() -> std::optional<engine::RoutineHandle> {
    UIController* ui = UIController::Instance();
    if (!ui) return std::nullopt;
    return ui->StartRoutine(ui->FadeIn());
  };
  return true;
}();

}  // namespace

}  // namespace game
