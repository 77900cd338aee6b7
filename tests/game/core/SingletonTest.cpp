/*
 * Checks what becomes of two components of one class under each instance policy, and that
 * persisted properties go straight to the preferences store. MakeTwo() creates both on separate
 * objects and steps one frame. It returns references that turn false once their target is
 * destroyed, so a test can ask which of the two survived.
 */
#include "game/core/Singleton.h"

#include "GameFixture.h"
#include "game/core/PersistedProperty.h"

namespace game::testing {
namespace {

// One manager class per policy, each with its own static instance.
template <InstancePolicy P>
class Probe : public engine::Component, public Singleton<Probe<P>> {
 public:
  bool setUp = false;
  // The base class depends on the template parameter, so AssignInstance() is found only through
  // `this->`.
  void OnCreated() override { setUp = this->AssignInstance(this, P, "More then one Probe was created"); }
};

class SingletonTest : public GameFixture {
 protected:
  template <InstancePolicy P>
  std::pair<engine::Ref<Probe<P>>, engine::Ref<Probe<P>>> MakeTwo() {
    engine::Ref<Probe<P>> first = engine::GameObject::Create("first")->AddComponent<Probe<P>>();
    engine::Ref<Probe<P>> second = engine::GameObject::Create("second")->AddComponent<Probe<P>>();
    eng->Step();  // destruction happens at the end of the frame
    return {first, second};
  }
};

TEST_F(SingletonTest, NewestWinsDestroysTheOlderObject) {
  auto [first, second] = MakeTwo<InstancePolicy::NewestWins>();
  EXPECT_FALSE(first);
  EXPECT_FALSE(engine::GameObject::Find("first"));
  ASSERT_TRUE(second);
  EXPECT_EQ(Probe<InstancePolicy::NewestWins>::Instance(), second.get());
}

TEST_F(SingletonTest, NewestCurrentKeepsTheOlderAlive) {
  auto [first, second] = MakeTwo<InstancePolicy::NewestCurrent>();
  ASSERT_TRUE(first);
  EXPECT_EQ(Probe<InstancePolicy::NewestCurrent>::Instance(), second.get());
}

TEST_F(SingletonTest, KeepFirstPoliciesTurnTheNewcomerAwayWithTheWarning) {
  engine::LogCapture log;
  auto [a1, a2] = MakeTwo<InstancePolicy::KeepFirstRemoveComponent>();
  EXPECT_EQ(Probe<InstancePolicy::KeepFirstRemoveComponent>::Instance(), a1.get());
  EXPECT_FALSE(a2);
  EXPECT_TRUE(engine::GameObject::Find("second")) << "only the component goes";

  auto [b1, b2] = MakeTwo<InstancePolicy::KeepFirstDestroyObject>();
  EXPECT_EQ(Probe<InstancePolicy::KeepFirstDestroyObject>::Instance(), b1.get());
  EXPECT_FALSE(b2);
  // One warning from each of the two policies, as the log spans both pairs.
  EXPECT_EQ(log.Count("More then one Probe was created"), 2);
}

TEST_F(SingletonTest, NewestWinsSparesANeighbourOnTheSameObject) {
  auto* go = engine::GameObject::Create("shared");
  auto* older = go->AddComponent<Probe<InstancePolicy::NewestWins>>();
  // Taken before the second component is added, as the raw pointer can't tell later whether its
  // target is gone.
  engine::Ref<engine::Component> olderRef(older);
  auto* newer = go->AddComponent<Probe<InstancePolicy::NewestWins>>();
  eng->Step();
  EXPECT_FALSE(olderRef);
  // Under this policy a lone older component takes its object with it. Here the object also
  // carries the newer one, so only the older component may go.
  EXPECT_TRUE(engine::GameObject::Find("shared"));
  EXPECT_EQ(Probe<InstancePolicy::NewestWins>::Instance(), newer);
}

TEST_F(SingletonTest, InstanceReadsAbsentOnceDestroyed) {
  auto* p = engine::GameObject::Create("only")->AddComponent<Probe<InstancePolicy::NewestWins>>();
  ASSERT_EQ(Probe<InstancePolicy::NewestWins>::Instance(), p);
  engine::Destroy(p->gameObject());
  eng->Step();
  // The instance has to read as null, not as a pointer to the destroyed component.
  EXPECT_EQ(Probe<InstancePolicy::NewestWins>::Instance(), nullptr);
}

TEST_F(SingletonTest, PersistedPropertiesReadTheStoreOnEveryGet) {
  // A key that was never written reads as 0 or as an empty string.
  PersistedInt count{"Count"};
  PersistedString name{"Name"};
  EXPECT_EQ(count.Get(), 0);
  EXPECT_EQ(name.Get(), "");
  count.Set(3);
  EXPECT_EQ(engine::Prefs::GetInt("Count"), 3) << "written through at once";
  engine::Prefs::SetInt("Count", 9);
  EXPECT_EQ(count.Get(), 9) << "another writer's change is seen";
  // Add() starts from the stored 9, not from the 3 this property wrote itself, and returns the new
  // value.
  EXPECT_EQ(count.Add(1), 10);
  name.Set("a,b");
  EXPECT_EQ(engine::Prefs::GetString("Name"), "a,b");
}

}  // namespace
}  // namespace game::testing
