// On a banana: its peel clip's `PlayHaptics` events give a medium tap as the strips tear.
#pragma once
#include "engine/core/Core.h"

namespace game {

class Peel : public engine::Component {
 public:
  void PlayHaptics();

  void OnCreated() override;
};

}  // namespace game
