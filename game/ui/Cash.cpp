/*
 * Turns animation events into a coin payout. "ReduceCash" starts a routine that moves coins from
 * the pop-up to the player frame by frame, through the screen controller when there is one.
 */
#include "game/ui/Cash.h"

#include <string>

#include "game/core/HapticFeedbackController.h"
#include "game/core/PlayerData.h"
#include "game/ui/UIController.h"

namespace game {

void Cash::OnCreated() {
  // Names the animation events call.
  RegisterMessage("SetText", [this] { SetText(); });
  RegisterMessage("ReduceCash", [this](const engine::MessageArg& arg) {
    float time = 0;
    // The event may carry a float or an int; with neither, time stays 0 and everything is paid at
    // once.
    if (auto* f = std::get_if<float>(&arg))
      time = *f;
    else if (auto* i = std::get_if<int>(&arg))
      time = static_cast<float>(*i);
    ReduceCash(time);
  });
  RegisterMessage("PlayHaptics", [this] { PlayHaptics(); });
}

void Cash::SetText() {
  if (text) text->text = "+" + std::to_string(amount);
}

void Cash::PlayHaptics(const std::string&) { HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact, false); }

void Cash::ReduceCash(float time) { StartRoutine(CountDown(time)); }

void Cash::Pay(int coins) {
  if (coins == 0) return;
  if (UIController* ui = UIController::Instance())
    ui->UpdateCash(coins);
  else
    PlayerData::CASHCOUNT.Add(coins);
}

// Linear from the starting amount, so the count-down is even; truncating toward zero and ending
// at 0 pays exactly the amount.
engine::Routine Cash::CountDown(float time) {
  const int start = amount;
  float t = 0;
  while (true) {
    t = time > 0 ? t + engine::Time::deltaTime() / time : 1;
    int remaining = static_cast<int>(engine::Mathf::Lerp(static_cast<float>(start), 0.0f, t));
    if (t >= 1) remaining = 0;
    // Pays only this frame's drop: 10 coins over 1 s at 0.25 s frames pay 3, 2, 3 and 2.
    Pay(amount - remaining);
    amount = remaining;
    if (text) text->text = "+" + std::to_string(amount);
    if (t >= 1) break;
    co_await engine::NextFrame{};
  }
}

}  // namespace game
