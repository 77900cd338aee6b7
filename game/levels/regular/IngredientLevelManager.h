// The regular level's flow, carried by every regular level template: it runs the stages from the
// opened ingredient to serving. One exists at a time; a newer one replaces the older one's object.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/ScoopManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/Singleton.h"
#include "game/levels/regular/RegularToppingController.h"

namespace game {

class IngredientLevelManager : public engine::Component, public Singleton<IngredientLevelManager> {
 public:
  void OnCreated() override { AssignInstance(this); }

  // ---- The calls of the item catalogues. A stand-in until the level flow is built: each call
  // only records what it receives (call name, argument); a routine also counts its end, one
  // frame after its start.
  std::vector<std::pair<std::string, std::string>> received;
  int routinesFinished = 0;
  void Init();
  void StartScoopingStage(ScoopProperties record);
  engine::Routine SetPouringStage(int liquidIndex);
  void StartCuttingStage(int cutType);
  void SelectTopping(ToppingProperties record);
  // ---- end of the catalogues' calls

  // ---- The calls of the screens (the Flip and Done buttons, the praise's stage sound). A
  // stand-in until the level flow is built: each call is counted.
  engine::Ref<RegularToppingController> toppingController;
  void PlayStageCompleteSound() { ++stageSounds; }
  int stageSounds = 0;
  // ----
};

}  // namespace game
