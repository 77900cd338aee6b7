#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

TEST(Lifecycle, CreatedEnabledThenStartBeforeFirstFrame) {
  Journal j;  // outlives the engine, which still reports destruction
  Engine eng;
  GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
  EXPECT_EQ(j.Of("a"), (Lines{"created", "enabled"}));
  eng.Step();
  EXPECT_EQ(j.Of("a"), (Lines{"created", "enabled", "start", "frame", "late"}));
}

TEST(Lifecycle, InactiveObjectWaitsUntilActivated) {
  Journal j;  // outlives the engine, which still reports destruction
  Engine eng;
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>(&j, "a");
  eng.RunFrames(2);
  EXPECT_TRUE(j.Of("a").empty());
  go->SetActive(true);
  EXPECT_EQ(j.Of("a"), (Lines{"created", "enabled"}));
  eng.Step();
  EXPECT_EQ(j.Of("a"), (Lines{"created", "enabled", "start", "frame", "late"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(j.Of("a").back(), "enabled");
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "a.created"), 1);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "a.start"), 1);
}

TEST(Lifecycle, ChildOfInactiveParentFollowsParent) {
  Journal j;  // outlives the engine, which still reports destruction
  Engine eng;
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>(&j, "c");
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(j.Of("c"), (Lines{"created", "enabled"}));
  parent->SetActive(false);
  EXPECT_EQ(j.Of("c").back(), "disabled");
}

TEST(Lifecycle, BuildScopeDefersCreationSoFieldsAreSet) {
  Engine eng;
  struct Reader : Component {
    int value = 0;
    int seenAtCreation = -1;
    void OnCreated() override { seenAtCreation = value; }
  };
  Reader* r;
  {
    BuildScope scope;
    r = GameObject::Create("r")->AddComponent<Reader>();
    r->value = 7;
    EXPECT_FALSE(r->created());
  }
  EXPECT_EQ(r->seenAtCreation, 7);
}

TEST(Lifecycle, DisabledComponentGetsNoFramesButStartsWhenEnabled) {
  Journal j;  // outlives the engine, which still reports destruction
  Engine eng;
  auto* rec = GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
  rec->SetEnabled(false);
  eng.Step();
  EXPECT_EQ(j.Of("a"), (Lines{"created", "enabled", "disabled"}));
  rec->SetEnabled(true);
  eng.Step();
  EXPECT_EQ(j.Of("a"), (Lines{"created", "enabled", "disabled", "enabled", "start", "frame", "late"}));
}

TEST(Destroy, DeferredToEndOfFrameThenHandlesReadAbsent) {
  Journal j;  // outlives the engine, which still reports destruction
  Engine eng;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>(&j, "c");
  Ref<GameObject> p(parent), c(child);
  eng.Step();
  Destroy(parent);
  EXPECT_TRUE(p);  // still there until the frame ends
  eng.Step();
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  EXPECT_EQ(j.Of("c").back(), "destroyed");
  EXPECT_EQ(j.Of("c")[j.Of("c").size() - 2], "disabled");
  // Nothing destroyed gets callbacks in the frame of its Destroy call.
  size_t frames = std::count(j.lines.begin(), j.lines.end(), "c.frame");
  EXPECT_EQ(frames, 1u);
}

TEST(Destroy, WithDelayUsesScaledTime) {
  Engine eng;
  Ref<GameObject> go(GameObject::Create("a"));
  Destroy(go.get(), 0.5f);
  eng.RunFrames(20);
  EXPECT_TRUE(go);
  Time::SetTimeScale(0);
  eng.RunFrames(60);
  EXPECT_TRUE(go);
  Time::SetTimeScale(1);
  eng.RunFrames(15);
  EXPECT_FALSE(go);
}

TEST(Destroy, ComponentOnlyAndTransformRefused) {
  Journal j;  // outlives the engine, which still reports destruction
  Engine eng;
  GameObject* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>(&j, "a");
  Ref<Recorder> r(rec);
  Destroy(go->transform());
  Destroy(rec);
  eng.Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
}

TEST(Destroy, CallbackDestroyingAnotherObjectIsSafe) {
  Engine eng;
  struct Killer : Component {
    Ref<GameObject> victim;
    void OnDestroyed() override {
      if (victim) Destroy(victim.get());
    }
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Killer>()->victim = b;
  Ref<GameObject> rb(b);
  Destroy(a);
  eng.Step();
  EXPECT_FALSE(rb);
}

TEST(Queries, ComponentsInChildrenInHierarchyOrder) {
  Engine eng;
  struct Tag : Component {
    explicit Tag(int i) : id(i) {}
    int id;
  };
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  root->AddComponent<Tag>(0);
  a->AddComponent<Tag>(1);
  a1->AddComponent<Tag>(2);
  b->AddComponent<Tag>(3);
  a->SetActive(false);
  std::vector<int> all, active;
  for (Tag* t : root->GetComponentsInChildren<Tag>(true)) all.push_back(t->id);
  for (Tag* t : root->GetComponentsInChildren<Tag>()) active.push_back(t->id);
  EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(active, (std::vector<int>{0, 3}));
  EXPECT_EQ(a1->GetComponentInParent<Tag>()->id, 2);
  EXPECT_EQ(GameObject::Find("root/b"), b);
  EXPECT_EQ(GameObject::Find("a1"), nullptr);  // inactive objects are not found
}

// Look-ups by name go through the engine's index: renames, deaths and the order of creation
// must give what a walk over every object would.
TEST(Queries, FindByNameFollowsRenamesDeathsAndCreationOrder) {
  Engine eng;
  GameObject* first = GameObject::Create("first");
  GameObject* twin1 = GameObject::Create("twin");
  GameObject* twin2 = GameObject::Create("twin");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto names = [](std::string_view n) { return GameObject::FindGameObjectsWithName(n); };
  EXPECT_EQ(GameObject::Find("twin"), twin1);
  twin1->SetActive(false);
  EXPECT_EQ(GameObject::Find("twin"), twin2);
  twin1->SetActive(true);

  // Renamed into a name held by later objects: it comes first, as the oldest.
  first->name = "twin";
  EXPECT_EQ(GameObject::Find("twin"), first);
  EXPECT_EQ(GameObject::Find("first"), nullptr);
  EXPECT_EQ(names("twin"), (std::vector<GameObject*>{first, twin1, twin2}));
  first->name += "s";
  EXPECT_EQ(GameObject::Find("twins"), first);
  EXPECT_EQ(names("twin"), (std::vector<GameObject*>{twin1, twin2}));

  // A path finds a renamed root and a renamed child.
  child->name = "kid";
  EXPECT_EQ(GameObject::Find("root/kid"), child);
  EXPECT_EQ(GameObject::Find("root/child"), nullptr);
  root->name = "base";
  EXPECT_EQ(GameObject::Find("base/kid"), child);
  EXPECT_EQ(GameObject::Find("root/kid"), nullptr);

  // The dead are gone; the order of the rest holds once the list is closed up.
  Destroy(twin1);
  eng.Step();
  EXPECT_EQ(GameObject::Find("twin"), twin2);
  GameObject* late = GameObject::Create("late");
  twin2->name = "late";
  EXPECT_EQ(names("late"), (std::vector<GameObject*>{twin2, late}));
  Destroy(root);
  eng.Step();
  EXPECT_EQ(GameObject::Find("kid"), nullptr);
  EXPECT_EQ(GameObject::Find("base/kid"), nullptr);

  // Many of one name dying a few at a time, with renames in and out between.
  std::vector<GameObject*> many;
  for (int i = 0; i < 6; ++i) many.push_back(GameObject::Create("many"));
  for (int i : {0, 1, 3}) Destroy(many[static_cast<size_t>(i)]);
  eng.Step();
  EXPECT_EQ(GameObject::Find("many"), many[2]);
  EXPECT_EQ(names("many"), (std::vector<GameObject*>{many[2], many[4], many[5]}));
  late->name = "many";  // older than every one left
  many[4]->name = "few";
  Destroy(many[2]);
  eng.Step();
  EXPECT_EQ(names("many"), (std::vector<GameObject*>{late, many[5]}));
  for (GameObject* go : {late, many[5]}) Destroy(go);
  eng.Step();
  EXPECT_EQ(GameObject::Find("many"), nullptr);
  GameObject* again = GameObject::Create("many");
  EXPECT_EQ(names("many"), (std::vector<GameObject*>{again}));
  EXPECT_EQ(GameObject::Find("few"), many[4]);
}

// A click handler run by one system may fetch another system for the first time (the first
// tween of the game), which grows the engine's system list in the middle of the stage.
namespace {
template <int N>
struct LateSystem : System {
  int frames = 0;
  void AfterFrame() override { ++frames; }
};
struct SpawningSystem : System {
  void BeginFrame() override { Spawn<0, 1, 2, 3, 4, 5>(); }
  template <int... N>
  static void Spawn() {
    (Engine::Get().GetSystem<LateSystem<N>>(), ...);
  }
};
}  // namespace

TEST(Systems, CreatedDuringAStageJoinTheSameFrame) {
  Engine eng;
  eng.GetSystem<SpawningSystem>();
  auto& bystander = eng.GetSystem<LateSystem<9>>();  // after the spawner, so the walk goes on
  eng.Step();
  EXPECT_EQ(bystander.frames, 1);
  EXPECT_EQ(eng.TryGetSystem<LateSystem<5>>()->frames, 1);
  eng.Step();
  EXPECT_EQ(eng.TryGetSystem<LateSystem<0>>()->frames, 2);
}

namespace {
// Counts the per-frame callbacks it gets; the kinds below override different sets of them.
struct Counts {
  int frame = 0, late = 0, physics = 0;
};
struct Counted : Component {
  Counts* counts = nullptr;
};
struct FrameOnly : Counted {
  void OnFrame() override { ++counts->frame; }
};
struct FromItsBase : FrameOnly {};  // inherits an override
struct LateAndPhysics : Counted {
  void OnLateFrame() override { ++counts->late; }
  void OnPhysicsStep() override { ++counts->physics; }
};
class Hidden : public Counted {  // an override the engine cannot see
  void OnFrame() override { ++counts->frame; }
};
}  // namespace

TEST(Lifecycle, EachPerFrameCallbackReachesTheComponentsThatOverrideIt) {
  Engine eng;
  Counts frame, inherited, hidden, latePhysics;
  auto add = [](auto* c, Counts* counts) { c->counts = counts; };
  GameObject* go = GameObject::Create("a");
  add(go->AddComponent<FrameOnly>(), &frame);
  add(go->AddComponent<FromItsBase>(), &inherited);
  add(go->AddComponent<Hidden>(), &hidden);
  add(go->AddComponent<LateAndPhysics>(), &latePhysics);
  for (int i = 0; i < 3; ++i) eng.Step(0.02f);  // one physics step a frame
  EXPECT_EQ(frame.frame, 3);
  EXPECT_EQ(inherited.frame, 3);
  EXPECT_EQ(hidden.frame, 3);
  EXPECT_EQ(latePhysics.late, 3);
  EXPECT_EQ(latePhysics.physics, 3);
}

TEST(Lifecycle, NewcomersStartInCreationOrderAndTheirOwnNewcomersInTheSamePass) {
  Journal j;
  Engine eng;
  struct Spawner : Recorder {
    using Recorder::Recorder;
    void OnStart() override {
      Recorder::OnStart();
      GameObject::Create("late")->AddComponent<Recorder>(journal, "spawned");
    }
  };
  auto* older = GameObject::Create("older")->AddComponent<Recorder>(&j, "older");
  older->SetEnabled(false);
  GameObject::Create("younger")->AddComponent<Spawner>(&j, "younger");
  older->SetEnabled(true);  // enabled after the younger one, still older
  j.lines.clear();
  eng.Step();
  Lines starts;
  for (auto& l : j.lines)
    if (l.ends_with(".start")) starts.push_back(l);
  EXPECT_EQ(starts, (Lines{"older.start", "younger.start", "spawned.start"}));
  EXPECT_EQ(j.Of("spawned"), (Lines{"created", "enabled", "start", "frame", "late"}));
}
