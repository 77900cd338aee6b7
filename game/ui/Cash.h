// The coin pop-up: shows "+amount" and, driven by its animation's events, counts the amount down
// into the player's coins over a given time.
#pragma once
#include "engine/core/Core.h"
#include "engine/ui/Text.h"

namespace game {

class Cash : public engine::Component {
 public:
  int amount = 0;  // coins still shown on the pop-up
  engine::Ref<engine::Text> text;

  void SetText();
  // Pays the amount over `time` seconds, in whole coins; all of it by the last frame.
  void ReduceCash(float time);
  void PlayHaptics(const std::string& ignored = {});

  void OnCreated() override;

 private:
  engine::Routine CountDown(float time);
  static void Pay(int coins);
};

}  // namespace game
