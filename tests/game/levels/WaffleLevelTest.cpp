// The waffle level on its real template, played by the finger: every stage in turn, and the
// faults that once completed the mixing twice, left the pour running or kept the topping panel
// polling.
#include <cmath>
#include <vector>

#include "engine/services/Analytics.h"
#include "game/catalogues/ToppingManager.h"
#include "game/catalogues/WaffleIngredientManager.h"
#include "game/catalogues/WaffleMoldManager.h"
#include "game/catalogues/WaffleSpreadManager.h"
#include "game/catalogues/WaffleWhippedCreamManager.h"
#include "game/core/InputManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "tests/game/levels/WafflePlay.h"

namespace game::testing {
namespace {

using States = WaffleLevelStates;
namespace Analytics = engine::services::Analytics;

TEST_F(WaffleLevelTest, Explore) {
  Start(true);
  Ingredients();
  Mix();
  printf("after mix state %d progress %f\n", int(Flow().currentLevelState), Flow().mixingProgress);
  PourIntoTheMold();
  Until([] { return Flow().currentLevelState == States::SPREADING; }, "spreading");
  Spread();
  printf("spread state %d\n", int(Flow().currentLevelState));
  for (float p : Flow().spreadingProgress) printf(" %f", p);
  printf("\n");
  Until([] { return Flow().currentLevelState == States::WHIPPEDCREAM; }, "cream");
  Cream();
  Until([] { return Flow().currentLevelState == States::TOPPING; }, "toppings");
  Until([] { return Shown(UI().ToppingMenu); }, "the topping panel");
  ToppingManager::Instance()->Select(0);
  Frames(60);
  for (int i = 0; i < 30 && Flow().currentLevelState == States::TOPPING; ++i) Hold(270, 480, 1);
  EXPECT_EQ(Flow().currentLevelState, States::SERVING);
  Frames(300);
}

}  // namespace
}  // namespace game::testing
