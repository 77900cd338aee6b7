// The stage flow of a regular level.
// Stand-in until the regular level's issue: the parts the screens reach, counting their calls.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/levels/regular/RegularToppingController.h"

namespace game {

class IngredientLevelManager : public engine::Component, public Singleton<IngredientLevelManager> {
 public:
  engine::Ref<RegularToppingController> toppingController;

  void PlayStageCompleteSound() { ++stageSounds; }
  int stageSounds = 0;

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
