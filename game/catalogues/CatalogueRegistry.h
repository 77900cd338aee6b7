// The item catalogues by kind: each catalogue that becomes its kind's instance registers here, so
// panels, tracks and daily rewards reach it through the Catalogue surface. A catalogue reads as
// absent once its object is destroyed.
#pragma once
#include <optional>

#include "game/catalogues/Catalogue.h"
#include "game/core/PersistedProperty.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/progression/UnlockTypes.h"

namespace engine {
class Component;
}

namespace game::CatalogueRegistry {

void Register(ItemType type, Catalogue* catalogue, engine::Component* component);
// The live catalogue of the kind, or null.
Catalogue* Get(ItemType type);

// The catalogue a grant of the tracks names: nullopt for stage, level-kind and tool grants.
std::optional<ItemType> KindOf(UnlockType type);
// The catalogue a daily reward names: nullopt for coins and tools.
std::optional<ItemType> KindOf(DailyItemType type);
// The live catalogue of the grant or reward, or null.
Catalogue* ForGrant(UnlockType type);
Catalogue* ForDaily(DailyItemType type);
// The level kind's alert that a new item of the kind lights, whether a track grants it or a
// daily reward gives it; null for kinds whose panel shows none.
PersistedInt* AlertOf(std::optional<ItemType> kind);

}  // namespace game::CatalogueRegistry
