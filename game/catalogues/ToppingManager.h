// The toppings of the regular, ice-cream cone and waffle levels. A topping is new once per level
// kind, and its location name depends on the kind of level in play.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/catalogues/ItemCatalogue.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelTypes.h"

namespace game {

// Also the record the topping shakers of those levels take.
struct ToppingProperties {
  std::string name;
  ToppingType toppingType = ToppingType::ChocoChip;
  std::string toppingPrefab;  // template of one piece, by resource path
  int toppingAmount = 1;      // pieces per shake
  std::vector<engine::Color> colours;
  Icon icon;
  bool randomRotation = false;
  Axis rotateAxis = Axis::None;  // turned about these axes at random when randomRotation
  std::shared_ptr<engine::Texture2D> containerTexture;
  float spawnDelay = 0;  // seconds between pieces
  int dayToUnlock = 0;
  bool isRV = false;
  bool isVIP = false;
  bool isNewRevenge = false;  // read by nothing
  RevengeType revengeType = RevengeType::None;
};

class ToppingManager : public ItemCatalogue<ToppingManager, ToppingProperties> {
 public:
  std::vector<ToppingProperties> toppingProperties;

  ToppingManager();

  // First run: carries the older keys over, the ice-cream cone level's seen flags included.
  void SetData() override;
  std::string GetToppingType(int id) const { return GetLocation(id); }
  const ToppingProperties* GetGoalTopping() const { return GoalRecord(); }
  // The pick: the seen key of the level kind, the watched key of a paid pick, then the shaker
  // of the level kind in play.
  void SetTopping(int id);
  void Select(int id) override { SetTopping(id); }

 protected:
  std::string SeenKey(const ToppingProperties& r) const override;
  std::string Location(const ToppingProperties& r) const override;
};

}  // namespace game
