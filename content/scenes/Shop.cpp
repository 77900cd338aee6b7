// The "Shop" scene: the restaurant room under one camera, its decor pieces grouped by upgrade
// category as data/shop/shop.json lists them, and the shop's screen in both layouts.
#include <vector>

#include "content/shop/ShopFurnishings.h"
#include "content/shop/ShopUI.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UI.h"
#include "game/shop/ShopData.h"
#include "game/shop/ShopManager.h"

using namespace engine;

namespace {

// The camera stands high at the near end and looks along +z, down about 38 degrees: 7.4 units of
// drop over 9.6 of depth. Pieces with a larger z are therefore further away, which matters when
// one is placed or turned.
void BuildCamera() {
  RenderSettings::SetAmbientLight({0.5f, 0.47f, 0.5f, 1});
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  auto* camera = go->AddComponent<Camera>();
  camera->backgroundColor = {0.99f, 0.88f, 0.82f, 1};
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 100;
  camera->fieldOfView = 62;
  go->AddComponent<AudioListener>();
  go->transform()->SetPosition({0, 7.6f, -6.6f});
  go->transform()->LookAt({0, 0.2f, 3.0f});

  GameObject* sun = GameObject::Create("Directional Light");
  // From behind the camera, so the back wall and the fronts of the pieces are lit.
  sun->transform()->SetEulerAngles({45, 20, 0});
  auto* key = sun->AddComponent<Light>();
  key->color = {1, 0.96f, 0.9f, 1};
  key->intensity = 0.8f;
  GameObject* fill = GameObject::Create("Fill Light");
  fill->transform()->SetEulerAngles({30, 40, 0});
  fill->AddComponent<Light>()->intensity = 0.35f;
}

// Each category an object at the origin with its pieces below it, each piece its looks.
std::vector<game::ShopUpgrade*> BuildRoom(const game::ShopData& data) {
  std::vector<game::ShopUpgrade*> categories;
  GameObject* room = GameObject::Create("Room");
  for (const auto& record : data.upgrades) {
    GameObject* go = GameObject::Create(game::ShopUpgradeTypeName(record.type), room->transform());
    auto* category = go->AddComponent<game::ShopUpgrade>();
    category->upgradeType = record.type;
    category->cashAmount = record.cashAmount;
    for (const auto& piece : record.pieces) {
      GameObject* pieceGo = GameObject::Create(game::ShopItemTypeName(piece.type), go->transform());
      // A world position, and the room and category objects stay at the origin, so a piece's local
      // position is the same. The looks below it build their parts relative to this point.
      pieceGo->transform()->SetPosition(content::shop::PiecePlace(piece.type));
      auto* item = pieceGo->AddComponent<game::ShopItem>();
      item->itemType = piece.type;
      item->upgradeSprite = content::shop::PieceIcon(piece.type);
      // Every look in the data is built up front, all at the same spot under the piece.
      for (const auto& look : piece.looks) content::shop::BuildLook(piece.type, look, pieceGo->transform());
    }
    // Kept in the order of the data; the manager's upgrades and both screens are filled from this
    // one list, so their order agrees.
    categories.push_back(category);
  }
  return categories;
}

// The room comes first because the screens and the manager both take pointers to its categories.
void BuildShop(Scene&) {
  BuildCamera();
  const game::ShopData data = game::ShopData::Load();
  std::vector<game::ShopUpgrade*> categories = BuildRoom(data);

  GameObject* managerGo = GameObject::Create("ShopManager");
  auto* shop = managerGo->AddComponent<game::ShopManager>();
  shop->effect = Prefabs::Load("Shop/Effect");
  for (auto* category : categories) shop->upgrades.emplace_back(category);

  GameObject* canvas = UI::NewCanvas("ShopCanvas", {1080, 1920}, 0, 10);
  // The flag picks the layout: false for the current one, true for the older. Both hang under the
  // same canvas.
  content::shop::ShopScreen current = content::shop::BuildShopScreen(canvas->transform(), categories, false);
  content::shop::ShopScreen older = content::shop::BuildShopScreen(canvas->transform(), categories, true);
  shop->UI = current.root;
  shop->OldUI = older.root;
  shop->uiCash = current.cash;
  shop->uiCashOld = older.cash;
  for (auto* b : current.buttons) shop->buttons.emplace_back(b);
  for (auto* b : older.buttons) shop->buttonsOld.emplace_back(b);
  // The back text and the alert come from the current layout alone. Its cash object is
  // dereferenced for the alert, so that layout must have one.
  shop->BackBtnText = current.backText;
  shop->alert = current.cash->cashAlert;
  for (Button* back : {current.back, older.back}) back->onClick.AddListener(shop, &game::ShopManager::OpenLevel);
}

// The constant exists only for its initializer, which registers the scene during static
// initialization, without a call from elsewhere.
const bool registered = [] {
  SceneManager::Register("Shop", BuildShop);
  return true;
}();

}  // namespace
