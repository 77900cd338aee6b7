// The rating prompt and the store's rating page. The desktop has no store: the page is a logged
// no-op. The prompt and the no-connection notice are small cards in the window; every one is
// counted and logged.
#pragma once

namespace engine::services::RateUs {

void ShowPrompt();
int promptsShown();
void OpenStorePage();
int storePagesOpened();
// Tells the player the store cannot be reached: a card with OK in the window, a log line always.
void ShowNoConnection();
int noConnectionNoticesShown();

void ResetForTests();

}  // namespace engine::services::RateUs
