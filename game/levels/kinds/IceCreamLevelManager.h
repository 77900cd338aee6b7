// The ice-cream cone level's flow, carried by its level template: pouring, pressing, rolling,
// dipping, filling, toppings and serving.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/IceCreamConeMold.h"

namespace game {

class IceCreamLevelManager : public engine::Component, public Singleton<IceCreamLevelManager> {
 public:
  void OnCreated() override { AssignInstance(this); }

  // The spawned mold of the level in play (the end screen reads its mold type).
  engine::Ref<IceCreamConeMold> coneMold;

  // ---- The calls of the item catalogues. A stand-in until the level flow is built: each call
  // only records what it receives (call name, record name).
  std::vector<std::pair<std::string, std::string>> received;
  void SelectCone(IceCreamConeProperties record) { received.emplace_back("SelectCone", record.name); }
  void SetLiquidProperties(IceCreamLiquidProperties record) {
    received.emplace_back("SetLiquidProperties", record.name);
  }
  void StartPouringStage() { received.emplace_back("StartPouringStage", ""); }
  void SetFilling(IceCreamFillingProperties record) { received.emplace_back("SetFilling", record.name); }
  void SetDip(IceCreamDipProperties record) { received.emplace_back("SetDip", record.name); }
  void SelectTopping(ToppingProperties record) { received.emplace_back("SelectTopping", record.name); }
  // ----

  // ---- The calls of the screens (the Flip and Done buttons, the praise's stage sound). A
  // stand-in until the level flow is built: each call is counted.
  void FlipCone() { ++flips; }
  void FinishButton() { ++finishes; }
  int flips = 0, finishes = 0;
  // ----
};

}  // namespace game
