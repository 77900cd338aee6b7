/*
 * Keeps one counter per kind of request, raised and logged on each call; the prompt and the
 * no-connection notice then also draw a card when the run has a window.
 */
#include "engine/services/RateUs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AdCards.h"

namespace engine::services::RateUs {
namespace {
int prompts = 0;
int pages = 0;
int notices = 0;
}  // namespace

void ShowPrompt() {
  ++prompts;
  Log::Info("rate-us prompt shown");
  // Counting and logging come first, so a headless run still records the prompt.
  if (!Application::isHeadless()) ShowRateUsCard();
}
int promptsShown() { return prompts; }

void OpenStorePage() {
  ++pages;
  Log::Info("rate-us: the store's rating page would open here (no store on the desktop)");
}
int storePagesOpened() { return pages; }

void ShowNoConnection() {
  ++notices;
  Log::Info("rate-us: told the player there is no internet connection");
  if (!Application::isHeadless()) ShowNoConnectionCard();
}
int noConnectionNoticesShown() { return notices; }

void ResetForTests() { prompts = pages = notices = 0; }

}  // namespace engine::services::RateUs
