// The stage progress bar: a filled image and an "N/100" label. Level flows set a fill directly,
// over a tenth of a second, or let it run on its own at Speed per second.
#pragma once
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

enum class ProgressState { Progress_Start = 0, Progress_Pause = 1 };

class ProgressBar : public engine::Component {
 public:
  static constexpr float kOverTimeSeconds = 0.1f;
  static constexpr float kFullSeconds = 0.6f;  // a finished stage's full bar, before it empties

  float Speed = 0;  // fill per second while the state is Progress_Start
  engine::Ref<engine::Image> BarImg;
  engine::Ref<engine::Text> BarText;
  ProgressState state = ProgressState::Progress_Pause;
  float fillPercentage = 0;  // floor of the fill times 100
  float Multiplier = 1;

  float FillPercentage() const { return fillPercentage; }
  // 0..1.
  float fill() const { return BarImg ? BarImg->fillAmount() : fill_; }

  void Reset();
  // Resets after `seconds` unless the fill moved meanwhile: a finished stage's full bar shows a
  // moment, and the next stage never starts on it.
  void ResetAfter(float seconds);
  // With overTime the bar moves there in 0.1 s; otherwise it jumps (a fill equal to the current
  // one changes nothing, not even the label).
  void UpdateProgress(float amount, bool overTime = false);
  void IncreaseProgressByAmount(float amount);
  void SetState(ProgressState s) { state = s; }

  void OnFrame() override;
  // A reset still waiting happens at once: a hidden bar never shows again stale.
  void OnDisabled() override;

 private:
  void SetFill(float amount);
  void ShowLabel();
  engine::Routine MoveOverTime(float target);
  engine::Routine ResetWhenStill(float seconds);
  float fill_ = 0;
  engine::RoutineHandle move_, reset_;
  bool resetPending_ = false;
};

}  // namespace game
