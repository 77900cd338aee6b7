// The stage progress bar of the screen controller, for the stages of every level kind and the
// tools that fill it: each call does nothing while there is no screen controller or bar.
#pragma once
#include "game/ui/UIController.h"

namespace game::stage_bar {

inline ProgressBar* Get() {
  UIController* ui = UIController::Instance();
  return ui ? ui->progressBar.get() : nullptr;
}
inline void Set(float fill) {
  if (ProgressBar* bar = Get()) bar->UpdateProgress(fill);
}
inline void Reset() {
  if (ProgressBar* bar = Get()) bar->Reset();
}

}  // namespace game::stage_bar
