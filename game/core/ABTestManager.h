// Makes exactly one of the two revenge-level sets live, by the narrative switch stored by the
// previous run. Both set objects must be built after this one so that the switched-off set
// never registers.
#pragma once
#include "engine/core/Core.h"

namespace game {

class ABTestManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> RevengeLevelManager;
  engine::Ref<engine::GameObject> RevengeLevelManagerNarrative;

  void OnCreated() override;
};

}  // namespace game
