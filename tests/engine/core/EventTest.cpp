/*
 * Checks how an event treats its list of subscribers when the list changes: from inside a call, by
 * a subscriber's death, or by naming one method. Listener records the values it gets and can
 * unsubscribe itself on the first. Each test then compares what was received with the number of
 * subscribers left.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
struct Listener : Component {
  Event<int>* source = nullptr;
  std::vector<int> got;
  bool leaveOnFirst = false;
  void OnValue(int v) {
    got.push_back(v);
    if (leaveOnFirst) source->Unsubscribe(this, &Listener::OnValue);
  }
};
}  // namespace

TEST(Events, CalledInOrderAndMayUnsubscribeWhileCalled) {
  Engine eng;
  Event<int> ev;
  std::vector<std::string> order;
  auto* a = GameObject::Create("a")->AddComponent<Listener>();
  a->source = &ev;
  a->leaveOnFirst = true;
  ev.Subscribe(a, &Listener::OnValue);
  ev.Subscribe([&](int) { order.push_back("lambda"); });
  ev.Invoke(1);
  ev.Invoke(2);
  EXPECT_EQ(a->got, std::vector<int>{1});
  EXPECT_EQ(order.size(), 2u);  // the later subscriber still ran both times
  EXPECT_EQ(ev.Count(), 1);
}

TEST(Events, SubscriberAddedDuringDispatchWaitsForNextCall) {
  Engine eng;
  Event<> ev;
  int late = 0;
  ev.Subscribe([&] { ev.Subscribe([&] { ++late; }); });
  ev.Invoke();
  EXPECT_EQ(late, 0);
  ev.Invoke();
  // The second call adds another inner handler, which waits in its turn, so the count is 1 and not
  // 2.
  EXPECT_EQ(late, 1);
}

TEST(Events, DeadSubscribersAreDropped) {
  Engine eng;
  Event<int> ev;
  GameObject* go = GameObject::Create("a");
  auto* l = go->AddComponent<Listener>();
  ev.Subscribe(l, &Listener::OnValue);
  Destroy(go);
  // Destroy only takes effect at the end of a frame, so the step is needed before the listener is
  // really gone.
  eng.Step();
  ev.Invoke(3);  // must not touch the destroyed listener
  EXPECT_EQ(ev.Count(), 0);
}

TEST(Events, UnsubscribeByMethodRemovesOnlyThatHandler) {
  Engine eng;
  struct Two : Component {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
  };
  Event<> ev;
  auto* t = GameObject::Create("t")->AddComponent<Two>();
  ev.Subscribe(t, &Two::A);
  ev.Subscribe(t, &Two::B);
  ev.Unsubscribe(t, &Two::A);
  ev.Invoke();
  EXPECT_EQ(t->a, 0);
  EXPECT_EQ(t->b, 1);
}
