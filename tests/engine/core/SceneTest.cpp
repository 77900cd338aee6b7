#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
struct Marker : Component {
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
  EXPECT_EQ(log.Errors(), 1);
}

TEST(Scenes, AssetReleaseCompletesAfterAFrameOrTwo) {
  Engine eng;
  auto op = SceneManager::UnloadUnusedAssetsAsync();
  EXPECT_FALSE(op->isDone());
  eng.RunFrames(2);
  EXPECT_TRUE(op->isDone());
}

TEST(Prefabs, InstantiateRunsBuilderWithPoseAndCopiesSceneObjects) {
  Engine eng;
  struct Piece : Component {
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
    void OnDestroyed() override { GameObject::Create("orphan"); }
  };
  SceneManager::Register("S", [](Scene&) { GameObject::Create("s")->AddComponent<Spawner>(); });
  RegisterScenes();
  SceneManager::LoadScene("S");
  SceneManager::LoadScene("B");
  for (GameObject* go : eng.objects()) EXPECT_EQ(go->scene(), SceneManager::GetActiveScene()) << go->name;
}
