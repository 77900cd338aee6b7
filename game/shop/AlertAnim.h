// On an alert object: hides it when its animation ends (an animation event calls
// "DisableObject").
#pragma once
#include "engine/core/Core.h"

namespace game {

class AlertAnim : public engine::Component {
 public:
  void OnCreated() override {
    RegisterMessage("DisableObject", [this] { DisableObject(); });
  }
  void DisableObject() { gameObject()->SetActive(false); }
};

}  // namespace game
