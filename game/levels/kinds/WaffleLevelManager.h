// The stage flow of a waffle level.
// Stand-in until its issue: the parts the screens reach, counting their calls.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class WaffleLevelManager : public engine::Component, public Singleton<WaffleLevelManager> {
 public:
  // The Done button.
  void FinishButton() { ++finishes; }
  int finishes = 0;

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
