// On the knife-and-melon animator's object: the slicing clip's `PieceFall` events, one per cut,
// start the fall of the slice they name by enabling its animator.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"

namespace game {

class WatermelonSliceAnim : public engine::Component {
 public:
  engine::Ref<engine::Transform> watermelonPieces;   // the slices, each with an animator
  std::vector<engine::Ref<engine::Animator>> anims;  // collected on the first frame

  void PieceFall(int index);

  void OnCreated() override;
  void OnStart() override;
};

}  // namespace game
