// The snow-cone level's flow, carried by its level template: scooping, blending, syrup, serving.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/levels/kinds/SnowConeSyrupController.h"

namespace game {

class SnowConeLevelManager : public engine::Component, public Singleton<SnowConeLevelManager> {
 public:
  // A stand-in until the level flow is built: only the syrup bottle the syrup catalogue reaches.
  engine::Ref<SnowConeSyrupController> syrupController;

  // ---- The calls of the screens (the Flip and Done buttons, the praise's stage sound). A
  // stand-in until the level flow is built: each call is counted.
  void FinishButton() { ++finishes; }
  int finishes = 0;
  // ----

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
