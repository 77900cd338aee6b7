// A falling drop of liquid that a pourer emits: when it enters the collider its pourer aims at
// (tagged "Ground" for the bottles), the pourer hears of it and the drop goes back to the pool.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

namespace game {

class Pourer;

class LiquidDrop : public engine::Component {
 public:
  engine::Ref<Pourer> bottle;  // set by the pourer that spawned it
  float madeInFrame = 0;       // frame time of the frame that spawned it

  void OnTriggerBegin(engine::Collider* other) override;
};

}  // namespace game
