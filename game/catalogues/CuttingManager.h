// The cut shapes of the regular level. Their unlock key is the bare record name.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

struct CutTypeProperties {
  std::string name;  // the unlock key itself: no other key may be spelt the same
  CutType cutType = CutType::None;
  Icon icon;
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  bool defaultUnlock = false;
  RevengeType revengeType = RevengeType::None;
};

class CuttingManager : public ItemCatalogue<CuttingManager, CutTypeProperties> {
 public:
  std::vector<CutTypeProperties> cutTypeProperties;

  CuttingManager();

  void UnlockAllCutTypes() { UnlockAll(); }
  // The icon of the first record of that cut type (not by position).
  Icon GetIcon(int type) const override;
  std::string GetCutType(int id) const { return GetLocation(id); }
  // The pick: the seen key, then the regular level's cutting stage.
  void SetCutType(int id);
  void Select(int id) override { SetCutType(id); }

 protected:
  std::string Location(const CutTypeProperties& r) const override;
};

}  // namespace game
