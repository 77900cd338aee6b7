// The waffle level's flow, carried by its level template: mixing, pouring and pressing,
// spreading, stacking, whipped cream, toppings and serving.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/ToppingManager.h"
#include "game/catalogues/WaffleIngredientManager.h"
#include "game/catalogues/WaffleMoldManager.h"
#include "game/catalogues/WaffleSpreadManager.h"
#include "game/catalogues/WaffleWhippedCreamManager.h"

#include "game/core/Singleton.h"

namespace game {

class WaffleLevelManager : public engine::Component, public Singleton<WaffleLevelManager> {
 public:
  void OnCreated() override { AssignInstance(this); }

  // ---- The calls of the item catalogues. A stand-in until the level flow is built: each call
  // only records what it receives (call name, record name); the routine also counts its end, one
  // frame after its start.
  std::vector<std::pair<std::string, std::string>> received;
  int routinesFinished = 0;
  void SelectIngredient(WaffleIngredientProperties record) { received.emplace_back("SelectIngredient", record.name); }
  void SelectMold(WaffleMoldProperties record) { received.emplace_back("SelectMold", record.name); }
  engine::Routine SelectSpread(WaffleSpreadProperties record);
  void SelectWhippedCream(WaffleWhippedCreamProperties record) {
    received.emplace_back("SelectWhippedCream", record.name);
  }
  void SelectTopping(ToppingProperties record) { received.emplace_back("SelectTopping", record.name); }
  // ----

  // ---- The calls of the screens (the Flip and Done buttons, the praise's stage sound). A
  // stand-in until the level flow is built: each call is counted.
  void FinishButton() { ++finishes; }
  int finishes = 0;
  // ----
  // --- Stand-in for the waffle spreads: it keeps each piece's reported fraction; the level
  // flow of its own issue replaces this block. ---
  std::vector<float> spreadingProgress;  // by waffle piece index
  int spreadingReports = 0;
  // A negative index is logged and dropped.
  void UpdateSpreadingProgress(float fraction, int index);
  // --- End of the tools' stand-in block. ---
};

}  // namespace game
