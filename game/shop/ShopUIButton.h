// A category's purchase button in the shop: its level and price, a coin purchase while the
// coins suffice and a rewarded video otherwise, and "Fully Upgraded" when nothing is left.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/shop/ShopUpgrade.h"

namespace engine {
class Text;
}

namespace game {

class ShopUIButton : public engine::Component {
 public:
  engine::Ref<ShopUpgrade> shopUpgrade;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> cashText;
  engine::Ref<engine::GameObject> cashButton;
  engine::Ref<engine::GameObject> rvButton;
  engine::Ref<engine::GameObject> upgradeAnim;
  engine::Ref<engine::GameObject> tint;
  engine::Ref<engine::GameObject> rvTint;
  bool isRewarded = false;  // the button offers the rewarded video now
  bool rvAvailable = true;  // readiness of a video last seen

  void OnStart() override;
  // While the video is offered: its tint while none is ready, an impression when one becomes ready.
  void OnFrame() override;

  // Level, price and icon; a fully upgraded category is not pressable and reads "Fully Upgraded".
  void SetButton();
  // Coins or video, by whether the coins cover the price.
  void SetUpgradeAvailable();
  // The press: a coin purchase, or the rewarded video that pays for one.
  void UpgradeItem();
  // The rewarded-video location of the category.
  std::string Location() const;

 private:
  bool FullyUpgraded() const { return !shopUpgrade || shopUpgrade->IsFullyUpgraded(); }
};

}  // namespace game
