// A piece that gives one light tap of haptics the first time it lands on the ground.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Collision.h"

namespace game {

class PieceFall : public engine::Component {
 public:
  bool hitGround = false;

  void OnContactBegin(const engine::Collision& collision) override;
};

}  // namespace game
