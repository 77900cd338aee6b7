// Runs the "Shop" scene: fades it in when it opens and leaves it for "Level" through a fade-out.
#pragma once
#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class ShopManager : public engine::Component, public Singleton<ShopManager> {
 public:
  // The back button: fade out, then load "Level".
  void OpenLevel();

  void OnCreated() override;

 private:
  engine::Routine LeaveShop();
};

}  // namespace game
