// The "Shop" scene: the restaurant upgrades, run by its manager.
#include "engine/core/Core.h"
#include "game/catalogues/ShopManager.h"

using namespace engine;

namespace {

void BuildShop(Scene&) { GameObject::Create("ShopManager")->AddComponent<game::ShopManager>(); }

const bool registered = [] {
  SceneManager::Register("Shop", BuildShop);
  return true;
}();

}  // namespace
