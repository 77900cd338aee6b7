/*
 * Checks when animation events reach the components of the animated object, in what order and with
 * which arguments. Each test puts events on a clip, has Make build an object with a Recorder and
 * an Animator playing that clip, steps the engine and compares the recorded names. High animator
 * speeds squeeze many events, or several passes, into one frame, which is where order and
 * interruption matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestUtil.h"

namespace engine {
namespace {

using test::EmptyClip;

// Records the events it registered for, with their arguments.
class Recorder : public Component {
 public:
  // The callback runs last, so the event is already on record when the callback switches state,
  // disables the animator or destroys the object.
  void Listen(const std::string& name, std::function<void()> also = {}) {
    RegisterMessage(name, [this, name, also](const MessageArg& arg) {
      got.push_back(name);
      args.push_back(arg);
      if (also) also();
    });
  }
  std::vector<std::string> got;
  std::vector<MessageArg> args;
};

class AnimationEventTest : public ::testing::Test {
 protected:
  // Builds a new object and controller on each call and points rec at the new Recorder, so a test
  // that calls it again no longer reads the earlier object's events. S is added first and is the
  // state that plays from the start; B waits for a Play.
  Animator* Make(std::shared_ptr<AnimationClip> clip, const std::vector<std::string>& listen) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("S", std::move(clip));
    controller->AddState("B", other);
    GameObject* go = GameObject::Create("Animated");
    rec = go->AddComponent<Recorder>();
    for (auto& n : listen) rec->Listen(n);
    auto* a = go->AddComponent<Animator>();
    a->controller = controller;
    return a;
  }

  Engine eng;
  Recorder* rec = nullptr;
  // Its event at time 0 makes entering B visible to a recorder that listens for BStart.
  std::shared_ptr<AnimationClip> other = [] {
    auto c = EmptyClip("other", 1, true);
    c->AddEvent(0, "BStart");
    return c;
  }();
};

using Names = std::vector<std::string>;

TEST_F(AnimationEventTest, FireOncePerPassWithTheirArguments) {
  // The events are added out of time order, the end one first, and must still arrive by time.
  auto clip = EmptyClip("pile", 1, false);
  clip->AddEvent(1.0f, "EndPile", std::string("done"));
  clip->AddEvent(0.0f, "StartPile");
  clip->AddEvent(0.5f, "PieceFall", 7);
  clip->AddEvent(0.5f, "Haptics", 0.25f);
  Make(clip, {"StartPile", "PieceFall", "Haptics", "EndPile"});

  eng.Step();
  EXPECT_EQ(rec->got, Names{"StartPile"}) << "an event at time 0 fires on the first frame";
  eng.RunFrames(200);
  ASSERT_EQ(rec->got, (Names{"StartPile", "PieceFall", "Haptics", "EndPile"})) << "same-time events keep their order";
  EXPECT_EQ(std::get<int>(rec->args[1]), 7);
  EXPECT_FLOAT_EQ(std::get<float>(rec->args[2]), 0.25f);
  EXPECT_EQ(std::get<std::string>(rec->args[3]), "done");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(rec->args[0]));
}

TEST_F(AnimationEventTest, LoopingClipFiresStartAndEndEveryPass) {
  auto clip = EmptyClip("loop", 1, true);
  clip->AddEvent(0, "Start");
  clip->AddEvent(1, "End");
  Make(clip, {"Start", "End"});
  // The frame that completes the third pass also begins the fourth, hence the seventh name, a last
  // Start.
  eng.RunFrames(180);  // three passes, ending exactly on the third boundary
  EXPECT_EQ(rec->got, (Names{"Start", "End", "Start", "End", "Start", "End", "Start"}));
}

TEST_F(AnimationEventTest, AFrameThatStepsOverSeveralPassesFiresEachOnce) {
  auto clip = EmptyClip("tick", 0.1f, true);
  clip->AddEvent(0.05f, "Tick");
  Animator* a = Make(clip, {"Tick"});
  // The ticks fall at 0.05, 0.15, 0.25, 0.35 and 0.45 s of that half second.
  a->speed = 30;  // one frame is half a second: five passes
  eng.Step();
  EXPECT_EQ(rec->got.size(), 5u);

  auto burst = EmptyClip("burst", 1, false);
  for (int i = 0; i < 4; ++i) burst->AddEvent(0.2f * i + 0.1f, "E", i);
  Animator* b = Make(burst, {"E"});
  b->speed = 120;  // the whole clip in one frame, and far past its end
  eng.Step();
  ASSERT_EQ(rec->got.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::get<int>(rec->args[i]), i);
  eng.RunFrames(5);
  EXPECT_EQ(rec->got.size(), 4u) << "a clip that does not loop fires its events once";
}

TEST_F(AnimationEventTest, BackwardsPlayFiresEventsInReverseAndStopsAtTheStart) {
  auto clip = EmptyClip("rewind", 1, false);
  clip->AddEvent(0.25f, "A");
  clip->AddEvent(0.75f, "B");
  Animator* a = Make(clip, {"A", "B"});
  // Starts at the end of the clip, since normalized time 1 is its full length. The 90 frames would
  // run half a second past the start, so the final 0 shows that time stops there.
  a->Play("S", 0, 1.0f);
  a->speed = -1;
  eng.RunFrames(90);
  EXPECT_EQ(rec->got, (Names{"B", "A"}));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(AnimationEventTest, AnEventNobodyReceivesIsLoggedOncePerName) {
  auto clip = EmptyClip("orphan", 0.25f, true);
  clip->AddEvent(0.1f, "Nobody");
  clip->AddEvent(0.2f, "NoOneElse");
  LogCapture log;
  // Two animators loop the clip for 2 s, eight passes each, yet each name may be logged just once.
  Make(clip, {});
  Make(clip, {});
  eng.RunFrames(120);
  EXPECT_EQ(log.Count("Nobody"), 1);
  EXPECT_EQ(log.Count("NoOneElse"), 1);
  EXPECT_EQ(log.Errors(), 0) << "a warning, not an error";
}

TEST_F(AnimationEventTest, HandlersMayChangeStateDisableOrDestroy) {
  auto clip = EmptyClip("chain", 1, false);
  clip->AddEvent(0.1f, "Switch");
  clip->AddEvent(0.2f, "Late");

  // Playing another state from an event ends the old pass: its later events do not fire.
  Animator* a = Make(clip, {"Late", "BStart"});
  // Registered after Make because the handler needs the animator. At speed 60 one frame covers a
  // whole second, so Switch at 0.1 s and Late at 0.2 s fall due in the same frame.
  rec->Listen("Switch", [a] { a->Play("B"); });
  a->speed = 60;
  eng.Step();
  EXPECT_EQ(rec->got, Names{"Switch"});
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "B");
  a->speed = 1;
  eng.Step();
  EXPECT_EQ(rec->got, (Names{"Switch", "BStart"}));

  // Disabling the animator stops the rest of the frame's events.
  Animator* b = Make(clip, {"Late"});
  rec->Listen("Switch", [b] { b->SetEnabled(false); });
  b->speed = 60;
  eng.Step();
  EXPECT_EQ(rec->got, Names{"Switch"});

  // Destroying the object in a handler is safe.
  Animator* c = Make(clip, {"Late"});
  rec->Listen("Switch", [c] { Destroy(c->gameObject()); });
  c->speed = 60;
  // rec is a raw pointer and dangles once the object is gone; the Ref turns false instead, so it
  // is what the test reads afterwards.
  Ref<Recorder> r = rec;
  eng.Step();
  EXPECT_FALSE(r);
}

}  // namespace
}  // namespace engine
