// A banana piece that a spatula squashes: the first spatula to enter its trigger swaps the whole
// piece for the squashed one, and the trigger goes off, so it happens once.
#pragma once
#include "engine/core/Core.h"

namespace game {

class BananaCut : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bananaPiece;  // shown until cut
  engine::Ref<engine::GameObject> bananaSmash;  // shown once cut

  void OnTriggerBegin(engine::Collider* other) override;
  const char* TriggerTag() const override { return "Spatula"; }
};

}  // namespace game
