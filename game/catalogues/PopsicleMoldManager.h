// The molds of the popsicle level.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/catalogues/ItemTypes.h"

namespace game {

struct MoldProperties {
  std::string name;
  PopsicleMoldType moldType = PopsicleMoldType::None;  // record i carries type i + 1
  Icon icon;
  bool isVIP = false;
  bool defaultUnlock = false;
};

class PopsicleMoldManager : public ItemCatalogue<PopsicleMoldManager, MoldProperties> {
 public:
  std::vector<MoldProperties> moldProperties;

  PopsicleMoldManager()
      : ItemCatalogue(&PopsicleMoldManager::moldProperties,
                      {"PopsicleMoldManager", "Mold_", FirstRunUnlock::FirstAndDefaults}) {}

  using ItemCatalogue::GetIcon;
  using ItemCatalogue::IsNew;
};

}  // namespace game
