/*
 * Checks how pointer events become per-frame touch and mouse state, and how timed pointer scripts
 * are parsed, played and loaded from files. Events come from Feed or from a script; a test
 * supplies them, steps the engine, then reads the state. Touch 0 and mouse button 0 follow the
 * same pointer, so both are sampled together. Parsing works without an engine and reports its
 * errors through the log, which LogCapture counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
struct Frame {
  int touches;
  TouchPhase phase;
  bool down, held, up;
};
// The phase is read even when there is no touch; for such frames the tests look at the touch count
// instead.
Frame Read() {
  return {Input::touchCount(), Input::GetTouch(0).phase, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
          Input::GetMouseButtonUp(0)};
}
}  // namespace

TEST(Input, TouchPhasesOverADrag) {
  Engine eng;
  Input::Feed({PointerAction::Down, {100, 100}});
  eng.Step();
  Frame f = Read();
  EXPECT_EQ(f.touches, 1);
  EXPECT_EQ(f.phase, TouchPhase::Began);
  EXPECT_TRUE(f.down && f.held && !f.up);
  eng.Step();
  EXPECT_EQ(Read().phase, TouchPhase::Stationary);
  EXPECT_FALSE(Read().down);
  Input::Feed({PointerAction::Move, {130, 90}});
  eng.Step();
  EXPECT_EQ(Read().phase, TouchPhase::Moved);
  // Movement since the previous frame: (130 - 100, 90 - 100).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, -10));
  Input::Feed({PointerAction::Up, {130, 90}});
  eng.Step();
  f = Read();
  EXPECT_EQ(f.phase, TouchPhase::Ended);
  // In the frame of the lift the touch is still listed, as Ended, though the button no longer
  // counts as held. It disappears one frame later.
  EXPECT_TRUE(f.up && !f.held);
  eng.Step();
  EXPECT_EQ(Read().touches, 0);
  EXPECT_FALSE(Read().up);
}

TEST(Input, PressAndReleaseInOneFrameStillShowsBothPhases) {
  Engine eng;
  Input::Feed({PointerAction::Down, {10, 10}});
  Input::Feed({PointerAction::Up, {10, 10}});
  // Both events are waiting, but this step shows only the press; the release is kept for the next,
  // so neither phase is lost.
  eng.Step();
  EXPECT_EQ(Read().phase, TouchPhase::Began);
  eng.Step();
  EXPECT_EQ(Read().phase, TouchPhase::Ended);
  EXPECT_TRUE(Read().up);
}

TEST(Input, ScriptIsAppliedAtItsTimes) {
  Engine eng;
  std::vector<ScriptedPointer> script;
  ASSERT_TRUE(Input::ParseScript("# a tap\n0.05 down 270 480\n0.10 move 280 480\n0.2 up 280 480\n", script));
  ASSERT_EQ(script.size(), 3u);
  Input::SetScript(script);
  eng.RunFrames(2);  // 0.033 s
  EXPECT_EQ(Read().touches, 0);
  eng.Step();  // 0.05 s
  EXPECT_EQ(Read().phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), Vec3(270, 480, 0));
  // Twelve frames of 1/60 s in all. The move at 0.10 s was applied on the way, hence x is 280.
  eng.RunFrames(9);  // 0.2 s: the lift
  EXPECT_EQ(Read().phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), Vec3(280, 480, 0));
  eng.Step();
  EXPECT_EQ(Read().touches, 0);
}

TEST(Input, MalformedScriptIsRejectedWithLineNumbers) {
  LogCapture log;
  // In order: a missing coordinate, an unknown action, a time running backwards, a time that is no
  // number, and a field too many.
  const char* bad[] = {"0.1 down 1\n", "0.1 jump 1 2\n", "0.5 down 1 2\n0.2 up 1 2\n", "x down 1 2\n",
                       "0.1 down 1 2 3\n"};
  for (const char* text : bad) {
    std::vector<ScriptedPointer> out;
    log.Clear();
    EXPECT_FALSE(Input::ParseScript(text, out)) << text;
    EXPECT_GE(log.Count("line "), 1) << text;
  }
  std::vector<ScriptedPointer> out;
  // A wait line is valid but adds no pointer event, so the result is empty.
  EXPECT_TRUE(Input::ParseScript("\n  # only comments\n0.3 wait\n", out));
  EXPECT_TRUE(out.empty());
}

TEST(Input, AByteOrderMarkIsSkippedAndErrorsPastAFewAreCounted) {
  std::vector<ScriptedPointer> out;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, and the 0 of "0.1" is one.
  ASSERT_TRUE(
      Input::ParseScript("\xEF\xBB\xBF"
                         "0.1 down 1 2\n0.2 up 1 2\n",
                         out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].event.action, PointerAction::Down);

  std::string many;
  for (int i = 0; i < 12; ++i) many += "0.1 jump 1 2\n";
  LogCapture log;
  EXPECT_FALSE(Input::ParseScript(many, out, "taps.txt"));
  // The extra error is the closing summary: with 12 bad lines and 7 not shown, 5 are shown and 6
  // logged.
  EXPECT_EQ(log.Errors(), Input::kScriptErrorsShown + 1);
  EXPECT_EQ(log.Count("taps.txt line "), Input::kScriptErrorsShown);
  EXPECT_EQ(log.Count("taps.txt: 7 more errors not shown (12 in all)"), 1);
  EXPECT_EQ(out.size(), 2u) << "a rejected script leaves the last one alone";
}

TEST(Input, OnlyARegularFileOfBoundedSizeIsLoadedAsAScript) {
  namespace fs = std::filesystem;
  std::string tmpl = "/tmp/dessert-input-XXXXXX";
  ASSERT_TRUE(::mkdtemp(tmpl.data()));
  // mkdtemp writes the real name into tmpl, so the path is taken only after the call.
  const fs::path dir = tmpl;
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  const std::string tap = "0.05 down 10 20\n0.1 up 10 20\n";
  // Comment lines up to the size limit exactly, then the tap.
  std::string padding;
  while (padding.size() + 64 < Input::kMaxScriptBytes - tap.size()) padding += "#" + std::string(62, '.') + "\n";
  // The last comment line fills the remainder, the 2 being its # and newline. The tap is 29 bytes,
  // so full lines of 64 leave 35, and this one gets 33 dots.
  padding += "#" + std::string(Input::kMaxScriptBytes - tap.size() - padding.size() - 2, '.') + "\n";
  ASSERT_EQ(padding.size() + tap.size(), Input::kMaxScriptBytes);

  struct Case {
    std::string path;
    const char* logged;  // nullptr: loads
  };
  // The two large files differ by one newline, which puts big.txt a single byte over the limit.
  // Reading /dev/zero would never reach an end, so it has to be refused by its kind.
  const Case cases[] = {
      {dir.string(), "is not a regular file (a folder)"},
      {"/dev/zero", "is not a regular file (a device or a pipe)"},
      {(dir / "absent.txt").string(), "cannot be read: no such file"},
      {write("big.txt", padding + tap + "\n"), "is larger than 1048576 bytes"},
      {write("limit.txt", padding + tap), nullptr},
      {write("bom.txt", "\xEF\xBB\xBF" + tap), nullptr},
  };
  for (const Case& c : cases) {
    Engine eng;
    LogCapture log;
    EXPECT_EQ(Input::LoadScriptFile(c.path), c.logged == nullptr) << c.path;
    if (c.logged) {
      EXPECT_EQ(log.Count(c.logged), 1) << c.path;
      // A refused file logs its reason and nothing more, so no parse errors follow.
      EXPECT_EQ(log.Errors(), 1) << c.path;
      continue;
    }
    eng.RunFrames(3);  // 0.05 s: the press
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << c.path;
    EXPECT_EQ(Input::mousePosition(), Vec3(10, 20, 0)) << c.path;
  }
  fs::remove_all(dir);
}
