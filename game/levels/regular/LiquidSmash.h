// Makes the poured puddle splash under the spatulas while they smash: a pooled "Smash" effect in
// the puddle's colour where a spatula meets it. The smashing spatula switches it on and off.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Collision.h"

namespace game {

class LiquidSmash : public engine::Component {
 public:
  bool hit = false;  // a spatula touches and has splashed already

  void OnContactBegin(const engine::Collision& c) override;
  void OnContactStay(const engine::Collision& c) override;
  void OnContactEnd(const engine::Collision& c) override;
  // While the puddle is a trigger a spatula only enters and leaves it: one splash per entry.
  void OnTriggerBegin(engine::Collider* other) override;
  const char* TriggerTag() const override;
  void OnTriggerEnd(engine::Collider* other) override;
  void OnDisabled() override { hit = false; }

 private:
  void Splash(const engine::Collider* spatula);
};

}  // namespace game
