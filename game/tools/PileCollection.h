// A trigger at the end of the scraping run: a cut piece that a spatula has pushed this far is
// stopped there and counts as finished.
#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

namespace game {

class PileCollection : public engine::Component {
 public:
  void OnTriggerBegin(engine::Collider* other) override;
  const char* TriggerTag() const override { return "JellyPiece"; }
};

}  // namespace game
