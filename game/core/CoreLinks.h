// What core/ asks of the areas built on it. core/ includes none of them: each question is a slot
// that the file of the class answering it fills when the program starts (its `linked` block), so
// a program that leaves that class out finds the slot empty. An empty slot does nothing and
// answers as a missing manager did, which keeps every call where it always was.
#pragma once
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace engine {
class GameObject;
}

namespace game {

// The item catalogues by kind (catalogues/CatalogueRegistry.cpp, IngredientManager.cpp).
struct CatalogueLinks {
  // The first run's default unlocks, then the carry-over of an older version's keys.
  void (*init)(ItemType kind) = nullptr;
  void (*setData)(ItemType kind) = nullptr;
  bool (*isNew)(ItemType kind, int id) = nullptr;
  // The regular level's ingredients are put away when the level ends.
  void (*finishRegularLevel)() = nullptr;
};

// The unlock tracks (progression/).
struct TrackLinks {
  // The level track counts a finished level; unlock: the level grants the track's next item.
  void (*levelFinished)(bool unlock) = nullptr;
  void (*countLevelsToUnlock)() = nullptr;
  // The premium tracks' cash offers last one level.
  void (*revengeCashOfferEnds)() = nullptr;
  void (*vipCashOfferEnds)() = nullptr;
  // The revenge track's next item; true when one was granted.
  bool (*unlockRevengeItem)() = nullptr;
  // completed: the VIP customer was served (reported, and the VIP item granted); else the next
  // VIP item is offered instead.
  void (*vipLevelEnded)(bool completed) = nullptr;
  // The daily track has a reward left to give.
  bool (*dailyRewardsLeft)() = nullptr;
  // The day's daily reward and its video may be had again.
  void (*dailyTimeOver)() = nullptr;
};

// The screens (ui/).
struct ScreenLinks {
  // Opens the daily reward screen; false when there are no screens.
  bool (*showDailyRewards)() = nullptr;
  void (*openMainMenu)() = nullptr;
  void (*activateRateUs)() = nullptr;
  void (*showGameplayScreen)() = nullptr;
  // The screens' part of a level's start, run on the screen controller.
  void (*startRegularLevel)(bool scoop) = nullptr;
  void (*startPopsicleLevel)() = nullptr;
  void (*showDay)(int day) = nullptr;
  void (*showDayLevels)(const std::vector<int>& levels, int current) = nullptr;
  void (*resetDayLevels)() = nullptr;
  // The end of the level's screens.
  void (*completeLevel)() = nullptr;
  // The fade, started on the screen controller; nullopt when there are no screens.
  std::optional<engine::RoutineHandle> (*fadeIn)() = nullptr;
};

// What core/ reads of the pieces in play: a served dessert's cone, mold and cup (levels/), and the
// upgrade model shown on the hands or a dessert (progression/).
struct PieceLinks {
  IceCreamConeType (*coneTypeOf)(const engine::GameObject* dessert) = nullptr;
  ConeMoldType (*coneMoldTypeOf)(const engine::GameObject* dessert) = nullptr;
  PopsicleMoldType (*popsicleMoldTypeOf)(const engine::GameObject* dessert) = nullptr;
  // The paper cup's object under the served object, or null.
  engine::GameObject* (*paperCupIn)(engine::GameObject* served) = nullptr;
  // An upgrade shown on the object itself: its level; nullopt without one.
  std::optional<int> (*upgradeLevelOf)(engine::GameObject* object) = nullptr;
  // An upgrade under the object: the model it shows (maybe null); nullopt without one.
  std::optional<engine::GameObject*> (*upgradeModelIn)(engine::GameObject* object) = nullptr;
};

struct CoreLinks {
  CatalogueLinks catalogues;
  TrackLinks tracks;
  ScreenLinks screens;
  PieceLinks pieces;
};
// Plain pointers only: filled before main() from other files, so it must need no constructor.
inline constinit CoreLinks coreLinks{};

// Calls the slot when it is filled.
template <class R, class... Params, class... Args>
void Tell(R (*slot)(Params...), Args&&... args) {
  if (slot) slot(std::forward<Args>(args)...);
}
// The slot's answer, or `otherwise` when it is empty.
template <class R, class... Params, class... Args>
R Ask(R (*slot)(Params...), std::type_identity_t<R> otherwise, Args&&... args) {
  return slot ? slot(std::forward<Args>(args)...) : std::move(otherwise);
}

}  // namespace game
