/*
 * Moves a bar's fill at once, over several frames or continuously, and writes the matching label.
 * Fill changes go through SetFill, and fill() reads back from the image when there is one, so
 * later steps build on what the image holds. resetPending_ tells OnDisabled that a delayed reset
 * is still owed.
 */
#include "game/core/ProgressBar.h"

#include <cmath>
#include <string>

namespace game {

void ProgressBar::SetFill(float amount) {
  if (BarImg) BarImg->SetFillAmount(amount);
  // Without an image fill_ stands in for it: NaN becomes 0 and 1.4 becomes 1.
  fill_ = BarImg ? BarImg->fillAmount() : engine::Mathf::Clamp01(std::isnan(amount) ? 0.0f : amount);
}

void ProgressBar::ShowLabel() {
  // Rounding down keeps the label under 100 until the bar is full: 0.996 shows 99/100.
  fillPercentage = std::floor(fill() * 100);
  if (BarText) BarText->text = std::to_string(static_cast<int>(fillPercentage)) + "/100";
}

void ProgressBar::Reset() {
  resetPending_ = false;
  Speed = 0;
  fillPercentage = 0;
  SetFill(0);
  if (BarText) BarText->text = "0/100";
  state = ProgressState::Progress_Pause;
}

void ProgressBar::ResetAfter(float seconds) {
  // A new call restarts the wait; the earlier routine could otherwise reset the bar too soon.
  StopRoutine(reset_);
  resetPending_ = true;
  reset_ = StartRoutine(ResetWhenStill(seconds));
}

engine::Routine ProgressBar::ResetWhenStill(float seconds) {
  // Only the fills before and after the wait are compared, so a bar that moved and came back to
  // the same fill is still reset.
  const float shown = fill();
  for (float t = 0; t < seconds; t += engine::Time::deltaTime()) co_await engine::NextFrame{};
  resetPending_ = false;
  if (fill() == shown) Reset();
}

void ProgressBar::OnDisabled() {
  if (resetPending_) Reset();
}

void ProgressBar::UpdateProgress(float amount, bool overTime) {
  if (overTime) {
    StopRoutine(move_);
    move_ = StartRoutine(MoveOverTime(amount));
    return;
  }
  if (fill() == amount) return;
  SetFill(amount);
  ShowLabel();
}

void ProgressBar::IncreaseProgressByAmount(float amount) {
  SetFill(engine::Mathf::Clamp01(fill() + amount));
  ShowLabel();
}

engine::Routine ProgressBar::MoveOverTime(float target) {
  float from = fill();
  float t = 0;
  while (t < 1) {
    // With frames of 0.03 s t goes 0.3, 0.6, 0.9, 1.2, so the fourth step is the last.
    t += engine::Time::deltaTime() / kOverTimeSeconds;
    SetFill(engine::Mathf::Lerp(from, target, t));
    ShowLabel();
    if (t < 1) co_await engine::NextFrame{};
  }
}

void ProgressBar::OnFrame() {
  if (state == ProgressState::Progress_Start && fill() != 1)
    UpdateProgress(fill() + Multiplier * Speed * engine::Time::deltaTime());
}

}  // namespace game
