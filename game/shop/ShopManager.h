// Runs the "Shop" scene: sells the restaurant's upgrades for coins or a rewarded video, keeps
// the shop's minimum price for the main menu's mark, and leaves for "Level" by the back button.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"
#include "game/shop/ShopUIButton.h"
#include "game/shop/ShopUICash.h"
#include "game/shop/ShopUpgrade.h"

namespace engine {
class Text;
}

namespace game {

class ShopManager : public engine::Component, public Singleton<ShopManager> {
 public:
  // How long the upgrade effect and its sounds stay before they go back to the pool.
  static constexpr float kEffectLifetime = 3;

  std::vector<engine::Ref<ShopUpgrade>> upgrades;
  const engine::Prefab* effect = nullptr;  // the upgrade effect, spawned from the pool
  engine::Ref<engine::GameObject> alert;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::GameObject> OldUI;
  engine::Ref<ShopUICash> uiCash;
  engine::Ref<ShopUICash> uiCashOld;
  std::vector<engine::Ref<ShopUIButton>> buttons;
  std::vector<engine::Ref<ShopUIButton>> buttonsOld;
  engine::Ref<engine::GameObject> buttonSound;  // the button sound once played
  engine::Ref<engine::Text> BackBtnText;

  void OnCreated() override;
  void OnStart() override { UpdateMinCash(); }

  // Raises the stored minimum shop price to the lowest next price over the categories with
  // something left; with none left, to the largest int, so no balance lights the shop's mark.
  void UpdateMinCash();
  // Buys the category's next upgrade, for coins or (isRV) a watched video; false when it is
  // fully upgraded or the coins fall short (the coin alert shows).
  bool UpgradeItem(ShopUpgrade* shopUpgrade, bool isRV);
  // The upgrade effect at the position, with the upgrade and stage sounds.
  void SpawnEffect(const engine::Vec3& position);
  void PlayButtonSound();
  // The back button: fade out, then load "Level".
  void OpenLevel();

 private:
  engine::Routine LeaveShop();
  bool leaving_ = false;
};

}  // namespace game
