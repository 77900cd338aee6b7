// The cones of the ice-cream cone level.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct IceCreamConeProperties {
  std::string name;
  IceCreamConeType coneType = IceCreamConeType::None;  // record i carries type i + 1
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
};

class IceCreamConeManager : public engine::Component, public Singleton<IceCreamConeManager> {
 public:
  std::vector<IceCreamConeProperties> coneProperties;

  // First run: unlocks record 0 and every default record.
  void Init();
  void SetData();
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;
  // Unlocked and never chosen.
  bool IsNew(int id) const;
  Icon GetIcon(int type) const;

  void OnCreated() override;

 private:
  static std::string Key(const IceCreamConeProperties& r) { return "Ice Cream Cone_" + r.name; }
  bool Valid(int id) const { return id >= 0 && static_cast<size_t>(id) < coneProperties.size(); }
};

}  // namespace game
