// On each roll of the roll cut: hands the roll animation's end event to the roll cut.
#pragma once
#include "engine/core/Core.h"

namespace game {

class JellyRolling;

class RollAnim : public engine::Component {
 public:
  engine::Ref<JellyRolling> rollingController;

  void ServeRoll();
  void OnCreated() override;
};

}  // namespace game
