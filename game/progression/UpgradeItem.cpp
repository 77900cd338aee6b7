/*
 * Activates the one child model of a tool that matches the level stored under its group's name,
 * and offers that choice to other code through two functions set in coreLinks during static
 * initialisation. GetLevel reads the store and sets level; GetCurrentItem only looks at that
 * field, so GetLevel, which OnStart calls, has to run first.
 */
#include "game/progression/UpgradeItem.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "game/core/CoreLinks.h"

namespace game {

int UpgradeItem::GetLevel() {
  const char* key = UpgradeItemTypeName(itemType);
  int stored = engine::Prefs::GetInt(key);
  int models = transform()->childCount();
  if (models == 0) {
    engine::Log::Error("UpgradeItem " + gameObject()->name + ": no models under it");
    level = 0;
    return level;
  }
  // With three models a stored 5 shows model 2. The store itself is not corrected.
  level = std::clamp(stored, 0, models - 1);
  if (level != stored)
    engine::Log::Warning("UpgradeItem " + gameObject()->name + ": equipped " + key + " " + std::to_string(stored) +
                         " has no model; showing " + std::to_string(level));
  for (int i = 0; i < models; ++i) transform()->GetChild(i)->gameObject()->SetActive(i == level);
  return level;
}

engine::GameObject* UpgradeItem::GetCurrentItem() const {
  if (level < 0 || level >= transform()->childCount()) return nullptr;
  return transform()->GetChild(level)->gameObject();
}

namespace {

// The hands and the served desserts show their upgrade's model.
const bool linked = [] {
  coreLinks.pieces.upgradeLevelOf = [](engine::GameObject* object) -> std::optional<int> {
    UpgradeItem* upgrade = object->GetComponent<UpgradeItem>();
    if (!upgrade) return std::nullopt;
    return upgrade->GetLevel();
  };
  // Does not read the store again. An outer nullopt means no UpgradeItem was found; an inner null
  // means it has no model at its level.
  coreLinks.pieces.upgradeModelIn = [](engine::GameObject* object) -> std::optional<engine::GameObject*> {
    UpgradeItem* upgrade = object->GetComponentInChildren<UpgradeItem>(true);
    if (!upgrade) return std::nullopt;
    return upgrade->GetCurrentItem();
  };
  return true;
}();

}  // namespace

}  // namespace game
