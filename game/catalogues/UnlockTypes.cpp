/*
 * Connects an unlock item to the catalogue that owns it, so callers can grant or check items
 * without knowing the catalogue classes. One switch maps the unlock type to a catalogue instance,
 * and both granting and checking go through it. Types outside that switch are not items and have
 * no effect here.
 */
#include "game/catalogues/UnlockTypes.h"

#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/LiquidUnlockManager.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/ToppingManager.h"

namespace game::CatalogueGrant {
namespace {

// Calls fn on the catalogue of the grant; false when there is none.
template <class Fn>
bool WithCatalogue(UnlockType type, Fn fn) {
  // The catalogues are unrelated types to this code, so the lambda is generic and fn is compiled
  // once for each. Every class listed below therefore needs the methods that fn calls.
  auto call = [&](auto* catalogue) {
    // A catalogue with no live instance counts as no catalogue, and fn isn't run.
    if (!catalogue) return false;
    fn(*catalogue);
    return true;
  };
  switch (type) {
    case UnlockType::Ingredient: return call(IngredientManager::Instance());
    case UnlockType::Liquid: return call(LiquidUnlockManager::Instance());
    case UnlockType::CutType: return call(CuttingManager::Instance());
    case UnlockType::PopsicleMold: return call(PopsicleMoldManager::Instance());
    case UnlockType::IceCreamConeType: return call(IceCreamConeManager::Instance());
    case UnlockType::PopsicleIngredient: return call(PopsicleIngredientManager::Instance());
    case UnlockType::Topping: return call(ToppingManager::Instance());
    case UnlockType::PopsicleTopping: return call(PopsicleToppingManager::Instance());
    case UnlockType::PopsicleSyrup: return call(PopsicleLiquidManager::Instance());
    case UnlockType::IceCreamSyrup: return call(IceCreamLiquidManager::Instance());
    case UnlockType::IceCreamFilling: return call(IceCreamFillingManager::Instance());
    default: return false;
  }
}

}  // namespace

// Judges the type alone, whether or not its catalogue exists at the moment. The list must match
// the cases in WithCatalogue: a type added to only one of them would count as an item that can't
// be granted, or the reverse.
bool IsItem(UnlockType type) {
  switch (type) {
    case UnlockType::Ingredient:
    case UnlockType::Liquid:
    case UnlockType::CutType:
    case UnlockType::PopsicleMold:
    case UnlockType::IceCreamConeType:
    case UnlockType::PopsicleIngredient:
    case UnlockType::Topping:
    case UnlockType::PopsicleTopping:
    case UnlockType::PopsicleSyrup:
    case UnlockType::IceCreamSyrup:
    case UnlockType::IceCreamFilling: return true;
    default: return false;
  }
}

// True means a catalogue took the call, not that the item was locked before.
bool Unlock(const UnlockItem& item) {
  return WithCatalogue(item.unlockType, [&](auto& c) { c.SetItemUnlock(item.unlockID, 1); });
}

bool IsUnlocked(const UnlockItem& item) {
  // Stays false when no catalogue answers, so an unreachable item reads as locked.
  bool unlocked = false;
  WithCatalogue(item.unlockType, [&](auto& c) { unlocked = c.CheckItemUnlocked(item.unlockID); });
  return unlocked;
}

}  // namespace game::CatalogueGrant
