// Every tool demo played headless with its pointer script reaches its end: the tools' tuning
// (strengths, rates, clip timings) and the scripts still fit each other.
#include <ostream>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "engine/input/Input.h"

namespace game::testing {
namespace {

// One demo to play: the scene, its pointer script, how many frames to run, and the beginnings of
// the log lines it must write.
struct Demo {
  const char* scene;
  const char* script;
  int frames;
  std::vector<const char*> stages;  // logged in this order
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Demo. Failures
// then name the scene instead of dumping bytes.
void PrintTo(const Demo& d, std::ostream* os) { *os << d.scene; }

class DemoScenesTest : public ToolFixture, public ::testing::WithParamInterface<Demo> {};

TEST_P(DemoScenesTest, ItsScriptPlaysItToTheEnd) {
  const Demo& d = GetParam();
  // Set up before the scene loads, so lines and errors logged during loading are caught too.
  engine::LogCapture log;
  ASSERT_TRUE(engine::Input::LoadScriptFile(std::string(DESSERT_DATA_DIR) + "/scripts/" + d.script));
  engine::SceneManager::LoadScene(d.scene);
  Frames(d.frames);
  // The script is held by the static Input, so it is emptied here to keep it from playing on into
  // the next test.
  engine::Input::SetScript({});
  // Index of the stage awaited next. A line moves it on by one at most and other lines are
  // skipped, so SliceDemo's two "triangles gone: 1" in a row need two separate lines, and a stage
  // logged too early does not count.
  size_t at = 0;
  for (const auto& line : log.lines()) {
    if (at < d.stages.size() && line.text.find(std::string(d.scene) + ": " + d.stages[at]) == 0) ++at;
  }
  // If a stage is missing, the message names the first one not reached; the test on at keeps it
  // from reading past the end when all were.
  EXPECT_EQ(at, d.stages.size()) << "stuck before \"" << (at < d.stages.size() ? d.stages[at] : "") << "\"";
  // A demo that reaches its end still fails if it logged an error on the way.
  EXPECT_EQ(log.Errors(), 0);
}

// The scene name becomes part of the test's name, so it must be unique in this list and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tools, DemoScenesTest,
    ::testing::Values(
        Demo{"SmashDemo",
             "smash_demo.txt",
             900,
             {"piece smashed (1 of 3)", "piece smashed (3 of 3)", "pieces smashed", "piling ended",
              "spatula ready to spread"}},
        Demo{"SpreadDemo", "spread_demo.txt", 900, {"spread 50 %", "spread complete at 0.95", "spatulas out"}},
        Demo{"ScrapeDemo",
             "scrape_demo.txt",
             900,
             {"pass 1 done, bar 0.33", "pass 2 done, bar 0.66", "pass 3 done, bar 0.99", "three passes",
              "scraping complete", "21 of 21 pieces in the cup"}},
        Demo{"CutterDemo",
             "cutter_demo.txt",
             1900,
             {"cut 1: 21 pieces", "cut 2: 7", "cut 3: 7", "cut 4: 7", "cut 5: 7", "cut 6: 19", "cut 7: 19",
              "seven cuts"}},
        Demo{"PullPlaneDemo", "pull_plane_demo.txt", 600, {"cream swelling", "cream settled"}},
        Demo{"WaffleKnifeDemo", "waffle_knife_demo.txt", 900, {"knife in", "every waffle piece complete", "knife out"}},
        Demo{"SoftBodyDemo",
             "softbody_demo.txt",
             900,
             {"sheet on the floor", "body at rest after", "body dropped again", "body at rest after"}},
        Demo{"JellyDemo",
             "jelly_demo.txt",
             480,
             {"pressed Soft Ball", "pressed Jelly Blob", "pressed Jelly Cube", "pressed Crate 2", "pressed Worm Bone 2",
              "jelly blob 360 springs over 62 positions; cube 56 springs over 8",
              "worm of 5 bones, 20 springs; 12 droplets", "jellies stepped"}},
        Demo{"SliceDemo",
             "slice_demo.txt",
             300,
             {"cakes cut (1 pieces so far)", "triangles gone: 1", "triangles gone: 1", "bar dissolved (pass 1)",
              "triangles gone: 1", "cakes cut (4 pieces so far)"}},
        Demo{"PourDemo", "pour_demo.txt", 540, {"the hand takes the bottle of", "bottle in", "half poured", "poured"}},
        Demo{"ToppingDemo", "topping_demo.txt", 420, {"shaker in", "shaken 12 times", "topped"}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game::testing
