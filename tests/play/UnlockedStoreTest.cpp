// Runs from a store where every item is unlocked, the daily-only ingredients too, as the settings'
// UNLOCK ALL leaves it: the scoop levels' own ingredient is then offered in the ingredient panel
// and its pick must still lead to a level that opens.
#include <string>
#include <vector>

#include "RealGame.h"
#include "RegularStore.h"

namespace autoplay::testing {
namespace {

void EveryItemUnlocked() {
  RegularStore()();
  UnlockEvery<game::IngredientProperties>("Ingredient_");
}

class UnlockedStoreTest : public RealGame {};

TEST_F(UnlockedStoreTest, EveryLevelIsFinished) {
  struct Case {
    unsigned seed;
    int levels;
    std::vector<std::string> picks;
  };
  // Seeds 21, 22 and 29 come to the scoop ingredient by their own choice within four levels.
  const Case cases[] = {{21, 4, {}}, {22, 4, {}}, {29, 4, {}}, {7, 1, {"Scoop"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    lines.clear();
    RunOptions options;
    options.levels = c.levels;
    options.picks = c.picks;
    Start(options, dir / std::to_string(c.seed), EveryItemUnlocked, c.seed);
    ASSERT_TRUE(PlayToTheEnd(c.levels * 60 * 900L));
    std::string printed;
    for (const std::string& line : lines) printed += line + "\n";
    EXPECT_TRUE(run->succeeded()) << run->failure() << "\n" << printed;
    EXPECT_EQ(run->levels().size(), static_cast<size_t>(c.levels)) << printed;
    EXPECT_NE(printed.find("regular, picks Scoop, "), std::string::npos) << "the scoop ingredient is played\n"
                                                                          << printed;
    Stop();
  }
}

}  // namespace
}  // namespace autoplay::testing
