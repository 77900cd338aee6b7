/*
 * Checks how scenes are loaded, replaced and torn down, what happens to objects and assets across
 * a load, and how prefabs are instantiated. The tests register builder functions under scene
 * names, ask for a load, then look objects up by name or through a Ref to see which ones lived. A
 * load asked outside a frame has taken effect when LoadScene returns; one asked inside a frame or
 * a builder waits for the end of a frame, so those tests step the engine first. Where a test
 * registers scenes, it constructs its Engine before that.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {
struct Marker : Component {
  // Static, so the count runs on across engines and tests; a test that reads it has to zero it
  // first.
  static inline int created = 0;
  void OnCreated() override { ++created; }
};
void RegisterScenes() {
  SceneManager::Register("A", [](Scene&) { GameObject::Create("inA")->AddComponent<Marker>(); });
  SceneManager::Register("B", [](Scene&) { GameObject::Create("inB"); });
}
}  // namespace

TEST(Scenes, AsyncLoadHoldsAtNineTenthsUntilActivationAllowed) {
  Engine eng;
  RegisterScenes();
  auto op = SceneManager::LoadSceneAsync("A");
  op->allowSceneActivation = false;
  // Ten frames give the load ample time, so a progress stuck at 0.9 comes from the flag and not
  // from unfinished work.
  eng.RunFrames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  op->allowSceneActivation = true;
  eng.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  EXPECT_NE(GameObject::Find("inA"), nullptr);
}

TEST(Scenes, LoadReplacesSceneButSurvivorsStay) {
  Engine eng;
  RegisterScenes();
  SceneManager::LoadScene("A");
  GameObject* keeper = GameObject::Create("keeper");
  GameObject* child = GameObject::Create("child", keeper->transform());
  DontDestroyOnLoad(child);  // applies to the root
  // A Ref turns false once its object is destroyed, so it can still be asked after the load; a raw
  // pointer to inA could not.
  Ref<GameObject> k(keeper), inA(GameObject::Find("inA"));
  SceneManager::LoadScene("B");
  EXPECT_TRUE(k);
  EXPECT_FALSE(inA);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_TRUE(k->scene()->persistent());
}

TEST(Scenes, ReloadOfTheSameSceneBuildsItAgain) {
  Engine eng;
  RegisterScenes();
  Marker::created = 0;
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("A");
  // Two builds show that loading the active scene is not skipped; the single live Marker below
  // shows that the first build's object went away.
  EXPECT_EQ(Marker::created, 2);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
}

TEST(Scenes, UnknownSceneIsLoggedAndCurrentStays) {
  Engine eng;
  LogCapture log;
  RegisterScenes();
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("Nope");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  // The capture spans both loads, so the good load of A must log no error either.
  EXPECT_EQ(log.Errors(), 1);
}

TEST(Scenes, AssetReleaseCompletesAfterAFrameOrTwo) {
  Engine eng;
  auto op = SceneManager::UnloadUnusedAssetsAsync();
  EXPECT_FALSE(op->isDone());
  eng.RunFrames(2);
  EXPECT_TRUE(op->isDone());
}

// A scene played again and again holds one copy of what it uses: the release lets go of the
// copy the gone scene used, and keeps the one the loaded scene holds.
TEST(Scenes, AssetReleaseLetsGoOfWhatOnlyAGoneSceneUsed) {
  struct Picture {};
  struct Holder : Component {
    // Loaded as the component is constructed and held for its whole life, so the picture has an
    // owner exactly as long as a holder exists.
    std::shared_ptr<Picture> picture = Assets<Picture>::Load("Scenes/Picture");
  };
  Engine eng;
  static int made = 0;
  Assets<Picture>::Register("Scenes/Picture", [] {
    ++made;
    return std::make_shared<Picture>();
  });
  SceneManager::Register("Holding", [](Scene&) { GameObject::Create("holder")->AddComponent<Holder>(); });
  SceneManager::Register("Empty", [](Scene&) {});
  // Weak, because a shared_ptr here would itself keep the picture alive and it could never expire.
  std::weak_ptr<Picture> first;
  for (int round = 0; round < 3; ++round) {
    SceneManager::LoadScene("Holding");
    // Taken in the first round only: the later rounds then check that this very copy outlives the
    // reloads, not a fresh one.
    if (round == 0) first = GameObject::Find("holder")->GetComponent<Holder>()->picture;
    auto op = SceneManager::UnloadUnusedAssetsAsync();
    eng.RunFrames(2);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(first.expired()) << "kept while its scene holds it";
    EXPECT_EQ(made, 1);
  }
  SceneManager::LoadScene("Empty");
  auto op = SceneManager::UnloadUnusedAssetsAsync();
  // With no holder left, the release drops the last copy. The next load of Holding must run the
  // factory again, which takes made from 1 to 2.
  eng.RunFrames(2);
  EXPECT_TRUE(first.expired()) << "let go once no scene holds it";
  SceneManager::LoadScene("Holding");
  EXPECT_EQ(made, 2) << "made again when a scene asks for it";
}

TEST(Prefabs, InstantiateRunsBuilderWithPoseAndCopiesSceneObjects) {
  Engine eng;
  struct Piece : Component {
    // Starts at a value the pose does not use, so an OnCreated that never ran cannot pass for a
    // correct one.
    Vec3 seenAt{-1};
    void OnCreated() override { seenAt = transform()->position(); }
  };
  const Prefab* p = Prefabs::Register("Test/Piece", [] {
    GameObject* go = GameObject::Create("Piece");
    go->AddComponent<Piece>();
    return go;
  });
  GameObject* a = Instantiate(p, Vec3(1, 2, 3), QuatIdentity);
  EXPECT_EQ(a->GetComponent<Piece>()->seenAt, Vec3(1, 2, 3));  // posed before creation
  // Given a live object instead of a prefab, Instantiate copies it along with its components.
  GameObject* b = Instantiate(a);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->GetComponent<Piece>(), nullptr);
  LogCapture log;
  EXPECT_EQ(Prefabs::Load("Missing/Thing"), nullptr);
  EXPECT_EQ(log.Errors(), 1);
}

TEST(Scenes, ObjectsCreatedWhileASceneIsTornDownGoWithIt) {
  Engine eng;
  struct Spawner : Component {
    // Runs while S is being torn down for B, so the new object appears after the teardown has
    // begun.
    void OnDestroyed() override { GameObject::Create("orphan"); }
  };
  SceneManager::Register("S", [](Scene&) { GameObject::Create("s")->AddComponent<Spawner>(); });
  RegisterScenes();
  SceneManager::LoadScene("S");
  SceneManager::LoadScene("B");
  for (GameObject* go : eng.objects()) EXPECT_EQ(go->scene(), SceneManager::GetActiveScene()) << go->name;
}

namespace {
// Asks for a scene load from inside the frame and goes on using itself afterwards, as a menu
// button's handler does.
struct Loader : Component {
  enum class From { Frame, Routine, EndOfFrame, Destroyed };
  From from = From::Frame;
  int* lateFrames = nullptr;
  std::vector<int> used = std::vector<int>(16);  // heap the sanitizer watches
  void Ask() {
    SceneManager::LoadScene("B");
    // Touches the component's heap right after the request. Were the scene replaced inside
    // LoadScene, this would write to freed memory.
    ++used[0];
  }
  void OnStart() override {
    if (from == From::Routine) StartRoutine(AskLater(false));
    if (from == From::EndOfFrame) StartRoutine(AskLater(true));
    if (from == From::Destroyed) Destroy(gameObject());
  }
  void OnFrame() override {
    if (from == From::Frame) Ask();
  }
  void OnLateFrame() override { ++*lateFrames; }
  void OnDestroyed() override {
    if (from == From::Destroyed) Ask();
  }
  Routine AskLater(bool atEnd) {
    if (atEnd)
      co_await WaitEndOfFrame{};
    else
      co_await NextFrame{};
    Ask();
    // The same check for the routine: its frame and its component must both outlive the request.
    ++used[1];
  }
};
}  // namespace

TEST(Scenes, ALoadAskedDuringAFrameHappensAtItsEnd) {
  struct Case {
    const char* what;
    Loader::From from;
    int lateFrames;  // the rest of the asking frame runs on the old scene
  };
  // OnFrame comes before OnLateFrame, so one late frame still follows. The plain routine resumes
  // in the second frame, giving two. The end-of-frame routine resumes after the first OnLateFrame,
  // giving one. The last case asks for its own destruction in OnStart and gets no OnLateFrame at
  // all.
  const Case cases[] = {
      {"from OnFrame", Loader::From::Frame, 1},
      {"from a routine", Loader::From::Routine, 2},
      {"from an end-of-frame routine", Loader::From::EndOfFrame, 1},
      {"from OnDestroyed", Loader::From::Destroyed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine eng;
    RegisterScenes();
    int lateFrames = 0;
    SceneManager::Register("Asking", [](Scene&) { GameObject::Create("loader")->AddComponent<Loader>(); });
    SceneManager::LoadScene("Asking");
    Ref<GameObject> loader(GameObject::Find("loader"));
    // OnStart runs in the first Step, not during the load, so the choice made here arrives in
    // time. OnLateFrame uses lateFrames without a null check, so that too must be set before
    // stepping.
    loader->GetComponent<Loader>()->from = c.from;
    loader->GetComponent<Loader>()->lateFrames = &lateFrames;
    // The limit of five frames makes a load that never happens fail the test instead of hanging
    // it.
    for (int i = 0; i < 5 && SceneManager::GetActiveScene()->name() == "Asking"; ++i) eng.Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_FALSE(loader);
    EXPECT_EQ(lateFrames, c.lateFrames);
  }
}

TEST(Scenes, ALoadAskedByABuilderFollowsAtTheEndOfTheNextFrame) {
  Engine eng;
  RegisterScenes();
  SceneManager::Register("Redirect", [](Scene&) {
    GameObject::Create("inRedirect");
    // Asked while Redirect is still being built; acting on it at once would tear the scene down
    // under its own builder.
    SceneManager::LoadScene("A");
  });
  SceneManager::LoadScene("Redirect");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Redirect");
  EXPECT_NE(GameObject::Find("inRedirect"), nullptr) << "the first build is whole";
  eng.Step();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
  EXPECT_EQ(GameObject::Find("inRedirect"), nullptr);
}
