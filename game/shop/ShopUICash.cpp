/*
 * Changes the stored coins and the label that shows them. The store changes at once, while
 * ReduceCash lets the label lag behind over several frames. Overlapping count-downs share shown_,
 * each subtracting only its own steps, and countDowns_ tells which of them is the last.
 */
#include "game/shop/ShopUICash.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/PlayerData.h"

namespace game {

void RestartAlert(engine::GameObject* alert) {
  if (!alert) return;
  alert->SetActive(false);
  alert->SetActive(true);
  if (auto* animator = alert->GetComponent<engine::Animator>()) animator->SetTrigger("Alert");
}

void ShowAlertText(engine::GameObject* alert, const std::string& text) {
  if (!alert) return;
  if (auto* t = alert->GetComponentInChildren<engine::Text>(true)) {
    if (auto* label = t->GetComponent<LocalizedLabelCanvasText>()) {
      label->UpdateText();  // the language's font
      engine::Destroy(label);
    }
    t->text = text;
  }
  RestartAlert(alert);
}

std::string ShopText(const std::string& english, const std::string& key) {
  LocalizationManager* loc = LocalizationManager::Instance();
  if (!loc || loc->Language() == LocalizationLanguageEnum::English) return english;
  return loc->GetLocalizedValueOr(key, english);
}

void ShopUICash::Show(int count) {
  shown_ = count;
  if (cashText) cashText->text = std::to_string(count);
}

// The sign is turned, so a negative value adds coins and 0 only refreshes the label.
void ShopUICash::UpdateCash(int value) { Show(PlayerData::CASHCOUNT.Add(-value)); }

void ShopUICash::ShowCashAlert() { ShowAlertText(cashAlert.get(), ShopText("NOT ENOUGH COINS", "not enough coins")); }

engine::Routine ShopUICash::ReduceCash(int amount) {
  PlayerData::CASHCOUNT.Add(-amount);
  // Counted while it runs, also when it is cut short, so the last one ends on the stored count.
  // Shared, since the routine's frame may go after the label does.
  struct Running {
    std::shared_ptr<int> count;
    explicit Running(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~Running() { --*count; }
  } running(countDowns_);
  int remaining = amount;
  float t = 0;
  while (t < 1) {
    co_await engine::NextFrame{};
    // With a time of 0 or less, t reaches 1 in one step and the count-down ends on the next frame.
    t += cashReduceTime > 0 ? engine::Time::deltaTime() / cashReduceTime : 1;
    // For amount 100 over 1 second at 0.25 seconds a frame, next is 75, 50, 25, 0 and the label
    // drops by 25 each time. Rounding loses nothing, since the steps are differences that add up
    // to amount.
    int next = static_cast<int>(static_cast<float>(amount) * (1 - std::min(t, 1.0f)));
    Show(shown_ - (remaining - next));
    remaining = next;
  }
  // This routine still counts itself here, so 1 means no other is running. An earlier finisher
  // leaves the label to the rest.
  if (*countDowns_ == 1) Show(PlayerData::CASHCOUNT.Get());
}

}  // namespace game
