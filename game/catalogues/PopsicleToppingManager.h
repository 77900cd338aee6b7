// The toppings shaken onto a popsicle. They have no unlock day.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"

namespace game {

struct PopsicleToppingProperties {
  std::string name;
  PopsicleToppingType toppingType = PopsicleToppingType::Sprinkle;
  std::string toppingPrefab;  // template of one piece, by resource path
  int toppingAmount = 1;
  bool randomRotation = false;
  Axis rotateAxis = Axis::None;
  std::vector<engine::Color> colours;
  Icon icon;
  std::shared_ptr<engine::Texture2D> containerTexture;
  bool isRV = false;
  bool isVIP = false;
  RevengeType revengeType = RevengeType::None;
};

class PopsicleToppingManager : public ItemCatalogue<PopsicleToppingManager, PopsicleToppingProperties> {
 public:
  std::vector<PopsicleToppingProperties> toppingProperties;

  PopsicleToppingManager();

  std::string GetToppingType(int id) const { return GetLocation(id); }
  const PopsicleToppingProperties* GetGoalTopping() const { return GoalRecord(); }
  // The pick: keys, then the popsicle level's topping shaker.
  void SelectTopping(int id);
  void Select(int id) override { SelectTopping(id); }

 protected:
  std::string Location(const PopsicleToppingProperties& r) const override;
};

}  // namespace game
