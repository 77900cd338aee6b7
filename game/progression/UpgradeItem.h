// On a tool's model holder, whose children are the group's models in id order: shows the
// equipped one.
#pragma once
#include "engine/core/Core.h"
#include "game/progression/UpgradeItemProperties.h"

namespace game {

class UpgradeItem : public engine::Component {
 public:
  UpgradeItemType itemType = UpgradeItemType::Spatula;
  int level = 0;  // the equipped id last read

  void OnStart() override { GetLevel(); }

  // Reads the group's equipped id, shows only that child and gives it. A stored id with no
  // child (a damaged store, a model dropped) is logged and the nearest model is shown.
  int GetLevel();
  // The model shown; null when the holder has no children.
  engine::GameObject* GetCurrentItem() const;
};

}  // namespace game
