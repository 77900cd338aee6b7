// On the waffle level's pour and whipped-cream animation objects: forwards their clips' events to
// the level flow (the pouring sound, the dough showing in the mold, the pour's end, the cream's end).
#pragma once
#include "engine/core/Core.h"

namespace game {

class WaffleAnim : public engine::Component {
 public:
  void PlayPouringSound();
  void StartDoughSpread();
  void FinishDoughSpread();
  void FinishWhippedCream();

  void OnCreated() override;
};

}  // namespace game
