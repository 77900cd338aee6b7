// The unlock registry of the regular level's liquids, aligned with the liquid catalogue's records.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct LiquidUnlockProperties {
  std::string name;
  LiquidType liquidType = LiquidType::None;
  bool isVIP = false;
  bool isRevenge = false;
};

class LiquidUnlockManager : public engine::Component, public Singleton<LiquidUnlockManager> {
 public:
  std::vector<LiquidUnlockProperties> liquidProperties;

  // First run: unlocks every record that is neither VIP nor revenge.
  void Init();
  // First run: carries the older keys over.
  void SetData();
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;

  void OnCreated() override;

 private:
  static std::string Key(const LiquidUnlockProperties& r) { return "Liquid_" + r.name; }
};

}  // namespace game
