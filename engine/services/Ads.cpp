/*
 * Keeps at most one ad open and carries it from Show to its callback. A Show asks CanOpen, then
 * Open records the ad, pauses the sound and, in window mode, puts a card up. Take undoes this when
 * ContinueInterstitial or CloseRewarded is called, be it by a button, by the Countdown system or,
 * in instant mode, by the Show itself. They share the one State behind S(), where a non-null open
 * means an ad is showing.
 */
#include "engine/services/Ads.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdCards.h"
#include "engine/services/RecentLog.h"
#include "engine/services/Services.h"

namespace engine::services::Ads {
namespace {

constexpr std::size_t kKeptHistory = 1024;

// The rewarded flag tells which callback can be set: onResult for a video, onContinue for an
// interstitial.
struct OpenAd {
  bool rewarded = false;
  std::string placement;
  std::function<void()> onContinue;
  std::function<void(bool)> onResult;
  float secondsLeft = 0;
};

struct State {
  bool banner = false;
  std::unique_ptr<OpenAd> open;
  std::unique_ptr<Presenter> presenter;
  std::vector<Shown> history;
  Event<bool> audioPause;
};

State& S() {
  static State state;
  return state;
}

// Counts a window video down in real time: the game's time scale is 0 while it plays.
class Countdown final : public System {
 public:
  void EndFrame() override {
    OpenAd* ad = S().open.get();
    if (!ad || !ad->rewarded || CurrentConfig().ads != AdsMode::Window) return;
    // From 5 seconds, frames of half a second would bring this to 0 and close the video on the
    // tenth.
    ad->secondsLeft -= Time::unscaledDeltaTime();
    if (ad->secondsLeft > 0) {
      if (S().presenter) S().presenter->Countdown(ad->secondsLeft);
      return;
    }
    // This frees the open ad, so the ad pointer must not be used after it.
    CloseRewarded(true);
  }
};

// Whether an ad can open now; logs why not.
bool CanOpen(std::string_view placement) {
  if (S().open) {
    Log::Warning("ad '" + std::string(placement) + "' refused: '" + S().open->placement + "' is still open");
    return false;
  }
  switch (CurrentConfig().ads) {
    case AdsMode::None: return false;
    case AdsMode::Instant: return true;
    case AdsMode::Window:
      if (!Engine::TryGet()) return false;  // no frame loop to draw a card or count it down
      // Made on first use, and again after SetPresenter(nullptr) or a reset has emptied it.
      if (!S().presenter) S().presenter = MakeCardPresenter();
      return true;
  }
  return false;
}

void Open(std::unique_ptr<OpenAd> ad) {
  KeepRecent(S().history, Shown{ad->placement, ad->rewarded}, kKeptHistory);
  // The card copies what it needs here, because ad is empty once it has been moved into the state.
  Card card{ad->placement, ad->rewarded, ad->rewarded ? kRewardedSeconds : 0.0f};
  ad->secondsLeft = card.countdownSeconds;
  S().open = std::move(ad);
  S().audioPause.Invoke(true);
  if (CurrentConfig().ads == AdsMode::Window) {
    if (card.rewarded) Engine::Get().GetSystem<Countdown>();
    S().presenter->Open(card);
  }
}

// Takes the open ad out before its callback runs, so the callback may show the next one.
std::unique_ptr<OpenAd> Take(bool rewarded) {
  // A call for the other kind, or a second call for the same ad, ends here, so a callback cannot
  // run twice.
  if (!S().open || S().open->rewarded != rewarded) return nullptr;
  // Moving the ad out leaves open null, so isShowing() is already false when the sound listeners
  // hear of the close.
  auto ad = std::move(S().open);
  if (S().presenter && CurrentConfig().ads == AdsMode::Window) S().presenter->Close();
  S().audioPause.Invoke(false);
  return ad;
}

}  // namespace

void ShowBanner() {
  if (!S().banner) Log::Info("banner shown");
  S().banner = true;
}
bool bannerVisible() { return S().banner; }

bool ShowInterstitial(std::string_view placement, std::function<void()> onContinue) {
  if (!CanOpen(placement)) {
    if (onContinue) onContinue();
    return false;
  }
  auto ad = std::make_unique<OpenAd>();
  ad->placement = placement;
  ad->onContinue = std::move(onContinue);
  Open(std::move(ad));
  // Closes within the call, so onContinue has already run when this returns true.
  if (CurrentConfig().ads == AdsMode::Instant) ContinueInterstitial();
  return true;
}

bool IsRewardedReady() {
  switch (CurrentConfig().ads) {
    case AdsMode::None: return false;
    case AdsMode::Instant: return !S().open;
    // The same conditions as CanOpen, but asking here neither logs a refusal nor creates a
    // presenter.
    case AdsMode::Window: return !S().open && Engine::TryGet();
  }
  return false;
}

bool ShowRewarded(std::string_view placement, std::function<void(bool)> onResult) {
  if (!CanOpen(placement)) {
    if (onResult) onResult(false);
    return false;
  }
  auto ad = std::make_unique<OpenAd>();
  ad->rewarded = true;
  ad->placement = placement;
  ad->onResult = std::move(onResult);
  Open(std::move(ad));
  if (CurrentConfig().ads == AdsMode::Instant) CloseRewarded(true);
  return true;
}

bool isShowing() { return S().open != nullptr; }

void ContinueInterstitial() {
  auto ad = Take(false);
  if (ad && ad->onContinue) ad->onContinue();
}

void CloseRewarded(bool watchedToEnd) {
  auto ad = Take(true);
  if (ad && ad->onResult) ad->onResult(watchedToEnd);
}

Event<bool>& AudioPauseChanged() { return S().audioPause; }

void SetPresenter(std::unique_ptr<Presenter> presenter) { S().presenter = std::move(presenter); }

const std::vector<Shown>& History() { return S().history; }

void ResetForTests() {
  if (S().open) Log::Warning("ad '" + S().open->placement + "' dropped by a reset");
  S().open.reset();
  S().banner = false;
  S().history.clear();
  S().presenter.reset();
  S().audioPause.Clear();
}

}  // namespace engine::services::Ads
