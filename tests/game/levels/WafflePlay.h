// The waffle level's fixture: the real template played stage by stage by the finger and the
// panels' picks.
#pragma once
#include <cmath>

#include "game/catalogues/ToppingManager.h"
#include "game/catalogues/WaffleIngredientManager.h"
#include "game/catalogues/WaffleMoldManager.h"
#include "game/catalogues/WaffleSpreadManager.h"
#include "game/catalogues/WaffleWhippedCreamManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "tests/game/levels/StationLevelFixture.h"

namespace game::testing {

class WaffleLevelTest : public StationLevelFixture {
 protected:
  using States = WaffleLevelStates;
  static WaffleLevelManager& Flow() { return *WaffleLevelManager::Instance(); }
  void Start(bool toppings) {
    StartKind(LevelType::Waffle);
    PlayerData::TOPPINGSUNLOCKED.Set(toppings ? 1 : 0);
  }
  void Ingredients() {
    Until([] { return WaffleLevelManager::Instance() && Shown(UI().WaffleIngredientMenu); }, "the ingredient panel");
    WaffleIngredientManager::Instance()->Select(0);
  }
  // Round and round in the bowl until the dough is mixed.
  void Mix() {
    Until([] { return Flow().canMix; }, "the whisk");
    const engine::Vec2 c = OnScreen(Flow().bowl->transform()->position() + engine::Vec3(0, 0.3f, 0));
    Down(c.x, c.y);
    for (int i = 0; i < 1200 && Flow().canMix; ++i) {
      float a = static_cast<float>(i) * 0.15f;
      Move(c.x + 60 * std::cos(a), c.y + 40 * std::sin(a));
    }
    Up(c.x, c.y);
  }
  void PourIntoTheMold() {
    Until([] { return Shown(UI().WaffleMoldMenu); }, "the mold panel");
    WaffleMoldManager::Instance()->Select(0);
    Until([] { return Flow().canPour; }, "the mold in place");
    Drag({270, 700}, {270, 300}, 0.15f);
  }
  // The knife follows the finger's travel, not its place: each frame the finger moves by what
  // still parts the blade from the point it should reach, circling over each piece in turn.
  void Spread() {
    if (!Flow().knife || !Flow().knife->inputEnabled) {
      Until([] { return Shown(UI().WaffleSpreadMenu); }, "the spread panel");
      WaffleSpreadManager::Instance()->Select(0);
      Until([] { return Flow().knife && Flow().knife->inputEnabled; }, "the knife");
    }
    engine::Vec2 finger{270, 480};
    Down(finger.x, finger.y);
    for (int pass = 0; pass < 8 && Flow().currentLevelState == States::SPREADING; ++pass) {
      for (size_t i = 0; i < Flow().waffle->wafflePieces.size(); ++i) {
        if (i < Flow().spreadingProgress.size() && Flow().spreadingProgress[i] >= 1) continue;
        const engine::Vec3 centre = Flow().waffle->wafflePieces[i]->transform()->position();
        for (int f = 0; f < 90; ++f) {
          const float a = static_cast<float>(f) * 0.25f, r = 0.05f + 0.15f * static_cast<float>(f % 30) / 30;
          const engine::Vec3 want = centre + engine::Vec3(r * std::cos(a), 0, r * std::sin(a) - 0.1f);
          const engine::Vec3 blade = Flow().knife->transform()->position();
          const engine::Vec2 gap = OnScreen(engine::Vec3(want.x, blade.y, want.z)) - OnScreen(blade);
          finger += gap * 0.3f;
          Move(finger.x, finger.y);
        }
      }
    }
    Up(finger.x, finger.y);
  }
  void Cream() {
    Until([] { return Shown(UI().WaffleWhippedCreamMenu); }, "the cream panel");
    WaffleWhippedCreamManager::Instance()->Select(0);
  }
  // Every stage by the finger up to the cream picked.
  void ToTheCream() {
    Ingredients();
    Mix();
    PourIntoTheMold();
    Until([] { return Flow().currentLevelState == States::SPREADING; }, "spreading");
    Spread();
    Until([] { return Flow().currentLevelState == States::WHIPPEDCREAM; }, "cream");
    Cream();
  }
};

}  // namespace game::testing
