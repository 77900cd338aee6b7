/*
 * Exercises the object pool through PoolManager: spawning, putting away, reuse, delayed despawn,
 * and what becomes of kept copies when they are destroyed, a scene is loaded or unused assets are
 * unloaded. The fixture registers two prefabs whose Piece components write their callbacks into a
 * shared Journal, and the tests compare those lines with the expected order. Time and deferred
 * destruction move on only when a test steps the engine, so many checks come in pairs, one before
 * and one after a step. Raw pointers serve to compare identity, while Ref handles show that an
 * object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Shared log of "who.what" lines in the order they happened, across the pieces of one test.
struct Journal {
  std::vector<std::string> lines;
  // Picks the lines of one writer and strips its name: for "drop", the line "drop.created" gives
  // "created". The dot is part of the match, so a writer whose name merely begins with "drop" is
  // not mixed in.
  Lines Of(const std::string& who) const {
    Lines out;
    for (auto& l : lines)
      if (l.rfind(who + ".", 0) == 0) out.push_back(l.substr(who.size() + 1));
    return out;
  }
  // Matches whole lines, so the writer has to be given too, as in "drop.created".
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

// Writes its lifecycle and pool calls to the journal; `ticks` counts routine resumptions.
class Piece : public Component, public IPoolable {
 public:
  // The journal is borrowed, not owned, and is written to as late as OnDestroyed, so it has to
  // outlive the piece.
  Piece(Journal* j, std::string id) : journal(j), who(std::move(id)) {}
  Journal* journal;
  std::string who;
  int ticks = 0;
  void OnCreated() override { Add("created"); }
  void OnEnabled() override { Add("enabled"); }
  void OnStart() override { Add("start"); }
  void OnDisabled() override { Add("disabled"); }
  void OnDestroyed() override { Add("destroyed"); }
  void OnSpawned() override { Add("spawned"); }
  void OnDespawned() override { Add("despawned"); }
  // Never finishes by itself, so ticks stops growing only if something else stops the routine. The
  // count follows the wait, so starting the routine does not add to it.
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }

 private:
  void Add(const std::string& what) { journal->lines.push_back(who + "." + what); }
};

// Builds the engine and both prefabs anew for each test. The prefab builders capture the fixture
// to reach its journal, so they must not run after it is gone.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    // A drop with its own pose and an inactive child, as content builds them.
    drop = Prefabs::Register("Test/Drop", [this] {
      GameObject* go = GameObject::Create("Drop");
      go->transform()->SetLocalPosition(Vec3(1, 2, 3));
      go->transform()->SetLocalRotation(Euler(0, 90, 0));
      go->transform()->SetLocalScale(Vec3(2));
      go->AddComponent<Piece>(&journal, "drop");
      GameObject* child = GameObject::Create("Glint", go->transform());
      // Switched off before its Piece is added, so that Piece gets no created or enabled call.
      child->SetActive(false);
      child->AddComponent<Piece>(&journal, "glint");
      return go;
    });
    cutter = Prefabs::Register("Test/Cutter", [this] {
      GameObject* go = GameObject::Create("Cutter");
      go->AddComponent<Piece>(&journal, "cutter");
      return go;
    });
    PoolManager::SetFreshEachSpawn(cutter);
  }
  // A destructor body runs before the members are destroyed, so the mark is taken back while the
  // engine still exists.
  ~PoolTest() override { PoolManager::SetFreshEachSpawn(cutter, false); }

  Journal journal;  // outlives the engine, which still reports destruction
  // Members are destroyed in reverse order, so this has to stay below journal; swapped, the last
  // pieces would write into a dead vector.
  Engine eng;
  const Prefab* drop;
  const Prefab* cutter;
};

}  // namespace

TEST_F(PoolTest, DespawnedCopyIsKeptHiddenAndReusedWithoutBeingCreatedAgain) {
  GameObject* first = PoolManager::Spawn(drop, Vec3(5, 0, 0), QuatIdentity);
  eng.Step();
  EXPECT_TRUE(PoolManager::IsSpawned(first));
  PoolManager::Despawn(first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(PoolManager::IsSpawned(first));
  // A kept copy still exists but must not turn up in searches, or game code would find pieces that
  // are not in play.
  EXPECT_EQ(GameObject::Find("Drop"), nullptr);
  EXPECT_EQ(FindObjectOfType<Piece>(), nullptr);
  EXPECT_EQ(PoolManager::Current().KeptCount(drop), 1);
  eng.Step();

  GameObject* again = PoolManager::Spawn(drop, Vec3(0, 7, 0), QuatIdentity);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(PoolManager::Current().KeptCount(drop), 0);
  eng.Step();
  // The despawn callback comes before the disabling, so a piece is still enabled when it hears of
  // it. Reuse adds only enabled and spawned: created and start happen once per object, even though
  // a step follows the second spawn.
  EXPECT_EQ(journal.Of("drop"),
            (Lines{"created", "enabled", "spawned", "start", "despawned", "disabled", "enabled", "spawned"}));
  // The inactive child hears about the pool too, though it was never created.
  EXPECT_EQ(journal.Of("glint"), (Lines{"spawned", "despawned", "spawned"}));
}

TEST_F(PoolTest, ReusedCopyIsPosedLikeANewOne) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition(Vec3(10, 0, 0));
  GameObject* a = PoolManager::Spawn(drop, holder->transform());
  EXPECT_EQ(a->transform()->parent(), holder->transform());
  EXPECT_EQ(a->transform()->localPosition(), Vec3(1, 2, 3));
  // The prefab's own position is taken as local to the parent: 10 + 1 = 11 along x.
  EXPECT_EQ(a->transform()->position(), Vec3(11, 2, 3));

  // Moved, turned and scaled while out; back at the prefab's pose when spawned again.
  a->transform()->SetLocalPosition(Vec3(-4));
  a->transform()->SetLocalEulerAngles(Vec3(30, 0, 0));
  a->transform()->SetLocalScale(Vec3(0.1f));
  PoolManager::Despawn(a);
  GameObject* b = PoolManager::Spawn(drop, holder->transform());
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->transform()->localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(Angle(b->transform()->localRotation(), Euler(0, 90, 0)), 0, 0.01f);
  EXPECT_EQ(b->transform()->localScale(), Vec3(2));

  // At a world pose with no parent: at the root of the active scene, the prefab's scale kept.
  PoolManager::Despawn(b);
  // The copy last sat under holder, so this spawn must also detach it; only position and rotation
  // come from the call.
  GameObject* c = PoolManager::Spawn(drop, Vec3(0, 5, 0), Euler(0, 270, 0));
  ASSERT_EQ(c, a);
  EXPECT_EQ(c->transform()->parent(), nullptr);
  EXPECT_EQ(c->scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(c->transform()->position(), Vec3(0, 5, 0));
  EXPECT_NEAR(Angle(c->transform()->rotation(), Euler(0, 270, 0)), 0, 0.01f);
  EXPECT_EQ(c->transform()->localScale(), Vec3(2));
}

TEST_F(PoolTest, CallbacksAlreadySeeTheFinalPlacement) {
  struct Probe : Component, IPoolable {
    // Starts at -1, which no spawn here uses, so a callback that never ran cannot pass for one
    // that saw the right place.
    Vec3 atCreation{-1}, atSpawn{-1};
    Transform* parentAtSpawn = nullptr;
    bool activeAtSpawn = false;
    void OnCreated() override { atCreation = transform()->position(); }
    void OnSpawned() override {
      atSpawn = transform()->position();
      parentAtSpawn = transform()->parent();
      activeAtSpawn = gameObject()->activeInHierarchy();
    }
  };
  const Prefab* probe = Prefabs::Register("Test/Probe", [] {
    GameObject* go = GameObject::Create("Probe");
    go->AddComponent<Probe>();
    return go;
  });
  GameObject* holder = GameObject::Create("Holder");
  GameObject* go = PoolManager::Spawn(probe, Vec3(4, 0, 0), QuatIdentity, holder->transform());
  Probe* p = go->GetComponent<Probe>();
  // The builder adds the component without knowing the pose, so OnCreated has to wait until Spawn
  // has placed the copy.
  EXPECT_EQ(p->atCreation, Vec3(4, 0, 0));
  EXPECT_EQ(p->atSpawn, Vec3(4, 0, 0));
  PoolManager::Despawn(go);
  PoolManager::Spawn(probe, Vec3(0, 6, 0), QuatIdentity, holder->transform());
  // p belongs to the first copy, so the new position can show up here only if that copy was
  // reused.
  EXPECT_EQ(p->atSpawn, Vec3(0, 6, 0));
  EXPECT_EQ(p->parentAtSpawn, holder->transform());
  EXPECT_TRUE(p->activeAtSpawn);
}

TEST_F(PoolTest, DelayedDespawnWaitsForScaledTime) {
  GameObject* go = PoolManager::Spawn(drop);
  PoolManager::Despawn(go, 0.5f);
  // 20 frames fall short of the 0.5 s. The 60 at time scale 0 must add nothing, and 11 more bring
  // the running frames to 31, just enough.
  eng.RunFrames(20);
  EXPECT_TRUE(go->activeSelf());
  Time::SetTimeScale(0);
  eng.RunFrames(60);
  EXPECT_TRUE(go->activeSelf());
  Time::SetTimeScale(1);
  eng.RunFrames(11);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(PoolManager::Current().KeptCount(drop), 1);
}

TEST_F(PoolTest, EarlierDelayedDespawnDoesNotPutAwayTheNextSpawn) {
  GameObject* go = PoolManager::Spawn(drop);
  PoolManager::Despawn(go, 0.5f);
  // Put away at once while the delayed call is still pending. That call was meant for the earlier
  // use and must lapse, although the next spawn returns the same object.
  PoolManager::Despawn(go);
  GameObject* again = PoolManager::Spawn(drop);
  ASSERT_EQ(again, go);
  eng.RunFrames(60);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_TRUE(PoolManager::IsSpawned(again));
}

TEST_F(PoolTest, ForeignObjectsAreDestroyedWithOneWarning) {
  LogCapture logs;
  Ref<GameObject> a = GameObject::Create("Stray");
  Ref<GameObject> b = GameObject::Create("Stray");
  Ref<GameObject> later = GameObject::Create("Late");
  PoolManager::Despawn(a.get());
  PoolManager::Despawn(b.get());
  // The delay holds for objects no pool knows as well: still there after the first step, gone
  // after 30 more frames.
  PoolManager::Despawn(later.get(), 0.5f);
  eng.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(later);
  eng.RunFrames(30);
  EXPECT_FALSE(later);
  // Two objects named Stray share a single warning.
  EXPECT_EQ(logs.Count("Stray"), 1);
  EXPECT_EQ(logs.Count("Late"), 1);
  EXPECT_EQ(logs.Errors(), 0);
}

TEST_F(PoolTest, SecondDespawnIsIgnoredEvenFromTheDespawnCallback) {
  struct Echo : Component, IPoolable {
    // Calls back into the pool in the middle of a despawn. The copy must already count as put away
    // by then, or this would start another despawn, and so on without end.
    void OnDespawned() override { PoolManager::Despawn(gameObject()); }
  };
  GameObject* go = PoolManager::Spawn(drop);
  // Added to the spawned copy, not the prefab, so the despawn must also reach components that
  // joined later.
  go->AddComponent<Echo>();
  PoolManager::Despawn(go);
  PoolManager::Despawn(go);
  PoolManager::Despawn(go, 0.1f);
  eng.RunFrames(10);
  EXPECT_EQ(journal.Count("drop.despawned"), 1);
  EXPECT_EQ(PoolManager::Current().KeptCount(drop), 1);
  // Kept once, so two spawns give two objects.
  GameObject* x = PoolManager::Spawn(drop);
  GameObject* y = PoolManager::Spawn(drop);
  // Had the copy been kept twice, both spawns would have returned the same object.
  EXPECT_NE(x, y);
}

TEST_F(PoolTest, MembersDestroyedDirectlyOrWithTheirParentAreNeverReused) {
  GameObject* parent = GameObject::Create("Level");
  Ref<GameObject> underLevel = PoolManager::Spawn(drop, parent->transform());
  Ref<GameObject> loose = PoolManager::Spawn(drop);
  Ref<GameObject> keptThenDestroyed = PoolManager::Spawn(drop);
  PoolManager::Despawn(keptThenDestroyed.get());
  eng.Step();

  Destroy(parent);
  // Destruction waits for the next step, so the object can still be reached here, but keeping it
  // would leave the pool with a copy about to vanish.
  PoolManager::Despawn(underLevel.get());  // too late: it goes with its parent
  Destroy(loose.get());
  Destroy(keptThenDestroyed.get());  // someone kept a pointer to a put-away copy
  // Checked before the step: a kept copy marked for destruction stops counting at once, not only
  // when it is really gone.
  EXPECT_EQ(PoolManager::Current().KeptCount(drop), 0);
  eng.Step();
  EXPECT_FALSE(underLevel);
  EXPECT_FALSE(loose);
  EXPECT_FALSE(keptThenDestroyed);

  int createdBefore = journal.Count("drop.created");
  GameObject* next = PoolManager::Spawn(drop);
  // With nothing fit for reuse, the spawn has to build a new object.
  EXPECT_EQ(journal.Count("drop.created"), createdBefore + 1);
  PoolManager::Despawn(loose.get());  // a stale handle reads as null: nothing happens
  EXPECT_TRUE(PoolManager::IsSpawned(next));
}

TEST_F(PoolTest, FreshEachSpawnPrefabStartsOverEveryTime) {
  Ref<GameObject> first = PoolManager::Spawn(cutter);
  eng.Step();
  PoolManager::Despawn(first.get());
  // Still safe to dereference, because the object is only destroyed in the following step.
  EXPECT_FALSE(first->activeSelf());
  eng.Step();
  EXPECT_FALSE(first);  // destroyed rather than kept
  GameObject* second = PoolManager::Spawn(cutter);
  eng.Step();
  EXPECT_NE(second, nullptr);
  // Unlike a reused copy, the second one goes through created and start again.
  EXPECT_EQ(journal.Of("cutter"), (Lines{"created", "enabled", "spawned", "start", "despawned", "disabled", "destroyed",
                                         "created", "enabled", "spawned", "start"}));
}

TEST_F(PoolTest, PutAwayObjectIsNoLongerAnimatedNorRunsRoutines) {
  GameObject* go = PoolManager::Spawn(drop, Vec3(0), QuatIdentity);
  Piece* piece = go->GetComponent<Piece>();
  piece->StartRoutine(piece->Tick());
  int completes = 0;
  DOMoveX(go->transform(), 10, 1.0f).OnComplete([&] { ++completes; });
  // Moves nothing itself; it is tied to the piece rather than the transform, so tweens aimed at a
  // component are covered too.
  Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(piece).OnComplete([&] { ++completes; });
  eng.RunFrames(5);
  int ticks = piece->ticks;
  PoolManager::Despawn(go);
  GameObject* again = PoolManager::Spawn(drop, Vec3(0, 1, 0), QuatIdentity);
  ASSERT_EQ(again, go);
  // Long enough for both one-second tweens to have finished had they lived on. They must be
  // dropped without completing, and the routine must not resume when the copy is reused.
  eng.RunFrames(90);
  EXPECT_EQ(again->transform()->position(), Vec3(0, 1, 0));
  EXPECT_EQ(piece->ticks, ticks);
  EXPECT_EQ(completes, 0);
}

TEST_F(PoolTest, KeptObjectsLiveAsLongAsThePool) {
  SceneManager::Register("PoolTest/A", [](Scene&) {});
  SceneManager::Register("PoolTest/B", [](Scene&) {});
  SceneManager::LoadScene("PoolTest/A");
  Ref<GameObject> scenePooled = PoolManager::Spawn(drop);
  PoolManager::Despawn(scenePooled.get());
  Ref<Pool> scenePool = &PoolManager::Current();
  SceneManager::LoadScene("PoolTest/B");
  // The pool belonged to the scene that was replaced, so it goes with it and takes its kept copy
  // along.
  EXPECT_FALSE(scenePool);
  EXPECT_FALSE(scenePooled);

  // A pool that survives loads keeps its copies; a reused one still belongs to the scene.
  Pool& lasting = PoolManager::Current();
  DontDestroyOnLoad(lasting.gameObject());
  Ref<GameObject> kept = PoolManager::Spawn(drop);
  PoolManager::Despawn(kept.get());
  SceneManager::LoadScene("PoolTest/A");
  ASSERT_TRUE(kept);
  EXPECT_EQ(&PoolManager::Current(), &lasting);
  EXPECT_EQ(PoolManager::Spawn(drop), kept.get());
  // Reuse moves the copy out of the lasting pool into the active scene, which is why the next load
  // destroys it although its pool survives.
  EXPECT_EQ(kept->scene(), SceneManager::GetActiveScene());
  eng.Step();
  SceneManager::LoadScene("PoolTest/B");
  EXPECT_FALSE(kept);
}

TEST_F(PoolTest, PrefabRootBuiltInactiveComesBackInactive) {
  const Prefab* hidden = Prefabs::Register("Test/Hidden", [] {
    GameObject* go = GameObject::Create("Hidden");
    go->SetActive(false);
    return go;
  });
  GameObject* a = PoolManager::Spawn(hidden);
  EXPECT_FALSE(a->activeSelf());
  // Changed while out, so the spawn below has to restore the prefab's inactive state rather than
  // keep the last one.
  a->SetActive(true);
  PoolManager::Despawn(a);
  GameObject* b = PoolManager::Spawn(hidden);
  ASSERT_EQ(b, a);
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(PoolTest, SpawnsACopyOfAnObjectThatCameFromAPrefabAndRefusesOthers) {
  LogCapture logs;
  GameObject* original = Instantiate(drop);
  // Given an object instead of a prefab, the pool spawns from the prefab it was made of; the
  // original itself does not become a pool member.
  GameObject* copy = PoolManager::Spawn(original, Vec3(0, 3, 0), QuatIdentity);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sourcePrefab(), drop);
  EXPECT_TRUE(PoolManager::IsSpawned(copy));
  EXPECT_FALSE(PoolManager::IsSpawned(original));
  EXPECT_EQ(PoolManager::Spawn(GameObject::Create("Plain")), nullptr);
  // The cast chooses the prefab overload, since a bare nullptr would also fit the one taking an
  // object. Both refusals return null and log one error each.
  EXPECT_EQ(PoolManager::Spawn(static_cast<const Prefab*>(nullptr)), nullptr);
  EXPECT_EQ(logs.Errors(), 2);
}

// A pool that lives through many levels must not keep copies of every piece it ever spawned:
// unloading unused assets destroys the kept copies of prefabs no spawn asked for since the last
// unload, and keeps those still in use.
TEST_F(PoolTest, UnloadingUnusedAssetsDropsCopiesOfPrefabsNotSpawnedSinceTheLastUnload) {
  // Asserting inside the lambda needs its void return, and a failure leaves only the lambda, not
  // the test.
  auto unload = [this] {
    auto op = SceneManager::UnloadUnusedAssetsAsync();
    eng.RunFrames(2);
    ASSERT_TRUE(op->isDone());
  };
  std::vector<GameObject*> drops;
  // All three are out together before any is put away; one at a time, the same copy would be
  // reused and only one kept.
  for (int i = 0; i < 3; ++i) drops.push_back(PoolManager::Spawn(drop));
  for (GameObject* go : drops) PoolManager::Despawn(go);
  Pool& pool = PoolManager::Current();
  ASSERT_EQ(pool.KeptCount(drop), 3);

  unload();
  EXPECT_EQ(pool.KeptCount(drop), 3) << "spawned since the last unload: kept for the next level";
  // A single spawn keeps all three copies, since use is tracked by prefab and not by copy.
  PoolManager::Despawn(PoolManager::Spawn(drop));
  unload();
  EXPECT_EQ(pool.KeptCount(drop), 3) << "spawned again: still kept";
  EXPECT_EQ(journal.Count("drop.destroyed"), 0);

  unload();
  // The count drops at once, while the destroyed callbacks are checked only after a step.
  EXPECT_EQ(pool.KeptCount(drop), 0) << "no spawn since the last unload";
  eng.Step();
  EXPECT_EQ(journal.Count("drop.destroyed"), 3);
  const int created = journal.Count("drop.created");
  GameObject* fresh = PoolManager::Spawn(drop);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(PoolManager::IsSpawned(fresh));
  EXPECT_EQ(journal.Count("drop.created"), created + 1) << "the next spawn builds a new copy";
}
