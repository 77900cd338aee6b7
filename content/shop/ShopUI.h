// The shop's screen, in the current layout and the older one from one builder: the back
// button, the title, the coin label with its alert, and one purchase button per category.
#pragma once
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {
class ShopUICash;
class ShopUIButton;
class ShopUpgrade;
}  // namespace game

namespace content::shop {

struct ShopScreen {
  engine::GameObject* root = nullptr;
  game::ShopUICash* cash = nullptr;
  std::vector<game::ShopUIButton*> buttons;  // one per category, in the categories' order
  engine::Button* back = nullptr;
  engine::Text* backText = nullptr;
};

// older: the older layout (buttons in a row along the bottom; the current one has a column on
// the right).
ShopScreen BuildShopScreen(engine::Transform* canvas, const std::vector<game::ShopUpgrade*>& categories, bool older);

}  // namespace content::shop
