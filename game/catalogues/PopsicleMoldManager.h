// The molds of the popsicle level.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct MoldProperties {
  std::string name;
  PopsicleMoldType moldType = PopsicleMoldType::None;  // record i carries type i + 1
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
};

class PopsicleMoldManager : public engine::Component, public Singleton<PopsicleMoldManager> {
 public:
  std::vector<MoldProperties> moldProperties;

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
  static std::string Key(const MoldProperties& r) { return "Mold_" + r.name; }
  bool Valid(int id) const { return id >= 0 && static_cast<size_t>(id) < moldProperties.size(); }
};

}  // namespace game
