// The cut shapes of the regular level. Their unlock key is the bare record name.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct CutTypeProperties {
  std::string name;
  CutType cutType = CutType::None;
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
  RevengeType revengeType = RevengeType::None;
};

class CuttingManager : public engine::Component, public Singleton<CuttingManager> {
 public:
  std::vector<CutTypeProperties> cutTypeProperties;

  // First run: unlocks record 0 and every default record.
  void Init();
  void SetData();
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;
  bool IsRevenge(int id) const;
  // Unlocked (or a revenge shape on a revenge level) and never chosen.
  bool IsNew(int id) const;
  // The icon of the first record of that cut type.
  Icon GetIcon(int type) const;

  void OnCreated() override;

 private:
  bool Valid(int id) const { return id >= 0 && static_cast<size_t>(id) < cutTypeProperties.size(); }
};

}  // namespace game
