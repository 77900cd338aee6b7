// The stage flow of a popsicle level.
// Stand-in until the popsicle level's issue: the parts the screens reach, counting their calls.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/PopsicleToppingController.h"

namespace game {

class PopsicleLevelManager : public engine::Component, public Singleton<PopsicleLevelManager> {
 public:
  engine::Ref<PopsicleToppingController> popsicleToppingController;

  void PlayStageCompleteSound(bool /*force*/) { ++stageSounds; }
  int stageSounds = 0;

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
