// A hidden crumb of a smashed ingredient: held still and unseen until a spatula has passed through
// it maxHits times, then it shows, falls free among the loose smashed pieces and is knocked down.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class IngredientPiece : public engine::Component {
 public:
  int maxHits = 1;
  int hits = 0;
  bool isHit = false;
  engine::Ref<engine::Rigidbody> rb;

  void OnCreated() override;
  void OnTriggerBegin(engine::Collider* other) override;
  const char* TriggerTag() const override { return "Spatula"; }
};

}  // namespace game
