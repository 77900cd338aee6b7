/*
 * Checks the game's pointer handling by feeding raw pointer actions to the engine, stepping it a
 * frame at a time and comparing what comes out. In the InputManagerTest cases each Frame call
 * feeds its actions, steps once and returns the events a subscribed listener wrote down, while
 * positions and flags are read straight from the component. One test replays a recorded script
 * through the real "Level" scene and reads the result from the log instead. The last tests cover
 * the separate InputManagers hub and the MoveTool, with a camera and objects made in each test.
 */
#include "game/core/InputManager.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/core/InputManagers.h"
#include "game/core/MoveTool.h"
#include "game/ui/UIController.h"

namespace game::testing {
namespace {

using engine::PointerAction;
using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;

// Positions are screen pixels with y growing upwards: in the swipe tests a drag to a larger y
// gives the "U" flag.
PointerEvent Down(float x, float y) { return {PointerAction::Down, {x, y}}; }
PointerEvent Move(float x, float y) { return {PointerAction::Move, {x, y}}; }
PointerEvent Up(float x, float y) { return {PointerAction::Up, {x, y}}; }

// A main camera away from the origin and the input, with a listener that writes down what it
// hears: "tap", "move" or "rest" (hold true, by isStationary), "stop", "release" (hold false).
class InputManagerTest : public GameFixture {
 protected:
  // The base SetUp must run first, as it creates the engine that the closing Step uses. That Step
  // is a frame without pointer actions, so a test's first touch comes after the new components
  // have already been through one frame.
  void SetUp() override {
    GameFixture::SetUp();
    // This size puts the screen's centre at (270, 480), the point the depth, button and raycast
    // tests press or aim at.
    engine::Screen::SetSize(540, 960);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    // The x and z differ so that a depth taken from the wrong axis shows up in the world position
    // test.
    cam->transform()->SetPosition({3, 2, 7});
    cam->transform()->SetEulerAngles({0, 180, 0});  // looking along -z
    camera = cam->AddComponent<engine::Camera>();
    input = engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
    listener = engine::GameObject::Create("Listener");
    input->OnTap.Subscribe(listener, [this] { heard.push_back("tap"); });
    // OnHold(true) covers both a moving and a resting finger, so isStationary is read inside the
    // callback, while it still describes the frame being reported.
    input->OnHold.Subscribe(listener, [this](bool held) {
      heard.push_back(!held ? "release" : input->isStationary ? "rest" : "move");
    });
    input->OnStop.Subscribe(listener, [this] { heard.push_back("stop"); });
    eng->Step();
  }

  // Feeds the frame's pointer actions, steps it, and returns what was heard, space-separated.
  std::string Frame(const std::vector<PointerEvent>& feed) {
    // Dropping the earlier events makes the result describe this frame alone. All the actions in
    // feed reach the same Step, which is how a test puts a move and a lift into one frame.
    heard.clear();
    for (const PointerEvent& e : feed) engine::Input::Feed(e);
    eng->Step();
    std::string out;
    for (const std::string& h : heard) out += (out.empty() ? "" : " ") + h;
    return out;
  }

  // The letters come in the fixed order L, R, D, U, whatever order the flags were set in: a drag
  // flagged down and later right reads "RD".
  std::string Flags() const {
    return std::string(input->swipeLeft ? "L" : "") + (input->swipeRight ? "R" : "") + (input->swipeDown ? "D" : "") +
           (input->swipeUp ? "U" : "");
  }

  engine::Camera* camera = nullptr;
  InputManager* input = nullptr;
  engine::GameObject* listener = nullptr;
  // Event names in the order they were raised since the last Frame call began.
  std::vector<std::string> heard;
};

TEST_F(InputManagerTest, ScriptedTouchesRaiseTheEventsAndFlagsLevelsRelyOn) {
  // One frame: what to feed, then the events and flags expected once it has been stepped.
  struct Step {
    std::vector<PointerEvent> feed;
    const char* events;
    const char* flags;
  };
  struct Case {
    const char* name;
    bool swipe;
    std::vector<Step> steps;
  };
  // The 125 pixels apply to the drag's straight length, not to one axis: (300, 500) to (200, 400)
  // is 100 on each side but about 141 long, so it counts. In the opposite-flag case the deltas
  // from (300, 500) are (0, 200) for U, (0, -200) for D with U cleared, (200, -100) which adds R,
  // and (-200, -50) which adds L while R stays, giving "LRD".
  const Case cases[] = {
      {"a tap raises OnTap when the touch begins, with no hold in that frame",
       false,
       {{{Down(270, 480)}, "tap", ""}, {{}, "rest", ""}, {{Up(270, 480)}, "stop release", ""}, {{}, "", ""}}},
      {"a finger holds every frame it moves or rests",
       false,
       {{{Down(100, 100)}, "tap", ""},
        {{Move(120, 100)}, "move", ""},
        {{}, "rest", ""},
        {{Move(150, 140)}, "move", ""},
        {{Up(150, 140)}, "stop release", ""}}},
      {"swipe mode raises nothing and flags a drag longer than 125 pixels",
       true,
       {{{Down(100, 100)}, "", ""},
        {{Move(100, 200)}, "", ""},
        {{Move(100, 300)}, "", "U"},
        {{Up(100, 300)}, "", "U"},
        {{}, "", "U"}}},
      {"exactly 125 pixels is not a swipe",
       true,
       {{{Down(100, 100)}, "", ""}, {{Move(225, 100)}, "", ""}, {{Up(225, 100)}, "", ""}}},
      {"a little more than 125 pixels is", true, {{{Down(100, 100)}, "", ""}, {{Move(225.01f, 100)}, "", "R"}}},
      {"a diagonal with equal sides counts as vertical",
       true,
       {{{Down(300, 500)}, "", ""}, {{Move(200, 400)}, "", "D"}}},
      {"a vertical swipe clears the opposite flag, a horizontal one does not",
       true,
       {{{Down(300, 500)}, "", ""},
        {{Move(300, 700)}, "", "U"},
        {{Move(300, 300)}, "", "D"},
        {{Move(500, 400)}, "", "RD"},
        {{Move(100, 450)}, "", "LRD"}}},
      {"a swipe finished in the frame the finger lifts still counts",
       true,
       {{{Down(100, 100)}, "", ""}, {{Move(100, 150), Up(100, 300)}, "", "U"}, {{}, "", "U"}}},
      {"the flags last until the next touch begins",
       true,
       {{{Down(100, 100)}, "", ""},
        {{Move(100, 400)}, "", "U"},
        {{Up(100, 400)}, "", "U"},
        {{}, "", "U"},
        {{}, "", "U"},
        {{Down(300, 300)}, "", ""},
        {{Up(300, 300)}, "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one InputManager and some end with the finger still down or flags set, so
    // each starts by clearing the drag and the flags.
    input->Reset();
    input->IsSwiping = c.swipe;
    int i = 0;
    for (const Step& s : c.steps) {
      EXPECT_EQ(Frame(s.feed), s.events) << "frame " << i;
      EXPECT_EQ(Flags(), s.flags) << "frame " << i;
      ++i;
    }
  }
}

TEST_F(InputManagerTest, SwipeModeMeasuresTheDragFromWhereItBegan) {
  input->IsSwiping = true;
  Frame({Down(100, 200)});
  EXPECT_TRUE(input->Dragging);
  // In swipe mode the positions are plain screen pixels with z 0, not world points.
  EXPECT_EQ(input->startPos, Vec3(100, 200, 0));
  Frame({Move(130, 160)});
  // The delta is the current position minus the start: 130 - 100 and 160 - 200.
  EXPECT_EQ(input->SwipeDelta(), Vec2(30, -40));
  EXPECT_EQ(input->touchPos, Vec3(130, 160, 0));
  Frame({Up(130, 160)});
  EXPECT_FALSE(input->Dragging);
  EXPECT_EQ(input->SwipeDelta(), Vec2(0)) << "a lifted finger drags no further";
  // Switched on while the finger is already down: the drag starts where the finger is.
  input->IsSwiping = false;
  Frame({Down(50, 50)});
  input->IsSwiping = true;
  // Reset after the mode change leaves no drag under way, so the next frame begins one at the
  // finger's position then, (60, 60), and not at the press at (50, 50).
  input->Reset();
  Frame({Move(60, 60)});
  EXPECT_TRUE(input->Dragging);
  EXPECT_EQ(input->startPos, Vec3(60, 60, 0));
}

TEST_F(InputManagerTest, ResetClearsTheFlagsSoAStageWaitsForANewSwipe) {
  input->IsSwiping = true;
  Frame({Down(100, 100)});
  Frame({Move(100, 400)});
  // Swipe mode raises no tap, so the flag is set by hand to give Reset something to clear.
  input->IsTapped = true;
  ASSERT_TRUE(input->swipeUp);
  input->Reset();
  EXPECT_EQ(Flags(), "");
  EXPECT_FALSE(input->Dragging || input->IsTapped || input->isStationary);
  EXPECT_EQ(input->startPos, Vec3(0));
  EXPECT_EQ(input->SwipeDelta(), Vec2(0));
  // The finger is still down: the drag starts again from here and needs a new 125 pixels.
  Frame({Move(100, 450)});
  // Measured from the old start at y 100 this would be 350 pixels and flag at once. The new drag
  // starts at y 450, so the move to 600 is the first to pass the limit, with 150.
  EXPECT_EQ(Flags(), "");
  Frame({Move(100, 600)});
  EXPECT_EQ(Flags(), "U");
}

TEST_F(InputManagerTest, WorldPositionsTakeTheirDepthFromTheCameraAxisIsRotatedNames) {
  struct Case {
    bool rotated;
    float depth;  // the camera's x when rotated, else its z
  };
  for (Case c : {Case{false, 7}, Case{true, 3}}) {
    SCOPED_TRACE(c.rotated ? "rotated" : "not rotated");
    input->isRotated = c.rotated;
    Frame({Down(270, 480)});
    // The screen's centre lies on the camera's axis, depth units in front of it.
    EXPECT_NEAR(input->startPos.x, 3, 1e-4);
    EXPECT_NEAR(input->startPos.y, 2, 1e-4);
    // The camera looks along -z from z 7, so the point ends at z 0 with depth 7, and at z 4 with
    // the rotated depth 3.
    EXPECT_NEAR(input->startPos.z, 7 - c.depth, 1e-4);
    Frame({Move(400, 300)});
    Vec3 want = camera->ScreenToWorldPoint({400, 300, c.depth});
    EXPECT_NEAR(glm::length(input->endPos - want), 0, 1e-4);
    Frame({Up(400, 300)});
    EXPECT_NEAR(glm::length(input->startPos - want), 0, 1e-4) << "the lift sets both ends";
    EXPECT_NEAR(glm::length(input->endPos - want), 0, 1e-4);
  }
}

TEST_F(InputManagerTest, ResetMousePosPutsBothEndsUnderTheFinger) {
  Frame({Down(100, 100)});
  Frame({Move(300, 500)});
  // A value no touch here would produce, so that a call which changes nothing is noticed.
  input->startPos = input->endPos = Vec3(99);
  input->ResetMousePos();
  // The depth is the camera's z, as isRotated has not been switched on.
  Vec3 here = camera->ScreenToWorldPoint({300, 500, 7});
  EXPECT_NEAR(glm::length(input->startPos - here), 0, 1e-4);
  EXPECT_NEAR(glm::length(input->endPos - here), 0, 1e-4);
  Frame({Up(300, 500)});
  // One more frame after the lift, so that no touch is left when ResetMousePos is called again.
  Frame({});
  input->startPos = Vec3(99);
  input->ResetMousePos();
  EXPECT_EQ(input->startPos, Vec3(99)) << "no touch, nothing to take";
}

TEST_F(InputManagerTest, IsTappedIsSetOnlyWhenSomebodyListensForTaps) {
  Frame({Down(100, 100)});
  EXPECT_TRUE(input->IsTapped);
  Frame({Up(100, 100)});
  // Cleared by hand, so that a true value after the second press could only come from that press.
  input->IsTapped = false;
  input->OnTap.UnsubscribeAll(listener);
  Frame({Down(100, 100)});
  EXPECT_FALSE(input->IsTapped);
}

// With checkUI on, a press and rest on the button raise nothing, yet the lift still raises OnStop
// and OnHold(false). With it off, the button makes no difference to the events.
TEST_F(InputManagerTest, TouchesOnASelectedControlAreTheInterfacesButTheLiftIsNeverLost) {
  auto* ui = engine::GameObject::Create("UIController")->AddComponent<UIController>();
  engine::GameObject* canvas = engine::UI::NewCanvas("Canvas");
  engine::UI::NewButton("Button", canvas->transform(), "Go", {0, 0}, {300, 120});
  eng->Step();
  const Vec2 onButton{270, 480}, offButton{270, 100};

  struct Case {
    bool checkUI;
    const char* onPress;
    const char* whileOnIt;
  };
  for (Case c : {Case{true, "", ""}, Case{false, "tap", "rest"}}) {
    SCOPED_TRACE(c.checkUI ? "checkUI on" : "checkUI off");
    input->checkUI = c.checkUI;
    ui->scrollBarMoving = true;
    EXPECT_EQ(Frame({Down(onButton.x, onButton.y)}), c.onPress);
    // The flag is set before each press: checkUI on must clear it, checkUI off must leave it
    // alone.
    EXPECT_EQ(ui->scrollBarMoving, !c.checkUI) << "the panel's scroll hint stops";
    EXPECT_EQ(Frame({}), c.whileOnIt);
    // A pourer held from before would stay held if this were dropped.
    EXPECT_EQ(Frame({Up(onButton.x, onButton.y)}), "stop release");
    // A press elsewhere deselects the button: the game has the finger again.
    EXPECT_EQ(Frame({Down(offButton.x, offButton.y)}), "tap");
    EXPECT_EQ(Frame({Up(offButton.x, offButton.y)}), "stop release");
  }
}

TEST_F(InputManagerTest, ACancelledTouchEndsLikeALift) {
  Frame({Down(100, 100)});
  EXPECT_EQ(Frame({{PointerAction::Cancel, {100, 100}}}), "stop release");
}

// Calls the operations directly, without a pointer. Hold(true) is heard as "move" because
// isStationary is false when nothing is touching.
TEST_F(InputManagerTest, TheRaisingOperationsNeedListeners) {
  input->Tap();
  input->Hold(true);
  input->Stop();
  EXPECT_EQ(heard, (std::vector<std::string>{"tap", "move", "stop"}));
  EXPECT_TRUE(input->IsTapped);
  input->IsTapped = false;
  input->OnTap.Clear();
  input->Tap();
  EXPECT_FALSE(input->IsTapped);
}

// A file that cannot be opened yields an empty string rather than an error; the test asserts that
// the parsed script has entries.
std::string ReadSampleScript() {
  std::ifstream f(std::string(DESSERT_DATA_DIR) + "/scripts/tap_and_drag.txt");
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The sample script, run headless through the real "Level" scene with the input's log on.
class InputScriptTest : public GameFixture {};

TEST_F(InputScriptTest, TheSamplePointerScriptLogsItsEventsInOrder) {
  std::vector<engine::ScriptedPointer> script;
  ASSERT_TRUE(engine::Input::ParseScript(ReadSampleScript(), script));
  ASSERT_FALSE(script.empty());
  engine::Input::SetScript(script);
  ASSERT_TRUE(BootToLevel());
  // The script is set before booting, so an entry already due by now could have been played before
  // the log capture below begins.
  ASSERT_LT(engine::Time::unscaledTime(), script.front().time) << "the script starts after the level is up";
  InputManager* input = InputManager::Instance();
  ASSERT_TRUE(input);
  input->logEvents = true;
  engine::LogCapture log;
  // StepUntil also gives up after its default 600 frames, and its result is not checked here; too
  // short a run would show as missing kinds below.
  StepUntil([] { return engine::Time::unscaledTime() > 3.5; });
  std::vector<std::string> kinds;
  for (const auto& line : log.lines()) {
    if (line.text.rfind("InputManager: ", 0) != 0) continue;
    // The prefix is 14 characters long. For "InputManager: OnStop at (340, 360)" the " at " is
    // found at 20, so 20 - 14 = 6 characters are kept: "OnStop". A line without " at " is kept to
    // its end.
    std::string what = line.text.substr(14, line.text.find(" at ") - 14);
    // Holds repeat every frame the finger is down, so a run of equal kinds is kept once and the
    // list does not depend on the number of frames.
    if (kinds.empty() || kinds.back() != what) kinds.push_back(what);
  }
  const std::vector<std::string> want = {"touch began", "OnHold(true)", "OnStop", "OnHold(false)",
                                         "touch began", "OnHold(true)", "OnStop", "OnHold(false)"};
  EXPECT_EQ(kinds, want);
  EXPECT_EQ(log.Count("OnStop at (340, 360)"), 1);
}

TEST_F(InputManagerTest, GetRaycastCastsThroughThePointerAgainstTheNamedLayerOnly) {
  engine::LayerMask::SetLayerName(8, "Scrape");
  // Straight ahead of the camera (it looks along -z from z 7): a far box on "Scrape" and a near
  // one on "Default".
  auto box = [](const char* name, float z, int layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition({3, 2, z});
    go->AddComponent<engine::BoxCollider>();
  };
  box("far", 0, 8);
  box("near", 4, 0);
  eng->Step();
  struct Case {
    const char* layer;
    Vec2 pointer;
    const char* hit;  // nullptr: nothing
    float faceZ;      // of the face the ray meets
  };
  // The first case passes through the nearer box because it is on another layer. The last two both
  // hit nothing, but only the unknown layer name may be logged.
  for (const Case& c : {Case{"Scrape", {270, 480}, "far", 0.5f}, Case{"Default", {270, 480}, "near", 4.5f},
                        Case{"Scrape", {5, 5}, nullptr, 0}, Case{"Nope", {270, 480}, nullptr, 0}}) {
    // A move without a press is enough: the ray follows the pointer's position and needs no touch.
    Frame({Move(c.pointer.x, c.pointer.y)});
    engine::LogCapture log;
    engine::RaycastHit hit;
    EXPECT_EQ(input->GetRaycast(c.layer, hit), c.hit != nullptr) << c.layer;
    if (c.hit) {
      EXPECT_EQ(hit.collider->gameObject()->name, c.hit) << c.layer;
      EXPECT_NEAR(glm::length(hit.point - Vec3(3, 2, c.faceZ)), 0, 1e-3) << c.layer;
    }
    EXPECT_EQ(log.Count("Nope"), std::string(c.layer) == "Nope" ? 1 : 0) << "an unknown layer is reported";
  }
  // The fixture's TearDown does not restore layer names, so the test does. The checks above are
  // EXPECTs, which do not return early, so a failed one still gets here.
  engine::LayerMask::ResetLayerNames();
}

class InputManagersTest : public GameFixture {};

TEST_F(InputManagersTest, MoveToolDragsItsObjectByThePointersWorldTravel) {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  engine::Camera* camera = cam->AddComponent<engine::Camera>();  // at the origin, looking along +z
  engine::GameObject::Create("InputManagers")->AddComponent<InputManagers>();
  struct Case {
    bool swapYZ, jumpToTouch;
    Vec3 offset;
  };
  for (const Case& c : {Case{false, false, Vec3(0)}, Case{true, false, Vec3(0)}, Case{false, true, Vec3(0, 1, 0)}}) {
    engine::GameObject* go = engine::GameObject::Create("dragged");
    go->transform()->SetPosition({0.5f, 0, 10});
    MoveTool* tool = nullptr;
    {
      engine::BuildScope build;  // the fields are set before it is created, as a scene would
      tool = go->AddComponent<MoveTool>();
      tool->swapYZ = c.swapYZ;
      tool->jumpToTouch = c.jumpToTouch;
      tool->offset = c.offset;
    }
    // The distance from the camera at the origin to (0.5, 0, 10): the square root of 0.25 + 100.
    // The world lambda below uses it as the depth.
    EXPECT_NEAR(tool->_camDist, std::sqrt(100.25f), 1e-4);
    const Vec3 before = go->transform()->position();
    auto world = [&](float x, float y) { return camera->ScreenToWorldPoint(Vec3(x, y, tool->_camDist)); };
    for (PointerEvent e : {Down(270, 480), Move(370, 430), Up(370, 430)}) {
      engine::Input::Feed(e);
      eng->Step();
    }
    // 60 a second at 60 frames a second: the object travels as far as the pointer's world point.
    Vec3 travel = world(370, 430) - world(270, 480);
    // With jumpToTouch the object first goes to the pressed point plus the offset; otherwise it
    // keeps its place and only the travel is added.
    Vec3 start = c.jumpToTouch ? world(270, 480) + c.offset : before;
    // The pointer's vertical travel moves the object along z by default and along y when swapYZ is
    // set; the remaining axis keeps its start value.
    Vec3 want = start + (c.swapYZ ? Vec3(travel.x, travel.y, 0) : Vec3(travel.x, 0, travel.y));
    EXPECT_NEAR(glm::length(go->transform()->position() - want), 0, 1e-4)
        << "swap " << c.swapYZ << " jump " << c.jumpToTouch;
    engine::Destroy(go);
    // A frame passes after the destruction, so that the old tool does not follow the next case's
    // pointer as well.
    eng->Step();
  }
}

TEST_F(InputManagersTest, ReportsClickDragAndEndInScreenPixels) {
  auto* hub = engine::GameObject::Create("InputManagers")->AddComponent<InputManagers>();
  std::vector<std::string> calls;
  // Builds a listener that records its label and the pixel position cut to whole numbers. The
  // label is captured by value because the parameter is gone once note returns, while calls
  // outlives the frames stepped here.
  auto note = [&](const char* what) {
    return [&calls, what](Vec2 p) {
      calls.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    };
  };
  hub->OnClick.Subscribe(note("click"));
  hub->OnDrag.Subscribe(note("drag"));
  hub->OnClickEnd.Subscribe(note("end"));
  eng->Step();
  for (PointerEvent e : {Down(10, 20), Move(30, 40), Up(30, 40)}) {
    engine::Input::Feed(e);
    eng->Step();
  }
  // Each action has its own frame. The press frame raises a click and also a drag at the same
  // point; the lift frame raises the end and no further drag.
  EXPECT_EQ(calls, (std::vector<std::string>{"click 10,20", "drag 10,20", "drag 30,40", "end 30,40"}));
  EXPECT_EQ(hub->_startMousePos, Vec2(10, 20));
  EXPECT_EQ(hub->_lastMousePos, Vec2(30, 40));
}

TEST_F(InputManagersTest, ASecondOneWarnsAndGoesTheFirstSurvivesSceneLoads) {
  engine::SceneManager::Register("InputManagersTestScene", [](engine::Scene&) {});
  // Refs rather than raw pointers, because they test false once their component is destroyed,
  // which the checks below depend on.
  engine::Ref<InputManagers> first = engine::GameObject::Create("first")->AddComponent<InputManagers>();
  engine::LogCapture log;
  engine::Ref<InputManagers> second = engine::GameObject::Create("second")->AddComponent<InputManagers>();
  eng->Step();
  EXPECT_EQ(log.Count("More then one InputManager was created, destroying duplicates"), 1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(engine::GameObject::Find("second")) << "only the component goes";
  engine::SceneManager::LoadScene("InputManagersTestScene");
  eng->Step();
  eng->Step();
  ASSERT_TRUE(first);
  // The static instance must still be the first component, neither replaced by the duplicate nor
  // cleared when that one went.
  EXPECT_EQ(InputManagers::inst(), first.get());
  int clicks = 0;
  first->OnClick.Subscribe([&](Vec2) { ++clicks; });
  engine::Input::Feed(Down(5, 5));
  eng->Step();
  // Shows that the survivor still receives input after the scene change, and that a press reaches
  // its listener just once.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::testing
