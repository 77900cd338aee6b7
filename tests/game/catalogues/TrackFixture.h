// What the unlock track tests share: the catalogue fixture's store file and engine, the
// catalogues every track grant reaches (five records each, "A" to "E"), the screen
// controller whose unlock screens the tracks prepare, and the level progression.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockManager.h"
#include "game/progression/VIPUnlockManager.h"
#include "game/ui/UIController.h"
#include "tests/game/catalogues/CatalogueFixture.h"

namespace game::testing {

// The catalogues a grant reaches, with the prefix of their unlock keys.
struct GrantKind {
  UnlockType type;
  Maker make;
  std::string prefix;
};

inline const std::vector<GrantKind>& GrantKinds() {
  static const std::vector<GrantKind> kinds = {
      {UnlockType::Ingredient, MakerOf(&IngredientManager::ingredientProperties), "Ingredient_"},
      {UnlockType::Liquid, MakerOf(&LiquidUnlockManager::liquidProperties), "Liquid_"},
      {UnlockType::CutType, MakerOf(&CuttingManager::cutTypeProperties), ""},
      {UnlockType::PopsicleMold, MakerOf(&PopsicleMoldManager::moldProperties), "Mold_"},
      {UnlockType::IceCreamConeType, MakerOf(&IceCreamConeManager::coneProperties), "Ice Cream Cone_"},
      {UnlockType::PopsicleIngredient, MakerOf(&PopsicleIngredientManager::ingredientProperties),
       "Popsicle Ingredient_"},
      {UnlockType::Topping, MakerOf(&ToppingManager::toppingProperties), "Topping_"},
      {UnlockType::PopsicleTopping, MakerOf(&PopsicleToppingManager::toppingProperties), "Popsicle Topping_"},
      {UnlockType::PopsicleSyrup, MakerOf(&PopsicleLiquidManager::liquidProperties), "Popsicle Syrup_"},
      {UnlockType::IceCreamSyrup, MakerOf(&IceCreamLiquidManager::liquidProperties), "Ice Cream Liquid_"},
      {UnlockType::IceCreamFilling, MakerOf(&IceCreamFillingManager::fillingProperties), "Ice Cream Filling_"},
  };
  return kinds;
}

class TrackFixture : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    MakeScene();
  }
  // The catalogues, tracks and screen controller, on a fresh engine and store.
  void MakeScene(std::vector<ItemDesc> records = {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}}) {
    for (const GrantKind& k : GrantKinds()) k.make(records);
    levelTrack = engine::GameObject::Create("UnlockManager")->AddComponent<UnlockManager>();
    vip = engine::GameObject::Create("VIPUnlockManager")->AddComponent<VIPUnlockManager>();
    revenge = engine::GameObject::Create("RevengeUnlockManager")->AddComponent<RevengeUnlockManager>();
    ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
    // The three unlock screens, whose picture and text the tracks fill.
    for (auto [image, text] :
         {std::pair{&ui->unlockImage, &ui->unlockText}, std::pair{&ui->VIPUnlockImage, &ui->VIPUnlockText},
          std::pair{&ui->RevengeUnlockImage, &ui->RevengeUnlockText}}) {
      *image = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
      *text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    }
    MadeScene();
  }
  // What a test adds to each fresh scene.
  virtual void MadeScene() {}
  void ResetScene() {
    Reset();
    MakeScene();
  }
  static bool Unlocked(UnlockType type, int id) {
    Catalogue* c = CatalogueRegistry::ForGrant(type);
    return c && c->CheckItemUnlocked(id);
  }

  UnlockManager* levelTrack = nullptr;
  VIPUnlockManager* vip = nullptr;
  RevengeUnlockManager* revenge = nullptr;
  UIController* ui = nullptr;
};

}  // namespace game::testing
