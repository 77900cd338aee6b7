/*
 * Runs Animator against small hand-built controllers and checks which state is current, how far it
 * has played and what it writes to the scene. Tests fill the fixture's controller, or one of their
 * own, with parameters, states and transitions, attach it to a new object, then alternate between
 * changing the animator and stepping the engine. A frame is 1/60 s, so the expected times follow
 * from frame counts. Several checks come right after a call with no step between, because Play,
 * enabling and a new controller must take effect at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "AnimTestUtil.h"

namespace engine {
namespace {

using test::EmptyClip;
using test::TimeClip;

class AnimatorTest : public ::testing::Test {
 protected:
  // The animators made here share ctrl, so an edit to a state or transition reaches those already
  // running, while parameter values and playing time belong to each animator. The first state
  // added to a layer is the one it starts in.
  Animator* MakeAnimator(const std::string& objectName = "Rig") {
    GameObject* go = GameObject::Create(objectName);
    auto* a = go->AddComponent<Animator>();
    a->controller = ctrl;
    return a;
  }
  static std::string Current(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).name; }
  // Time in clip lengths, not seconds: 0.5 is half-way through whatever the length, and a clip
  // that does not loop goes on counting past 1.
  static float Normalized(Animator* a, int layer = 0) { return a->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  Engine eng;
  std::shared_ptr<AnimatorController> ctrl = std::make_shared<AnimatorController>();
};

TEST_F(AnimatorTest, TriggerTransitionsAndExitTimeOverFrames) {
  ctrl->AddTrigger("Happy");
  ctrl->AddState("Idle", EmptyClip("idle", 1, true));
  ctrl->AddState("Happy", EmptyClip("happy", 0.5f, false));
  ctrl->AddTransition("Idle", "Happy").If("Happy");
  ctrl->AddTransition("Happy", "Idle").ExitTime(1);
  Animator* a = MakeAnimator();

  eng.RunFrames(3);
  EXPECT_EQ(Current(a), "Idle");
  a->SetTrigger("Happy");
  EXPECT_TRUE(a->GetBool("Happy"));
  // The frame that takes the transition enters Happy at time 0 and does not advance it, so the
  // count of 30 frames starts with the next step.
  eng.Step();
  EXPECT_EQ(Current(a), "Happy");
  EXPECT_FALSE(a->GetBool("Happy")) << "the transition consumes its trigger";
  EXPECT_FLOAT_EQ(Normalized(a), 0);

  // Happy lasts 0.5 s: 30 frames after it was entered it has played to its end and leaves.
  eng.RunFrames(29);
  EXPECT_EQ(Current(a), "Happy");
  EXPECT_LT(Normalized(a), 1);
  eng.Step();
  EXPECT_EQ(Current(a), "Idle");

  // A trigger no transition of the current state reads stays set until one does...
  a->SetTrigger("Happy");
  // Play leaves Idle before any frame can evaluate its transition, so the trigger is still waiting
  // when Happy ends.
  a->Play("Happy");
  eng.Step();
  EXPECT_TRUE(a->GetBool("Happy"));
  eng.RunFrames(29);
  EXPECT_EQ(Current(a), "Idle");
  eng.Step();
  EXPECT_EQ(Current(a), "Happy") << "the left-over trigger fires on returning to Idle";

  // ...unless it is reset.
  eng.RunFrames(31);
  ASSERT_EQ(Current(a), "Idle");
  a->SetTrigger("Happy");
  a->ResetTrigger("Happy");
  eng.RunFrames(5);
  EXPECT_EQ(Current(a), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnBoolsIntsAndFloats) {
  ctrl->AddBool("Go");
  // Starts true so that the IfNot transition does not fire in the rows that leave Held alone.
  ctrl->AddBool("Held", true);
  ctrl->AddInt("Index");
  ctrl->AddFloat("Speed");
  for (const char* s : {"A", "Bool", "Int2", "Int3", "Fast", "Reverse", "Released"})
    ctrl->AddState(s, EmptyClip(s, 1, true));
  ctrl->AddTransition("A", "Bool").If("Go");
  ctrl->AddTransition("A", "Int2").Equals("Index", 2);
  ctrl->AddTransition("A", "Int3").Greater("Index", 2);
  ctrl->AddTransition("A", "Fast").Greater("Speed", 0.5f);
  ctrl->AddTransition("A", "Reverse").Less("Speed", -1);
  ctrl->AddTransition("A", "Released").IfNot("Held");

  struct Case {
    const char* what;
    std::function<void(Animator*)> set;
    const char* expected;
  };
  // The values sit on both sides of each threshold: Index 2 equals 2 but is not greater, so it
  // gives Int2, while 5 gives Int3. In the last row a float write that did reach Index would show
  // up as Int2.
  const Case cases[] = {
      {"defaults", [](Animator*) {}, "A"},
      {"bool on", [](Animator* a) { a->SetBool("Go", true); }, "Bool"},
      {"int 1", [](Animator* a) { a->SetInteger("Index", 1); }, "A"},
      {"int 2", [](Animator* a) { a->SetInteger("Index", 2); }, "Int2"},
      {"int 5", [](Animator* a) { a->SetInteger("Index", 5); }, "Int3"},
      {"float at the threshold is not greater", [](Animator* a) { a->SetFloat("Speed", 0.5f); }, "A"},
      {"float above", [](Animator* a) { a->SetFloat("Speed", 0.6f); }, "Fast"},
      {"float below", [](Animator* a) { a->SetFloat("Speed", -2); }, "Reverse"},
      {"bool off", [](Animator* a) { a->SetBool("Held", false); }, "Released"},
      {"int set as a float is ignored", [](Animator* a) { a->SetFloat("Index", 2); }, "A"},
  };
  for (const auto& c : cases) {
    // A new animator for each row starts with the default parameters, so no row sees what another
    // has set.
    Animator* a = MakeAnimator(c.what);
    c.set(a);
    eng.Step();
    EXPECT_EQ(Current(a), c.expected) << c.what;
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsReenterOnlyWhenAllowed) {
  ctrl->AddTrigger("Hit");
  ctrl->AddState("Idle", EmptyClip("idle", 1, true));
  ctrl->AddState("Hit", EmptyClip("hit", 1, false));
  ctrl->AddTransition("Hit", "Idle").ExitTime(1);
  // The reference is kept so that the rule can be changed further down while the animator is
  // running.
  AnimatorTransition& any = ctrl->AddAnyStateTransition("Hit").If("Hit");
  Animator* a = MakeAnimator();

  a->SetTrigger("Hit");
  eng.Step();
  ASSERT_EQ(Current(a), "Hit");
  eng.RunFrames(30);
  // The transition is blocked while Hit is already current, and a blocked transition does not
  // consume the trigger; it stays set for the change below.
  a->SetTrigger("Hit");
  eng.Step();
  EXPECT_EQ(Current(a), "Hit");
  EXPECT_NEAR(Normalized(a), 31 / 60.0f, 1e-4f) << "no re-entry: the state plays on";

  any.canTransitionToSelf = true;
  eng.Step();
  EXPECT_EQ(Current(a), "Hit");
  EXPECT_FLOAT_EQ(Normalized(a), 0) << "re-entered by the still-set trigger";
  EXPECT_FALSE(a->GetBool("Hit"));
}

TEST_F(AnimatorTest, NormalizedTimeReachesOneAtLengthOverSpeeds) {
  struct Case {
    float length, stateSpeed, speedParam, animatorSpeed;
    int frames;  // at 60 frames per second
  };
  // The three speeds multiply, so frames = 60 * length / (stateSpeed * speedParam *
  // animatorSpeed). The fourth row: 0.5 / (1 * 0.25 * 2) is 1 s, or 60 frames.
  const Case cases[] = {
      {1.0f, 1, 1, 1, 60}, {1.0f, 2, 1, 1, 30}, {1.0f, 2, 0.5f, 1, 60},
      {0.5f, 1, 0.25f, 2, 60}, {2.0f, 1, 4, 1, 30}, {1.5f, 0.5f, 1, 1, 180},
  };
  for (const auto& c : cases) {
    // Clip and state speed live in the controller, so each row needs its own; it replaces the
    // empty one MakeAnimator assigned.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Speed", 1);
    AnimatorState& s = controller->AddState("Open", TimeClip("open", c.length, false));
    s.speed = c.stateSpeed;
    s.speedParameter = "Speed";
    Animator* a = MakeAnimator();
    a->controller = controller;
    a->speed = c.animatorSpeed;
    a->SetFloat("Speed", c.speedParam);
    std::string what = "length " + std::to_string(c.length) + " frames " + std::to_string(c.frames);

    eng.RunFrames(c.frames - 1);
    EXPECT_LT(Normalized(a), 1) << what;
    eng.Step();
    EXPECT_NEAR(Normalized(a), 1, 1e-4f) << what;
    // Beside the NEAR check this rules out a sum of frame steps that stops a hair under 1, which
    // would delay an exit at time 1 by a frame.
    EXPECT_GE(Normalized(a), 1) << what;
    // Past the end a clip that does not loop keeps counting but holds its last pose.
    eng.RunFrames(c.frames);
    EXPECT_NEAR(Normalized(a), 2, 1e-3f) << what;
    // TimeClip makes x equal the clip time, so the held pose reads as the clip's length.
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, c.length) << what;
  }
}

TEST_F(AnimatorTest, SpeedParameterZeroHoldsTheScrubbedState) {
  // The default of 0 keeps the state at its first pose until the game sets a speed.
  ctrl->AddFloat("Speed", 0);
  ctrl->AddState("Peel", TimeClip("peel", 1, false)).speedParameter = "Speed";
  Animator* a = MakeAnimator();
  eng.RunFrames(10);
  EXPECT_FLOAT_EQ(Normalized(a), 0);
  a->SetFloat("Speed", 3);
  eng.RunFrames(10);  // 10 frames at 3x: half a second
  EXPECT_NEAR(Normalized(a), 0.5f, 1e-4f);
  a->SetFloat("Speed", 0);
  eng.RunFrames(10);
  EXPECT_NEAR(Normalized(a), 0.5f, 1e-4f) << "lifting the finger leaves it where it is";
  EXPECT_NEAR(a->transform()->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, PlayKeepsTheTimeOfTheCurrentStateUnlessToldWhere) {
  ctrl->AddState("Walk", EmptyClip("walk", 1, true));
  ctrl->AddState("Roll", EmptyClip("roll", 1, false));
  ctrl->AddLayer("Face");
  // The last argument is the layer index: Blink goes into Face, layer 1, while Walk and Roll are
  // in layer 0.
  ctrl->AddState("Blink", EmptyClip("blink", 1, true), 1);
  Animator* a = MakeAnimator();
  eng.RunFrames(30);
  ASSERT_NEAR(Normalized(a), 0.5f, 1e-4f);

  a->Play("Walk");
  EXPECT_NEAR(Normalized(a), 0.5f, 1e-4f) << "already current: keeps its time";
  a->Play("Walk", 0, 0.25f);
  EXPECT_NEAR(Normalized(a), 0.25f, 1e-4f) << "an explicit time restarts it there";

  a->Play("Roll");
  EXPECT_EQ(Current(a), "Roll") << "the state changes at once, not on the next frame";
  EXPECT_FLOAT_EQ(Normalized(a), 0);
  eng.RunFrames(12);
  // Roll has played 12 of its 60 frames, so keeping its time means 0.2.
  a->Play("Roll");
  EXPECT_NEAR(Normalized(a), 0.2f, 1e-4f);

  // Layer -1 finds the state wherever it is; the other layer is untouched.
  a->Play("Blink", -1, 0.5f);
  EXPECT_EQ(Current(a, 1), "Blink");
  EXPECT_NEAR(Normalized(a, 1), 0.5f, 1e-4f);
  EXPECT_EQ(Current(a, 0), "Roll");
  // A state answers to its name with the layer in front, too.
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Face.Blink"));
  EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).IsName("Roll"));

  LogCapture log;
  a->Play("Missing");
  a->Play("Missing");
  EXPECT_EQ(Current(a), "Roll");
  EXPECT_EQ(log.Count("Missing"), 1) << "an unknown state is reported once";
  // A layer that does not exist gives an empty state name.
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(7).name, "");
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesThePoseAndEnablingStartsOver) {
  ctrl->AddTrigger("Go");
  ctrl->AddState("Move", TimeClip("move", 2, false, "Arm"));
  ctrl->AddState("Other", EmptyClip("other", 1, false));
  ctrl->AddTransition("Move", "Other").If("Go");
  Animator* a = MakeAnimator();
  // The clip's curve is bound to the path Arm, so this child's name has to match it.
  Transform* arm = GameObject::Create("Arm", a->transform())->transform();
  eng.RunFrames(30);
  ASSERT_NEAR(arm->localPosition().x, 0.5f, 1e-4f);

  a->SetEnabled(false);
  arm->SetLocalPosition({5, 0, 0});
  // Set while the animator is off; enabling resets the parameters, so this trigger must never lead
  // to Other.
  a->SetTrigger("Go");
  eng.RunFrames(30);
  EXPECT_FLOAT_EQ(arm->localPosition().x, 5) << "the pose stays as the game left it";
  EXPECT_EQ(Current(a), "Move");
  EXPECT_NEAR(Normalized(a), 0.25f, 1e-4f) << "and time stands still";

  a->SetEnabled(true);
  EXPECT_EQ(Current(a), "Move");
  EXPECT_FLOAT_EQ(Normalized(a), 0) << "enabling enters the default state afresh";
  EXPECT_FALSE(a->GetBool("Go")) << "with the parameters at their defaults";
  eng.Step();
  EXPECT_NEAR(arm->localPosition().x, 1 / 60.0f, 1e-4f);

  // Time scale 0 stops it too; 1 lets it go on.
  Time::SetTimeScale(0);
  // Unlike a disabled animator, a paused one keeps its trigger: it waits through the ten frames
  // and is taken on the first frame after time runs again.
  a->SetTrigger("Go");
  eng.RunFrames(10);
  EXPECT_EQ(Current(a), "Move");
  EXPECT_NEAR(arm->localPosition().x, 1 / 60.0f, 1e-4f);
  Time::SetTimeScale(1);
  eng.Step();
  EXPECT_EQ(Current(a), "Other");
}

TEST_F(AnimatorTest, ClipsDriveTransformsActiveFlagsAndNamedProperties) {
  // An infinite out tangent makes the Active curve a switch: 0 up to 0.5 s, then 1, with nothing
  // in between.
  const float kStep = std::numeric_limits<float>::infinity();
  static float resolved = 0;
  // Static, so the resolver is added once even if the test runs again in the same process. It can
  // outlive the test body, so it writes to a static variable and not to a local one.
  static const bool resolver = [] {
    AnimatedProperties::AddResolver("test.", [](GameObject& go, std::string_view property) -> FloatSetter {
      // An empty setter means that this resolver does not provide the property for that object.
      if (go.name != "Arm" || property != "test.glow") return {};
      return [](float v) { resolved = v; };
    });
    return true;
  }();
  (void)resolver;

  auto clip = std::make_shared<AnimationClip>("pose", false);
  AnimationCurve y = AnimationCurve::Linear(0, 0, 1, 2);
  AnimationCurve spin = AnimationCurve::Linear(0, 0, 1, 90);
  AnimationCurve sx = AnimationCurve::Linear(0, 1, 1, 3);
  // A null curve leaves that axis alone; the non-zero x and z given to the arm below would show it
  // if the clip wrote there.
  clip->SetPosition("Arm", nullptr, &y, nullptr);
  // The empty path is the animator's own object; the other paths lead down from it by child name.
  clip->SetRotation("", nullptr, &spin, nullptr);
  clip->SetScale("Arm", &sx, nullptr, nullptr);
  clip->SetCurve("Arm/Light", CurveProperty::Active, AnimationCurve{{0, 0, 0, kStep}, {0.5f, 1}});
  clip->SetCustomCurve("Arm", "material._Height", AnimationCurve::Linear(0, 10, 1, 20));
  clip->SetCustomCurve("Arm", "test.glow", AnimationCurve::Linear(0, 0, 1, 1));
  // Nothing registers or resolves this property, and the curve below names a child that does not
  // exist. Each must be logged once and leave the other curves working.
  clip->SetCustomCurve("Arm", "material._Missing", AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("NoSuchChild", CurveProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 1));
  ctrl->AddState("Pose", clip);

  GameObject* root = GameObject::Create("Rig");
  root->transform()->SetLocalEulerAngles({30, 0, 0});
  GameObject* arm = GameObject::Create("Arm", root->transform());
  arm->transform()->SetLocalPosition({4, 0, 7});
  GameObject* light = GameObject::Create("Light", arm->transform());
  light->SetActive(false);
  float height = 0;
  struct Mat : Component {};
  auto* mat = arm->AddComponent<Mat>();
  // The setter writes to a local variable by reference; its component is destroyed further down,
  // while that variable still exists.
  RegisterAnimatedProperty(mat, "material._Height", [&height](float v) { height = v; });

  LogCapture log;
  auto* a = root->AddComponent<Animator>();
  a->controller = ctrl;
  eng.RunFrames(30);  // half-way
  // Half-way the curves give y = 1, a turn of 45 degrees, scale 2, height 15 and glow 0.5, and the
  // light has just reached its switch at 0.5 s.
  Vec3 p = arm->transform()->localPosition();
  EXPECT_FLOAT_EQ(p.x, 4) << "axes without a curve keep their value";
  EXPECT_NEAR(p.y, 1, 1e-4f);
  EXPECT_FLOAT_EQ(p.z, 7);
  Vec3 e = root->transform()->localEulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3f) << "unanimated Euler axes keep the rest pose";
  EXPECT_NEAR(e.y, 45, 1e-3f);
  EXPECT_NEAR(arm->transform()->localScale().x, 2, 1e-4f);
  EXPECT_NEAR(height, 15, 1e-3f);
  EXPECT_NEAR(resolved, 0.5f, 1e-4f);
  EXPECT_TRUE(light->activeSelf());
  EXPECT_EQ(log.Count("material._Missing"), 1);
  EXPECT_EQ(log.Count("NoSuchChild"), 1);

  // The registering component going away drops its setter; nothing is called on it after.
  Destroy(mat);
  eng.Step();
  // Read one frame after Destroy, so the comparison holds whether or not that frame still wrote
  // the height.
  float before = height;
  eng.Step();
  EXPECT_FLOAT_EQ(height, before);

  // Re-entering the state reports the missing pieces no more.
  a->Play("Pose", 0, 0);
  eng.Step();
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(log.Count("material._Missing"), 1);
}

TEST_F(AnimatorTest, RootMotionMovesByChangeInsteadOfPlacing) {
  ctrl->AddState("Walk", TimeClip("walk", 1, true));
  for (bool rootMotion : {false, true}) {
    Animator* a = MakeAnimator();
    // Placing sets x to the clip time, which after 90 frames is 0.5, and the starting 5 is lost.
    // Root motion adds the change instead: 5 + 1.5 = 6.5, so the jump from 1 back to 0 at the loop
    // must not count as a step back.
    a->applyRootMotion = rootMotion;
    a->transform()->SetLocalPosition({5, 0, 0});
    eng.RunFrames(90);  // one and a half passes
    float x = a->transform()->localPosition().x;
    if (rootMotion)
      EXPECT_NEAR(x, 6.5f, 1e-3f) << "keeps walking from where it stood, across the loop";
    else
      EXPECT_NEAR(x, 0.5f, 1e-3f) << "placed by the clip";
    Destroy(a->gameObject());
    eng.Step();
  }
}

TEST_F(AnimatorTest, ChangingTheControllerStartsItsDefaultState) {
  ctrl->AddState("First", EmptyClip("a", 1, true));
  Animator* a = MakeAnimator();
  eng.RunFrames(10);
  auto other = std::make_shared<AnimatorController>();
  other->AddFloat("F", 2);
  other->AddState("Second", EmptyClip("b", 1, true));
  // The state and the parameter defaults are those of the new controller before any frame has run.
  a->controller = other;
  EXPECT_EQ(Current(a), "Second");
  EXPECT_FLOAT_EQ(a->GetFloat("F"), 2);
  eng.Step();
  // One frame's worth of time: the ten frames played in First do not carry over.
  EXPECT_NEAR(Normalized(a), 1 / 60.0f, 1e-4f);
  a->controller = nullptr;
  eng.Step();  // no controller: nothing happens, nothing breaks
  EXPECT_EQ(Current(a), "");
}

}  // namespace
}  // namespace engine
