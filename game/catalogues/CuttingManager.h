// The cut shapes of the regular level. Their unlock key is the bare record name.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct CutTypeProperties {
  std::string name;
  CutType cutType = CutType::None;
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
  RevengeType revengeType = RevengeType::None;
};

class CuttingManager : public ItemCatalogue<CuttingManager, CutTypeProperties> {
 public:
  std::vector<CutTypeProperties> cutTypeProperties;

  CuttingManager()
      : ItemCatalogue(&CuttingManager::cutTypeProperties, {.name = "CuttingManager",
                                                           .keyPrefix = "",
                                                           .firstRun = FirstRunUnlock::FirstAndDefaults,
                                                           .olderKeyPrefix = "ACutType_"}) {}

  using ItemCatalogue::IsNew;
  using ItemCatalogue::IsRevenge;
  // The icon of the first record of that cut type.
  Icon GetIcon(int type) const;
};

}  // namespace game
