// The molds of the popsicle level; the pick starts the level's mold stage.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"

namespace game {

struct MoldProperties {
  std::string name;
  PopsicleMoldType moldType = PopsicleMoldType::None;  // record i carries type i + 1
  std::string moldPrefab;                              // template, by resource path
  Icon icon;
  int dayToUnlock = 0;
  bool isVIP = false;
  bool defaultUnlock = false;
};

class PopsicleMoldManager : public ItemCatalogue<PopsicleMoldManager, MoldProperties> {
 public:
  std::vector<MoldProperties> moldProperties;

  PopsicleMoldManager();

  void UnlockAllMolds() { UnlockAll(); }
  std::string GetMoldType(int id) const { return GetLocation(id); }
  // The pick: the seen key, then the popsicle level's game as a routine of that level.
  void SelectMold(int id);
  void Select(int id) override { SelectMold(id); }

 protected:
  std::string Location(const MoldProperties& r) const override;
};

}  // namespace game
