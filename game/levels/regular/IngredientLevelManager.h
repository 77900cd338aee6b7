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

  // ---- The openings' calls. A stand-in until the level flow is built: StartPouringStage and
  // CompleteStep only record their call in `received` ("StartPouringStage", "";
  // "CompleteStep", the step name); the two fields are what the openings fill and read.
  // The opened pieces, as the openings hand them over.
  std::vector<engine::Ref<engine::GameObject>> IngredientPieces;
  // Parent of the loose smashed pieces.
  engine::Ref<engine::GameObject> SmashedJellyPieces;
  void StartPouringStage();
  void CompleteStep(std::string stepName);
  // ---- end of the openings' calls
};

}  // namespace game
