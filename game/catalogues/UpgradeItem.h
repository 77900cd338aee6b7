// The holder of a tool's skins, whose children are the models in id order; shows the equipped one.
// Stand-in of the tool upgrades' holder: the equipped id and the model it names, which the
// customers read on a dropped cup, until the upgrades land.
#pragma once
#include "engine/core/Core.h"

namespace game {

class UpgradeItem : public engine::Component {
 public:
  int level = 0;  // the equipped id last read

  // The child model at level, or null when there is none.
  engine::GameObject* GetCurrentItem() const {
    engine::Transform* child = transform()->GetChild(level);
    return child ? child->gameObject() : nullptr;
  }
};

}  // namespace game
