// The stage flow of an ice-cream cone level.
// Stand-in until its issue: the parts the screens reach, counting their calls.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class IceCreamLevelManager : public engine::Component, public Singleton<IceCreamLevelManager> {
 public:
  // The Flip button: turns the cone over.
  void FlipCone() { ++flips; }
  // The Done button.
  void FinishButton() { ++finishes; }
  int flips = 0, finishes = 0;

  void OnCreated() override { AssignInstance(this); }
};

}  // namespace game
