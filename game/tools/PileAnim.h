// Receives the events of the spatula rig's piling clip: the pile surfaces start growing, the
// pile ends, spreading starts, and a haptic on each sweep.
#pragma once
#include "engine/core/Core.h"

namespace game {

class PileAnim : public engine::Component {
 public:
  void StartPile();
  void EndPile();
  void StartSpread();
  void PlayHaptics();

  void OnCreated() override;
};

}  // namespace game
