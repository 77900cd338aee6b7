// Each tool demo scene played headless with its pointer script reaches its end.
#include <filesystem>

#include "ToolsFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"

namespace game::testing {
namespace {

// Plays each demo scene for a fixed number of frames with a recorded pointer script, then judges
// it by its log: every listed text must appear exactly the given number of times, and no error may
// be logged. Each scene gets a new engine, with its script loaded before the scene so the pointer
// input is ready from the first frame.
TEST_F(ToolsFixture, EachToolDemoPlaysItsScriptToTheEnd) {
  struct Case {
    const char* scene;
    const char* script;
    int frames;
    std::vector<std::pair<const char*, int>> lines;  // text and how often it is logged
  };
  const Case cases[] = {
      {"SoftBodyDemo",
       "softbody_demo.txt",
       900,
       {{"sheet on the floor", 1}, {"body dropped again", 1}, {"body at rest after", 2}}},
      {"JellyDemo",
       "jelly_demo.txt",
       480,
       {{"pressed Soft Ball", 1},
        {"pressed Jelly Blob", 1},
        {"56 springs over 8", 1},
        {"20 springs; 12 droplets", 1},
        {"jellies stepped", 1}}},
      {"SliceDemo",
       "slice_demo.txt",
       300,
       {{"cakes cut (1 pieces so far)", 1},
        {"cakes cut (4 pieces so far)", 1},
        {"triangles gone: 1", 3},
        {"bar dissolved (pass 1)", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Restart();
    eng->GetSystem<engine::InputSystem>();
    auto script = std::filesystem::path(DESSERT_DATA_DIR) / "scripts" / c.script;
    ASSERT_TRUE(engine::Input::LoadScriptFile(script.string()));
    // Capturing starts before LoadScene so that lines logged while the scene loads are counted
    // too.
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::IsRegistered(c.scene));
    engine::SceneManager::LoadScene(c.scene);
    eng->RunFrames(c.frames);
    for (auto [text, times] : c.lines) EXPECT_EQ(log.Count(text), times) << text;
    engine::LogLevel error = engine::LogLevel::Error;
    // The empty text matches any line, so this counts everything logged at error level.
    EXPECT_EQ(log.Count("", &error), 0) << "no errors";
    // The script is set through static calls rather than on the engine object, so it's emptied
    // before the next scene.
    engine::Input::SetScript({});
  }
  engine::LayerMask::ResetLayerNames();
}

}  // namespace
}  // namespace game::testing
