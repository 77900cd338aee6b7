// The toppings of the popsicle level.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/ItemTypes.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

struct PopsicleToppingProperties {
  std::string name;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleToppingManager : public engine::Component, public Singleton<PopsicleToppingManager> {
 public:
  std::vector<PopsicleToppingProperties> toppingProperties;

  // First run: unlocks every record that is neither VIP nor revenge.
  void Init();
  // First run: carries the older keys over.
  void SetData();
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;

  void OnCreated() override;

 private:
  static std::string Key(const PopsicleToppingProperties& r) { return "Popsicle Topping_" + r.name; }
};

}  // namespace game
