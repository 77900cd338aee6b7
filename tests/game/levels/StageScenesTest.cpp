// The pouring and topping scenes played headless with their pointer scripts reach their ends: the
// bottle's and the shaker's timings and the scripts still fit each other, and nothing is logged
// as an error on the way.
#include <ostream>
#include <string>
#include <vector>

#include "StageSceneFixture.h"
#include "engine/input/Input.h"

namespace game::testing {
namespace {

struct Stage {
  const char* scene;
  const char* script;
  int frames;
  std::vector<const char*> lines;  // logged in this order
};

void PrintTo(const Stage& s, std::ostream* os) { *os << s.scene; }

class StageScenesTest : public StageSceneFixture, public ::testing::WithParamInterface<Stage> {};

TEST_P(StageScenesTest, ItsScriptPlaysItToTheEnd) {
  const Stage& s = GetParam();
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::Random::InitState(seed);
    engine::LogCapture log;
    ASSERT_TRUE(engine::Input::LoadScriptFile(std::string(DESSERT_DATA_DIR) + "/scripts/" + s.script));
    engine::SceneManager::LoadScene(s.scene);
    Frames(s.frames);
    engine::Input::SetScript({});
    size_t at = 0;
    for (const auto& line : log.lines())
      if (at < s.lines.size() && line.text.find(std::string(s.scene) + ": " + s.lines[at]) == 0) ++at;
    EXPECT_EQ(at, s.lines.size()) << "stuck before \"" << (at < s.lines.size() ? s.lines[at] : "") << "\"";
    EXPECT_EQ(log.Errors(), 0);
    TearDown();
    SetUp();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Regular, StageScenesTest,
    ::testing::Values(
        Stage{"PourDemo", "pour_demo.txt", 540, {"the hand takes the bottle of", "bottle in", "half poured", "poured"}},
        Stage{"ToppingDemo", "topping_demo.txt", 420, {"shaker in", "shaken 12 times", "topped"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game::testing
