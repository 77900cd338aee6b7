// The popsicle level's flow, carried by the popsicle level template: mold, ingredients, syrup,
// freezing, toppings and serving.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/PopsicleToppingController.h"

namespace game {

class PopsicleLevelManager : public engine::Component, public Singleton<PopsicleLevelManager> {
 public:
  engine::Ref<PopsicleToppingController> popsicleToppingController;

  void OnCreated() override { AssignInstance(this); }

  // ---- The calls of the item catalogues. A stand-in until the level flow is built: each call
  // only records what it receives; a routine also counts its end, one frame after its start.
  std::vector<std::pair<std::string, std::string>> received;
  int routinesFinished = 0;
  engine::Routine StartGame(MoldProperties properties);
  engine::Routine SelectIngredient(PopsicleIngredientProperties properties);
  void SetLiquidProperties(int liquidIndex);
  // ----

  // ---- The calls of the screens (the Flip and Done buttons, the praise's stage sound). A
  // stand-in until the level flow is built: each call is counted.
  void PlayStageCompleteSound(bool /*force*/) { ++stageSounds; }
  int stageSounds = 0;
  // ----
};

}  // namespace game
