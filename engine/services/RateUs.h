// The rating prompt and the store's rating page. The desktop has no store: the page is a logged
// no-op. The prompt is a small card in the window; every prompt is counted and logged.
#pragma once

namespace engine::services::RateUs {

void ShowPrompt();
int promptsShown();
void OpenStorePage();
int storePagesOpened();

void ResetForTests();

}  // namespace engine::services::RateUs
