// Contact and trigger callbacks: order, what they carry, who receives them, and callbacks that
// destroy or deactivate objects while the callbacks are being delivered.
#include "PhysicsTestKit.h"
#include "engine/tween/TransformTweens.h"

namespace engine {
namespace {

using testkit::ContactLog;

class ContactTest : public testkit::PhysicsTest {
 protected:
  // Frames (each one physics step) until `done` or the limit; the step numbers of events are
  // recorded by StepLog.
  template <class F>
  void StepUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Steps(1);
  }
};

// Notes the frame of every contact callback, to check there is at most one per pair and step.
class StepLog : public Component {
 public:
  std::vector<long> frames;
  void OnContactBegin(const Collision&) override { frames.push_back(Time::frameCount()); }
  void OnContactStay(const Collision&) override { frames.push_back(Time::frameCount()); }
  void OnContactEnd(const Collision&) override { frames.push_back(Time::frameCount()); }
};

TEST_F(ContactTest, KinematicTweenedThroughADynamicBodyBeginsStaysAndEnds) {
  GameObject* ball = Ball("Ball", Vec3(0, 0, 0), 0.25f, true);
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* ballSteps = ball->AddComponent<StepLog>();
  GameObject* pusher = Box("Pusher", Vec3(-2, 0, 0), Vec3(0.5f), true);
  pusher->GetComponent<Rigidbody>()->SetKinematic(true);
  auto* pusherLog = pusher->AddComponent<ContactLog>();
  DOMoveX(pusher->transform(), 2, 1).SetEase(Ease::Linear);  // 4 units per second
  Steps(100);

  using V = std::vector<std::string>;
  EXPECT_EQ(ballLog->Phases(), (V{"Begin:Pusher", "Stay:Pusher", "End:Pusher"}));
  EXPECT_EQ(pusherLog->Phases(), (V{"Begin:Ball", "Stay:Ball", "End:Ball"}));
  EXPECT_GT(ballLog->Count("Stay:Pusher"), 3);
  EXPECT_EQ(ballLog->Count("Stay:Pusher"), pusherLog->Count("Stay:Ball"));
  for (size_t i = 1; i < ballSteps->frames.size(); ++i) EXPECT_LT(ballSteps->frames[i - 1], ballSteps->frames[i]);
  // The ball was pushed along and left behind when the pusher stopped.
  EXPECT_GT(ball->transform()->position().x, 2.3f);

  // What the ball was told when the pusher first met it.
  ASSERT_FALSE(ballLog->collisions.empty());
  const Collision& met = ballLog->collisions.front();
  EXPECT_EQ(met.collider, pusher->GetComponent<Collider>());
  EXPECT_EQ(met.rigidbody, pusher->GetComponent<Rigidbody>());
  EXPECT_EQ(met.gameObject(), pusher);
  EXPECT_TRUE(met.CompareTag("Untagged"));
  EXPECT_NEAR(met.relativeVelocity.x, 4, 0.1f);  // the pusher's velocity minus the ball's
  ASSERT_GE(met.contactCount(), 1);
  const ContactPoint& cp = met.GetContact(0);
  EXPECT_GT(cp.normal.x, 0.9f);  // from the pusher towards the ball
  EXPECT_EQ(cp.thisCollider, ball->GetComponent<Collider>());
  EXPECT_EQ(cp.otherCollider, pusher->GetComponent<Collider>());
  EXPECT_NEAR(cp.point.x, -0.25f, 0.1f);
  // And the pusher's view of the same contact points the other way.
  ASSERT_FALSE(pusherLog->collisions.empty());
  EXPECT_LT(pusherLog->collisions.front().GetContact(0).normal.x, -0.9f);
  EXPECT_NEAR(pusherLog->collisions.front().relativeVelocity.x, -4, 0.1f);
  LogCapture log;
  EXPECT_EQ(met.GetContact(99).thisCollider, nullptr);
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(ContactTest, RestingContactsAndWhoHearsThem) {
  Floor();
  // A body whose collider sits on a child: both objects hear about the contact.
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetPosition(Vec3(0, 0.3f, 0));
  body->AddComponent<Rigidbody>();
  auto* bodyLogA = body->AddComponent<ContactLog>();
  auto* bodyLogB = body->AddComponent<ContactLog>();
  GameObject* foot = Box("Foot", Vec3(0, 0.25f, 0), Vec3(0.5f), false, body->transform());
  auto* footLog = foot->AddComponent<ContactLog>();
  auto* floorLog = GameObject::Find("Floor")->AddComponent<ContactLog>();
  Steps(30);
  for (ContactLog* log : {bodyLogA, bodyLogB, footLog}) {
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ(log->events.front(), "Begin:Floor");
  }
  ASSERT_FALSE(floorLog->events.empty());
  EXPECT_EQ(floorLog->events.front(), "Begin:Foot");
  // The floor's view: the other is the foot, its body the Body; its object is the body's.
  const Collision& c = floorLog->collisions.front();
  EXPECT_EQ(c.collider->gameObject(), foot);
  EXPECT_EQ(c.gameObject(), body);
  EXPECT_EQ(c.transform(), body->transform());
  EXPECT_LT(c.GetContact(0).normal.y, -0.9f);
  EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.02f);
  // Resting pieces go quiet once asleep: no endless stays.
  Steps(150);
  ASSERT_TRUE(body->GetComponent<Rigidbody>()->IsSleeping());
  size_t n = footLog->events.size();
  Steps(20);
  EXPECT_EQ(footLog->events.size(), n);
  // Switching the floor's collider off ends the contact, and the body falls.
  GameObject::Find("Floor")->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(footLog->events.back(), "End:Floor");
  EXPECT_EQ(floorLog->events.back(), "End:Foot");
  Steps(10);
  EXPECT_LT(body->transform()->position().y, 0.2f);
}

TEST_F(ContactTest, StaticAndKinematicOnlyPairsRaiseNothing) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* lift = Box("Lift", Vec3(0, 0, 0), Vec3(1), true);  // overlapping the floor
  lift->GetComponent<Rigidbody>()->SetKinematic(true);
  auto* liftLog = lift->AddComponent<ContactLog>();
  GameObject* other = Box("Other", Vec3(0.2f, 0.1f, 0), Vec3(1), true);
  other->GetComponent<Rigidbody>()->SetKinematic(true);
  Steps(10);
  EXPECT_TRUE(floorLog->events.empty());
  EXPECT_TRUE(liftLog->events.empty());
  // The lift going dynamic does touch the floor and the other kinematic body.
  lift->GetComponent<Rigidbody>()->SetKinematic(false);
  Steps(2);
  EXPECT_EQ(liftLog->Count("Begin:Floor"), 1);
  EXPECT_EQ(liftLog->Count("Begin:Other"), 1);
}

// Two bodies held still on every axis only have their touch reported; released, they push again.
TEST_F(ContactTest, FrozenBodiesReportTheirTouchAndCollideOnceReleased) {
  auto held = [](const char* name, float x) {
    GameObject* go = Box(name, Vec3(x, 1, 0), Vec3(1), true);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    return go;
  };
  GameObject* left = held("Left", 0);
  GameObject* right = held("Right", 0.9f);  // overlapping by a tenth
  auto* leftLog = left->AddComponent<ContactLog>();
  auto* rightLog = right->AddComponent<ContactLog>();
  Steps(5);
  EXPECT_EQ(leftLog->Count("Begin:Right"), 1);
  EXPECT_EQ(rightLog->Count("Begin:Left"), 1);
  EXPECT_GT(leftLog->Count("Stay:Right"), 0);
  EXPECT_FLOAT_EQ(right->transform()->position().x, 0.9f);

  // Released, the right one is pushed out of the overlap rather than left in it.
  right->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::None);
  Steps(30);
  EXPECT_GT(right->transform()->position().x, 0.98f);
  EXPECT_FLOAT_EQ(left->transform()->position().x, 0);
  // Held again, it stays where it is, touching or not.
  right->GetComponent<Rigidbody>()->SetVelocity(Vec3(-1, 0, 0));
  right->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
  const float x = right->transform()->position().x;
  Steps(10);
  EXPECT_FLOAT_EQ(right->transform()->position().x, x);
}

TEST_F(ContactTest, TriggersToggledAtRunTime) {
  Floor();
  GameObject::Find("Floor")->transform()->SetPosition(Vec3(0, -3.5f, 0));  // top at -3
  GameObject* shelf = Box("Shelf", Vec3(0, -0.5f, 0), Vec3(2, 1, 2));  // top at 0
  auto* shelfLog = shelf->AddComponent<ContactLog>();
  GameObject* ball = Ball("Ball", Vec3(0, 1, 0), 0.25f, true);
  auto* log = ball->AddComponent<ContactLog>();
  Steps(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.01f);
  ball->GetComponent<Rigidbody>()->WakeUp();

  shelf->GetComponent<BoxCollider>()->SetTrigger(true);
  Steps(60);  // falls through the shelf onto the floor
  EXPECT_NEAR(ball->transform()->position().y, -2.75f, 0.02f);
  shelf->GetComponent<BoxCollider>()->SetTrigger(false);
  Steps(5);

  using V = std::vector<std::string>;
  EXPECT_EQ(log->Phases(), (V{"Begin:Shelf", "Stay:Shelf", "End:Shelf", "TriggerBegin:Shelf", "TriggerEnd:Shelf",
                              "Begin:Floor", "Stay:Floor"}));
  EXPECT_EQ(log->Count("TriggerBegin:Shelf"), 1);
  EXPECT_EQ(shelfLog->Count("TriggerBegin:Ball"), 1);
  EXPECT_EQ(shelfLog->Count("TriggerEnd:Ball"), 1);

  // A trigger on a body never pushes: a falling sensor passes the shelf and still reports it.
  Vec3 below = ball->transform()->position();
  GameObject* sensor = Ball("Sensor", Vec3(below.x, 2, below.z), 0.3f, true);
  sensor->GetComponent<SphereCollider>()->SetTrigger(true);
  auto* sensorLog = sensor->AddComponent<ContactLog>();
  Steps(60);
  EXPECT_LT(sensor->transform()->position().y, -3);  // through everything
  EXPECT_EQ(sensorLog->Count("TriggerBegin:Shelf"), 1);
  EXPECT_EQ(sensorLog->Count("TriggerEnd:Shelf"), 1);
  EXPECT_EQ(sensorLog->Count("TriggerBegin:Floor"), 1);
  EXPECT_EQ(sensorLog->Count("TriggerBegin:Ball"), 1);
}

// Destroys what it touches, as a topping that lands on the ground does to itself.
class DestroyOther : public Component {
 public:
  int calls = 0;
  void OnContactBegin(const Collision& c) override {
    ++calls;
    Destroy(c.gameObject());
  }
};

class DeactivateSelf : public Component {
 public:
  void OnContactBegin(const Collision&) override { gameObject()->SetActive(false); }
};

// Balls made A to E land on the floor in the other order, so the world meets their pairs last
// to first; the floor still hears of them in the order the bodies were made, step after step.
TEST_F(ContactTest, EventsOfOneStepComeInTheOrderTheBodiesWereMade) {
  Floor();
  auto* floorLog = GameObject::Find("Floor")->AddComponent<ContactLog>();
  const char* names[] = {"A", "B", "C", "D", "E"};
  for (int i = 0; i < 5; ++i) Ball(names[i], Vec3(float(i) - 2, 0.2f + 0.25f * float(4 - i), 0), 0.2f, true);
  Steps(60);
  std::vector<std::string> begins;
  for (const std::string& e : floorLog->events)
    if (e.rfind("Begin:", 0) == 0) begins.push_back(e);
  EXPECT_EQ(begins, (std::vector<std::string>{"Begin:E", "Begin:D", "Begin:C", "Begin:B", "Begin:A"}));
  for (int step = 0; step < 3; ++step) {
    floorLog->events.clear();
    Steps(1);
    EXPECT_EQ(floorLog->events, (std::vector<std::string>{"Stay:A", "Stay:B", "Stay:C", "Stay:D", "Stay:E"}));
  }
  // All lifted off at once, they end in that order too.
  for (int i = 0; i < 5; ++i) GameObject::Find(names[i])->transform()->SetPosition(Vec3(float(i) - 2, 3, 0));
  floorLog->events.clear();
  Steps(1);
  EXPECT_EQ(floorLog->events, (std::vector<std::string>{"End:A", "End:B", "End:C", "End:D", "End:E"}));
}

// A body of two boxes passes through a trigger, one box after the other: the trigger hears the
// first box come in and the last one leave, the body the trigger both times.
TEST_F(ContactTest, ATouchHandedFromOneChildToAnotherEndsWithTheLastOne) {
  GameObject* zone = Box("Zone", Vec3(0), Vec3(1));
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* body = GameObject::Create("Body");
  Box("Left", Vec3(-0.6f, 0, 0), Vec3(0.5f), false, body->transform());
  Box("Right", Vec3(0.6f, 0, 0), Vec3(0.5f), false, body->transform());
  body->transform()->SetPosition(Vec3(2, 0, 0));
  body->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* bodyLog = body->AddComponent<ContactLog>();
  const std::pair<float, std::vector<std::string>> path[] = {
      {2, {}}, {1, {"TriggerBegin:Left"}}, {0, {}}, {-1, {}}, {-3, {"TriggerEnd:Right"}}};
  for (const auto& [x, heard] : path) {
    zoneLog->events.clear();
    body->transform()->SetPosition(Vec3(x, 0, 0));
    Steps(1);
    EXPECT_EQ(zoneLog->events, heard) << "at " << x;
  }
  EXPECT_EQ(bodyLog->events, (std::vector<std::string>{"TriggerBegin:Zone", "TriggerEnd:Zone"}));
}

TEST_F(ContactTest, ACallbackMayDestroyTheOtherObject) {
  // The ball is built first, so it hears about the contact before the crate does.
  GameObject* ball = Ball("Ball", Vec3(0, 0.6f, 0), 0.25f, true);
  auto* destroyer = ball->AddComponent<DestroyOther>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  GameObject* crate = Box("Crate", Vec3(0, 0, 0), Vec3(0.6f));
  std::vector<std::string> crateHeard;
  crate->AddComponent<ContactLog>()->mirror = &crateHeard;
  Ref<GameObject> crateRef(crate);
  StepUntil([&] { return destroyer->calls > 0; }, 30);
  ASSERT_EQ(destroyer->calls, 1);
  EXPECT_EQ(ballLog->Count("Begin:Crate"), 1);  // later components still hear it
  EXPECT_TRUE(crateHeard.empty());              // the crate, already on its way out, does not
  EXPECT_FALSE(crateRef);
  Steps(20);
  EXPECT_EQ(destroyer->calls, 1);
  EXPECT_EQ(ballLog->Count("End:Crate"), 0);  // nothing left to end a contact with
  EXPECT_LT(ball->transform()->position().y, 0);  // the crate is gone from the world too
}

TEST_F(ContactTest, ACallbackMayDeactivateItsOwnObject) {
  GameObject* ball = Ball("Ball", Vec3(0, 0.6f, 0), 0.25f, true);
  ball->AddComponent<DeactivateSelf>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  GameObject* crate = Box("Crate", Vec3(0, 0, 0), Vec3(0.6f));
  auto* crateLog = crate->AddComponent<ContactLog>();
  StepUntil([&] { return !ball->activeSelf(); }, 30);
  ASSERT_FALSE(ball->activeSelf());
  EXPECT_TRUE(ballLog->events.empty());
  EXPECT_EQ(crateLog->events, (std::vector<std::string>{"Begin:Ball"}));
  Steps(2);
  // The ball left the world while touching: the crate hears the end of it.
  EXPECT_EQ(crateLog->events.back(), "End:Ball");
  ball->SetActive(true);
  Steps(2);
  EXPECT_EQ(crateLog->Count("Begin:Ball"), 2);
}

}  // namespace
}  // namespace engine
