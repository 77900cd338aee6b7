// The rolling stage of a Regular cone: in swipe mode, a finger dragged to the right of where its
// drag began scrubs the cone object's "Roll" animation forward (the further right, the faster);
// anywhere else the roll holds still. The roll's end closes the stage behind "post_rolling_cone".
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "game/tools/ToolSound.h"

namespace game {

class IceCreamRolling : public engine::Component {
 public:
  static constexpr float kDone = 0.99f;  // normalized time of "Roll" that completes it

  float inputSensitivity = 0.5f;
  engine::Ref<engine::Animator> coneAnim;
  bool canRoll = false;
  ToolSound rollingSound;

  void Init(engine::GameObject* coneObject);

  void OnFrame() override;

 private:
  void Complete();
};

}  // namespace game
