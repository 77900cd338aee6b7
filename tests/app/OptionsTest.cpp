/*
 * Drives ParseOptions with argument lists and checks both outcomes: nullopt with a message for a
 * list it refuses, or filled-in options for one it takes. The refusals run from a table, one call
 * per row, and cover values out of range, missing values, values given to plain switches and
 * options that exclude or need each other. The accepted lists sit mostly on the edges of the same
 * ranges, so the two tests together fix each tested limit from both sides.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, BadArgumentsAreRefusedNamingWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, looked up with find, so a row may give just the words that matter to
    // it.
    const char* error;
  };
  // Where a row tests one rule, its other arguments are there to satisfy the rest: --shots comes
  // with --frames 9 in the conflict rows, so the missing frame count cannot be the reason for the
  // refusal. The twenty-digit number is too big for 64 bits and must be refused, not wrapped into
  // the range.
  const Case cases[] = {
      {{"--headless=yes"}, "--headless takes no value (given 'yes')"},
      {{"--headless=no"}, "--headless takes no value (given 'no')"},
      {{"--offline=false"}, "--offline takes no value (given 'false')"},
      {{"--help="}, "--help takes no value (given '')"},
      {{"--dev=1"}, "--dev takes no value (given '1')"},
      {{"--frames", "100000001"}, "--frames takes a whole number from 0 to 100000000, not '100000001'"},
      {{"--frames=99999999999999999999"}, "--frames takes a whole number from 0 to 100000000"},
      {{"--frames", "-1"}, "--frames takes a whole number from 0 to 100000000, not '-1'"},
      {{"--frames", "1e3"}, "not '1e3'"},
      {{"--seed", "100000001"}, "--seed takes a whole number from 0 to 100000000"},
      {{"--frames"}, "--frames needs a value"},
      {{"--ads=sometimes"}, "--ads takes none or instant"},
      {{"--autoplay", "0"}, "--autoplay takes a whole number from 1 to 100000, not '0'"},
      {{"--autoplay=100001"}, "--autoplay takes a whole number from 1 to 100000, not '100001'"},
      {{"--autoplay"}, "--autoplay needs a value"},
      {{"--autoplay", "3", "--script", "play.txt"}, "--autoplay plays the game by itself and cannot take --script"},
      {{"--scene=UiDemo", "--autoplay=1"}, "--autoplay plays the game by itself and cannot take --scene"},
      {{"--autoplay=1", "--screenshot", "a.png"}, "--autoplay plays the game by itself and cannot take --screenshot"},
      {{"--fullscreen"}, "unknown argument '--fullscreen'"},
      {{"--careless=yes", "--autoplay", "1"}, "--careless takes no value (given 'yes')"},
      {{"--careless"}, "--careless is a way of playing for --autoplay N"},
      {{"--fps", "9"}, "--fps takes a whole number from 10 to 240, not '9'"},
      {{"--fps=241"}, "--fps takes a whole number from 10 to 240, not '241'"},
      {{"--fps", "59.94"}, "not '59.94'"},
      {{"--fps"}, "--fps needs a value"},
      {{"--shots", "d", "--headless", "--frames", "9"}, "--shots renders in the window: it cannot take --headless"},
      {{"--shots=d", "--screenshot", "a.png", "--frames", "9"},
       "--shots saves its own pictures: it cannot take --screenshot"},
      {{"--shots", "d"}, "--shots needs --frames N"},
      {{"--shots="}, "--shots needs a folder"},
      {{"--autoplay=1", "--shots", "d"}, "--autoplay plays the game by itself and cannot take --shots"},
  };
  for (const Case& c : cases) {
    // A fresh string for each row, so a message left by an earlier row cannot satisfy the search.
    std::string error;
    EXPECT_EQ(ParseOptions(c.args, error), std::nullopt) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
  }
}

TEST(Options, GoodArgumentsAreTakenWithOrWithoutAnEqualsSign) {
  std::string error;
  auto o = ParseOptions({"--headless", "--offline", "--frames=100000000", "--seed", "0", "--ads=none", "--data-dir",
                         "/tmp/d", "--script=a=b.txt"},
                        error);
  // An ASSERT, because the lines below dereference the optional and must not run when it is empty.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->offline);
  EXPECT_FALSE(o->help);
  EXPECT_EQ(o->frames, 100000000);
  EXPECT_EQ(o->seed, 0u);
  EXPECT_EQ(o->ads, "none");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->script, "a=b.txt") << "only the first '=' splits";
  EXPECT_EQ(o->autoplay, 0) << "the finger is the player's unless asked";
  EXPECT_FALSE(o->dev) << "no development aids unless asked";

  EXPECT_FALSE(o->careless);
  EXPECT_EQ(o->fps, std::nullopt) << "the clock's 60 a second unless asked";

  // 100000 is the top of the --autoplay range. The list also shows that --headless and --seed go
  // with it, unlike --script or --scene.
  o = ParseOptions({"--autoplay", "100000", "--headless", "--seed=3", "--dev"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->autoplay, 100000);
  EXPECT_TRUE(o->dev);

  // --careless stands before the --autoplay it depends on, so that need can be judged only once
  // the whole list is read.
  o = ParseOptions({"--careless", "--autoplay=2", "--fps", "10"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->careless);
  EXPECT_EQ(o->fps, 10);
  o = ParseOptions({"--script", "p.txt", "--shots=out", "--frames", "600"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->shots, "out");
  o = ParseOptions({"--fps=240"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->fps, 240);
}

}  // namespace
}  // namespace app
