// The hand-over check on desserts built by hand: what holds together passes, and each way of
// falling apart is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DessertCheck.h"
#include "PlayFixture.h"
#include "content/tools/ToolParts.h"
#include "engine/render/Shapes.h"

namespace autoplay::testing {
namespace {

using engine::Vec3;
namespace check = dessert_check;

// Size is the box's full edge lengths, at its centre and euler its turn in degrees. Tests needing
// no assembled dessert pass a null parent.
engine::GameObject* Block(const char* name, engine::Transform* parent, Vec3 size, Vec3 at, Vec3 euler = Vec3(0)) {
  return content::tools::Part(name, parent, engine::Shapes::Box(size), content::tools::Lit({1, 1, 1, 1}), at, euler);
}

// Matches a substring, so a case quotes only the telling words of a fault and the rest of the
// message can change freely. An empty list names nothing.
bool Names(const std::vector<std::string>& faults, const std::string& what) {
  for (const std::string& f : faults)
    if (f.find(what) != std::string::npos) return true;
  return false;
}

// The fault named by a part of it, or none when fault is null.
void ExpectFault(const std::vector<std::string>& faults, const char* fault) {
  // A named fault may come with others and still pass, but a null one demands an empty list, so a
  // sound dessert must raise no complaint.
  if (fault)
    EXPECT_TRUE(Names(faults, fault)) << ::testing::PrintToString(faults);
  else
    EXPECT_EQ(faults, std::vector<std::string>{});
}

class DessertCheckTest : public PlayFixture {};

// Four quarters on the waffle's origin, laid out as the case says.
TEST_F(DessertCheckTest, AWaffleIsItsFourQuartersLyingFlatOneOnAnother) {
  struct Case {
    const char* name;
    std::vector<Vec3> at;                  // each quarter's centre
    std::vector<Vec3> turn = {};           // each quarter's Euler angles, none when empty
    const char* fault = nullptr;           // a part of the fault named; none when it holds together
  };
  // A quarter's thickness. Centres at 0.5t, 1.5t, 2.5t and 3.5t (0.06, 0.18, 0.30, 0.42) make each
  // quarter rest exactly on the one below.
  const float t = 0.12f;
  // Turned by 90 degrees, the last quarter stands 0.6 tall, so a centre at 0.7 puts its lower edge
  // at 0.4, just above the third one's top at 0.36: its tilt is what is wrong, not an overlap. The
  // one off the stack spans x 1.7 to 2.3, while the others end at 0.3.
  const Case cases[] = {
      {"stacked", {{0, t / 2, 0}, {0, 1.5f * t, 0}, {0, 2.5f * t, 0}, {0, 3.5f * t, 0}}},
      {"collapsed onto the plate", {{0, t / 2, 0}, {0, t / 2, 0}, {0, t / 2, 0}, {0, t / 2, 0}}, {}, "is not stacked"},
      {"one on its side", {{0, t / 2, 0}, {0, 1.5f * t, 0}, {0, 2.5f * t, 0}, {0, 0.7f, 0}},
       {Vec3(0), Vec3(0), Vec3(0), {90, 0, 0}}, "does not lie flat"},
      {"one off the stack", {{0, t / 2, 0}, {0, 1.5f * t, 0}, {0, 2.5f * t, 0}, {2, t / 2, 0}}, {}, "outside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::GameObject::Create("Waffle");
    auto* waffle = go->AddComponent<game::Waffle>();
    // A case that gives any turns must give one for each quarter, since both lists are read with
    // the same index.
    for (size_t i = 0; i < c.at.size(); ++i)
      waffle->wafflePieces.emplace_back(
          Block("Quarter", go->transform(), {0.6f, t, 0.6f}, c.at[i], c.turn.empty() ? Vec3(0) : c.turn[i]));
    std::vector<std::string> faults;
    check::CheckWaffle(*waffle, faults);
    ExpectFault(faults, c.fault);
    engine::Destroy(go);
    eng->Step();
  }
}

TEST_F(DessertCheckTest, ARollIsRoundAcrossAndAScoopIsABall) {
  struct Case {
    const char* name;
    Vec3 size, turn;
    bool roll;      // checked as a roll, else as a scoop
    bool keepsShape;
  };
  // The stick keeps a round 0.3 by 0.3 section, so only its length against its thickness (2.2 to
  // 0.3) gives it away. The turned roll must pass like the straight one, so world-aligned extents
  // are no measure of its shape. A scoop may be slightly squat: 0.45 high on 0.5 passes, 0.05 does
  // not.
  const Case cases[] = {
      {"a roll", {0.7f, 0.3f, 0.3f}, Vec3(0), true, true},
      {"a roll turned across the cup", {0.7f, 0.3f, 0.3f}, {0, 90, 30}, true, true},
      {"a roll unrolled into a slab", {2.2f, 0.05f, 0.66f}, Vec3(0), true, false},
      {"a roll stretched into a stick", {2.2f, 0.3f, 0.3f}, Vec3(0), true, false},
      {"a scoop", {0.5f, 0.45f, 0.5f}, Vec3(0), false, true},
      {"a scoop flattened into a disc", {0.5f, 0.05f, 0.5f}, {20, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* piece = Block("Piece", nullptr, c.size, Vec3(0), c.turn);
    std::vector<std::string> faults;
    if (c.roll)
      check::ExpectRoll(piece, faults);
    else
      check::ExpectScoop(piece, faults);
    EXPECT_EQ(faults.empty(), c.keepsShape) << ::testing::PrintToString(faults);
    engine::Destroy(piece);
  }
}

TEST_F(DessertCheckTest, APieceIsInTheCupWhenItsWholeBoxIs) {
  // The holder's lowest corner, its highest corner and the name it goes by.
  const check::Holder cup{{-0.8f, 0, -0.8f}, {0.8f, 1.8f, 0.8f}, "the cup"};
  struct Case {
    const char* name;
    Vec3 at;
    bool shown, inside;
  };
  // The piece is a 0.3 cube, reaching 0.15 from its centre. At x 0.7 its centre is inside, yet its
  // side reaches 0.85, past the wall at 0.8. The heaped one tops out at 1.65, under the limit of
  // 1.8. The last case repeats a failing position with the piece hidden, which is no fault.
  const Case cases[] = {
      {"at the bottom", {0, 0.2f, 0}, true, true},
      {"heaped over the rim", {0.3f, 1.5f, -0.3f}, true, true},
      {"on the board beside the cup", {1.2f, 0.2f, 0}, true, false},
      {"poking through the wall", {0.7f, 0.5f, 0}, true, false},
      {"hidden beside the cup", {1.2f, 0.2f, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* piece = Block("Piece", nullptr, Vec3(0.3f), c.at);
    piece->SetActive(c.shown);
    std::vector<std::string> faults;
    check::ExpectIn(piece, cup, faults);
    EXPECT_EQ(faults.empty(), c.inside) << ::testing::PrintToString(faults);
    engine::Destroy(piece);
  }
}

// A popsicle 0.28 thick lying flat, one topping stuck on it as the case says.
TEST_F(DessertCheckTest, APopsicleIsToppedOnBothFacesAndEachToppingTouchesIt) {
  struct Case {
    const char* name;
    Vec3 at;                        // the topping's centre in the popsicle's axes
    Vec3 held = Vec3(0);            // how the popsicle is turned
    const char* fault = nullptr;    // a part of the fault named; none when it holds together
  };
  // Half the popsicle's thickness and half the topping's edge. A centre at face + half - 0.02, or
  // 0.22, sinks the topping 0.02 into the surface, so the two touch.
  const float face = 0.14f, half = 0.1f;
  // The body reaches 0.5 along x, so a topping centred at 0.75 starts at 0.65, clear of the edge.
  // The hanging one has its underside at 0.34, a gap of 0.2 above the face at 0.14.
  const Case cases[] = {
      {"on the upper face", {0.2f, face + half - 0.02f, 0.3f}},
      {"under the face topped before the flip", {-0.2f, -face - half + 0.02f, -0.3f}},
      {"under the face, the popsicle held on its side", {0, -face - half + 0.02f, 0}, {0, 0, 90}},
      {"fallen off below", {0, -0.8f, 0}, Vec3(0), "beyond its faces"},
      {"off the popsicle's edge", {0.75f, 0, 0}, Vec3(0), "beyond its faces"},
      {"hanging in the air over it", {0, face + 0.3f, 0}, Vec3(0), "does not touch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::GameObject::Create("Popsicle");
    Block("Body", go->transform(), {1, 2 * face, 1.4f}, Vec3(0));
    engine::GameObject* topping = Block("Topping", go->transform(), Vec3(2 * half), c.at);
    // A kinematic body is not moved by gravity or contacts, so the topping stays where the case
    // puts it.
    topping->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    // Turned only once both parts hang on it, so the topping is carried along and its place in the
    // popsicle's axes stays the same. Held at 90 degrees about z, a topping under the face ends up
    // at the side in the world.
    go->transform()->SetEulerAngles(c.held);
    std::vector<std::string> faults;
    check::CheckPopsicle(*go, faults);
    ExpectFault(faults, c.fault);
    engine::Destroy(go);
    eng->Step();
  }
}

TEST_F(DessertCheckTest, AToolIsInSightWhenAnyOfItIsOnScreen) {
  engine::GameObject* eye = engine::GameObject::Create("Camera");
  auto* camera = eye->AddComponent<engine::Camera>();
  // A fixed portrait shape, so how far the view reaches sideways does not depend on a window.
  camera->SetAspect(540.0f / 960);
  eye->transform()->SetPosition({0, 0, -10});
  struct Case {
    const char* name;
    Vec3 at;
    bool inSight;
  };
  // The tool behind the camera is on the view's axis, so its depth, not its place across the
  // picture, has to rule it out.
  const Case cases[] = {
      {"in front", {0, 0, 0}, true},
      {"at the edge, half on screen", {3.0f, 0, 0}, true},
      {"slid off to the side", {25, 0, 0}, false},
      {"behind the camera", {0, 0, -20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* tool = Block("Tool", nullptr, {1, 1, 1}, c.at);
    EXPECT_EQ(check::InSight(*camera, tool->GetComponent<engine::Renderer>()->bounds()), c.inSight);
    engine::Destroy(tool);
  }
}

}  // namespace
}  // namespace autoplay::testing
