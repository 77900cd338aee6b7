// The placeholder cards of window mode, drawn with the interface toolkit on a canvas above the
// game: an interstitial card with a Continue button, and a video card with a countdown and a
// Skip button (skipping pays nothing). Also the small rate-us prompt.
#pragma once
#include <memory>

#include "engine/services/Ads.h"

namespace engine::services {

std::unique_ptr<Ads::Presenter> MakeCardPresenter();

// A prompt with Rate (the store page) and Later; it removes itself when either is pressed.
void ShowRateUsCard();
// "No internet connection" with OK, which removes it.
void ShowNoConnectionCard();

}  // namespace engine::services
