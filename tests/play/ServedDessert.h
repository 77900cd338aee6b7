// Whether the customer at the counter holds the level's dessert where a customer holds that kind:
// what the whole-level rows watch for while the level plays.
#pragma once
#include <functional>

#include "app/autoplay/GameState.h"
#include "game/core/CustomerManager.h"
#include "game/levels/kinds/IceCreamConeMold.h"
#include "game/levels/kinds/IceCreamLevelManager.h"

namespace autoplay::testing {

// The cone's mold picks its mount; every other kind has one.
inline game::ConeMoldType ServedConeMold() {
  game::IceCreamLevelManager* cone = game::IceCreamLevelManager::Instance();
  return cone && cone->coneMold ? cone->coneMold->moldType : game::ConeMoldType::None;
}

// The customer at the counter holds a dessert of the level's kind on its mount for that kind.
inline bool ServedOnItsMount() {
  game::CustomerManager* customers = game::CustomerManager::Instance();
  const game::Customer* customer = customers ? customers->customer.get() : nullptr;
  return customer && customer->item && GameState::LevelsStarted() > 0 && customer->itemType == GameState::LevelKind() &&
         customer->item->transform()->parent() == customer->GetParent(customer->itemType, ServedConeMold());
}

// Steps the game until the dessert is served on its mount or the run has finished; whether it was
// served.
inline bool StepUntilServed(const std::function<void()>& step, const std::function<bool()>& finished,
                            long maxFrames = 200000) {
  for (long i = 0; i < maxFrames && !finished(); ++i) {
    step();
    if (ServedOnItsMount()) return true;
  }
  return false;
}

}  // namespace autoplay::testing
