// Interstitials, rewarded videos and the banner. Every Show either shows an ad and later calls
// its callback exactly once, or shows none and calls it at once; a callback is never lost.
// While an ad is open a second Show is refused (its callback runs at once, as for no ad).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine::services::Ads {

void ShowBanner();
bool bannerVisible();

// True when an ad is being shown; onContinue runs once when it closes. False when none is
// shown; onContinue has then already run.
bool ShowInterstitial(std::string_view placement, std::function<void()> onContinue);
// Whether a rewarded video could be shown now.
bool IsRewardedReady();
// Like ShowInterstitial; onResult(true) only when the video was watched to its end.
bool ShowRewarded(std::string_view placement, std::function<void(bool)> onResult);

// An ad is open (window mode: a card waits for the player).
bool isShowing();
// Closing the open ad: an interstitial's continue button, a video's skip (no reward) or the
// end of its countdown (reward). Nothing happens when no ad of that kind is open.
void ContinueInterstitial();
void CloseRewarded(bool watchedToEnd);

// Raised with true when an ad takes the sound over and with false when it gives it back.
Event<bool>& AudioPauseChanged();

// Draws the placeholder cards in the window and reports the player's choice through
// ContinueInterstitial / CloseRewarded. Window mode uses the interface cards of AdCards.h
// unless another presenter is set (null restores them).
struct Card {
  std::string placement;
  bool rewarded = false;
  float countdownSeconds = 0;  // rewarded videos: time until the reward is earned
};
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Open(const Card& card) = 0;
  // Seconds left on the video's countdown, each frame while it runs (unscaled time).
  virtual void Countdown(float secondsLeft) { (void)secondsLeft; }
  virtual void Close() = 0;
};
void SetPresenter(std::unique_ptr<Presenter> presenter);
// Length of a rewarded video's countdown in the window.
constexpr float kRewardedSeconds = 5.0f;

// What was shown, oldest first (placements of ads that really opened).
struct Shown {
  std::string placement;
  bool rewarded = false;
};
// The newest 512 to 1,024 of a long run.
const std::vector<Shown>& History();

void ResetForTests();

}  // namespace engine::services::Ads
