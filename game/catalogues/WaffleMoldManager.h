// The waffle irons' molds. Every one that is not VIP is unlocked again on the catalogue's first
// frame after every scene load; nothing else unlocks them.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"

namespace game {

struct WaffleMoldProperties {
  std::string name;
  WaffleMoldType moldType = WaffleMoldType::None;
  std::string waffleMold;  // templates, by resource path
  std::string waffle;
  std::string spread;
  Icon icon;
  int dayToUnlock = 0;
  bool isVIP = false;
};

class WaffleMoldManager : public ItemCatalogue<WaffleMoldManager, WaffleMoldProperties> {
 public:
  std::vector<WaffleMoldProperties> moldProperties;

  WaffleMoldManager();

  void SelectMold(int id);
  void Select(int id) override { SelectMold(id); }
};

}  // namespace game
