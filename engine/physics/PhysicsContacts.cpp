// Contacts after a step: Bullet's manifolds become touching pairs of actors, compared with the
// pairs of the step before to give begin, stay and end, then delivered to the components of
// both sides. Everything a callback needs is copied out first, so callbacks may change the
// scene freely.
#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerDispatcher.h"
#include "engine/physics/WorldImpl.h"

namespace engine::detail {

namespace {

bool Usable(const GameObject* go) { return go && !go->destroyRequested() && go->activeInHierarchy(); }

struct ManifoldRef {
  std::uint64_t idA, idB;
  Actor* a;
  Actor* b;
  const btPersistentManifold* m;
  bool swapped;  // the manifold's body 0 is b
  int seq;       // the dispatcher's order, which breaks ties
};
}  // namespace

// After the step: one record per touching pair of actors, ordered by their ids, merged with the
// previous step's records into begin, stay and end events.
void WorldImpl::GatherContacts() {
  events.clear();
  contactBuffer.clear();
  static thread_local std::vector<ManifoldRef> found;
  found.clear();
  static thread_local std::vector<const btPersistentManifold*> predictive;
  world->PredictiveManifolds(predictive);
  std::sort(predictive.begin(), predictive.end());
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    // A gap closing, not a touch yet.
    if (!predictive.empty() && std::binary_search(predictive.begin(), predictive.end(), m)) continue;
    Actor* x = ActorOf(m->getBody0());
    Actor* y = ActorOf(m->getBody1());
    if (!x || !y) continue;
    const int seq = static_cast<int>(found.size());
    if (x->id < y->id)
      found.push_back({x->id, y->id, x, y, m, false, seq});
    else
      found.push_back({y->id, x->id, y, x, m, true, seq});
  }
  // The order a stable sort by pair would give, without its buffer.
  std::sort(found.begin(), found.end(), [](const ManifoldRef& p, const ManifoldRef& q) {
    if (p.idA != q.idA) return p.idA < q.idA;
    if (p.idB != q.idB) return p.idB < q.idB;
    return p.seq < q.seq;
  });

  std::vector<PairRecord>& now = scratchPairs;
  now.clear();
  now.reserve(pairs.size() + 8);
  size_t prev = 0;
  auto endPrev = [&](const PairRecord& r) {
    ContactEvent ev;
    ev.phase = ContactEvent::End;
    ev.trigger = r.trigger;
    ev.colA = r.colA;
    ev.colB = r.colB;
    ev.rbA = r.rbA;
    ev.rbB = r.rbB;
    events.push_back(std::move(ev));
  };
  auto velocityOf = [](const Actor* a) {
    return a->kind == ActorKind::Dynamic ? ToVec(a->preVelocity) : ToVec(a->body->getLinearVelocity());
  };

  // Each run of manifolds of the same pair (a compound has one per child) is one pair.
  for (size_t i = 0; i < found.size();) {
    size_t j = i;
    while (j < found.size() && found[j].idA == found[i].idA && found[j].idB == found[i].idB) ++j;
    Actor* a = found[i].a;
    Actor* b = found[i].b;
    int first = static_cast<int>(contactBuffer.size());
    ColliderEntry* repA = nullptr;
    ColliderEntry* repB = nullptr;
    // A trigger's events carry no contacts: its first point is all it needs.
    const bool trigger = a->kind == ActorKind::Trigger || b->kind == ActorKind::Trigger;
    for (size_t k = i; k < j && !(trigger && repA); ++k) {
      const btPersistentManifold* m = found[k].m;
      bool sw = found[k].swapped;
      for (int p = 0; p < m->getNumContacts() && !(trigger && repA); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        if (pt.getDistance() > kTouchDistance) continue;
        ColliderEntry* ea = EntryOf(*a, sw ? pt.m_partId1 : pt.m_partId0);
        ColliderEntry* eb = EntryOf(*b, sw ? pt.m_partId0 : pt.m_partId1);
        if (!ea || !eb) continue;
        if (!repA) {
          repA = ea;
          repB = eb;
        }
        ContactPoint cp;
        cp.point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        // Bullet's normal points from body 1 towards body 0.
        cp.normal = ToVec(sw ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
        cp.separation = pt.getDistance();
        cp.thisCollider = ea->collider;
        cp.otherCollider = eb->collider;
        contactBuffer.push_back(cp);
      }
    }
    int count = static_cast<int>(contactBuffer.size()) - first;
    if (count > 0) {
      const std::uint64_t idA = found[i].idA, idB = found[i].idB;
      // Pairs that were touching and are no longer, ordered before this one.
      while (prev < pairs.size() && (pairs[prev].idA < idA || (pairs[prev].idA == idA && pairs[prev].idB < idB)))
        endPrev(pairs[prev++]);
      const bool existed = prev < pairs.size() && pairs[prev].idA == idA && pairs[prev].idB == idB;
      // A pair still touching keeps its record; a handle is only taken again when it changed.
      PairRecord rec = existed ? std::move(pairs[prev++]) : PairRecord{};
      rec.idA = idA;
      rec.idB = idB;
      rec.trigger = trigger;
      auto hold = [](auto& ref, auto* p) {
        if (ref.get() != p) ref = p;
      };
      hold(rec.colA, repA->collider);
      hold(rec.colB, repB->collider);
      hold(rec.rbA, a->rb);
      hold(rec.rbB, b->rb);
      // Stays go quiet while the pair sleeps (nothing changes); triggers have no stays.
      bool awake = (a->kind == ActorKind::Dynamic && a->body->isActive()) ||
                   (b->kind == ActorKind::Dynamic && b->body->isActive());
      if (!existed || (!rec.trigger && awake)) {
        ContactEvent ev;
        ev.phase = existed ? ContactEvent::Stay : ContactEvent::Begin;
        ev.trigger = rec.trigger;
        ev.colA = rec.colA;
        ev.colB = rec.colB;
        ev.rbA = rec.rbA;
        ev.rbB = rec.rbB;
        ev.velA = velocityOf(a);
        ev.velB = velocityOf(b);
        ev.first = first;
        ev.count = count;
        events.push_back(std::move(ev));
      }
      now.push_back(std::move(rec));
    } else {
      contactBuffer.resize(static_cast<size_t>(first));
    }
    i = j;
  }
  while (prev < pairs.size()) endPrev(pairs[prev++]);
  pairs.swap(now);  // the old list's storage serves the next step
  now.clear();
}

void WorldImpl::DeliverEvents() {
  if (events.empty()) return;
  delivering = true;
  // Callbacks cannot start another step, so the lists stay put while they run.
  for (const ContactEvent& ev : events) {
    Deliver(ev, true);
    Deliver(ev, false);
  }
  events.clear();
  delivering = false;
}

// One side of an event: the components of the side's body object and of its collider's object.
void WorldImpl::Deliver(const ContactEvent& ev, bool sideA) {
  const Ref<Collider>& selfRef = sideA ? ev.colA : ev.colB;
  const Ref<Collider>& otherRef = sideA ? ev.colB : ev.colA;
  Collider* self = selfRef.get();
  Collider* other = otherRef.get();
  if (!self || !other) return;  // destroyed meanwhile: nobody to tell, or nobody to tell about
  Rigidbody* selfRb = (sideA ? ev.rbA : ev.rbB).get();
  Rigidbody* otherRb = (sideA ? ev.rbB : ev.rbA).get();
  GameObject* targets[2] = {selfRb ? selfRb->gameObject() : nullptr, self->gameObject()};
  if (targets[0] == targets[1]) targets[1] = nullptr;
  // Most touches have nobody on this side to hear them: nothing is copied out for those.
  auto hears = [&ev](const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
      if (ev.trigger ? c->HearsTriggers() : c->HearsContacts()) return true;
    return false;
  };
  if (!hears(targets[0]) && !hears(targets[1])) return;

  Collision& col = scratchCollision;
  if (!ev.trigger) {
    col.collider = other;
    col.rigidbody = otherRb;
    col.contacts.clear();
    col.relativeVelocity = Vec3(0);
    if (ev.phase != ContactEvent::End) {
      col.relativeVelocity = sideA ? ev.velB - ev.velA : ev.velA - ev.velB;
      for (int i = ev.first; i < ev.first + ev.count; ++i) {
        ContactPoint cp = contactBuffer[static_cast<size_t>(i)];
        if (!sideA) {
          cp.normal = -cp.normal;
          std::swap(cp.thisCollider, cp.otherCollider);
        }
        col.contacts.push_back(cp);
      }
    }
  }

  for (GameObject* go : targets) {
    if (!Usable(go)) continue;
    Ref<GameObject> goRef(go);
    auto& snapshot = scratchComponents;
    snapshot.clear();
    for (auto& c : go->components()) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
      // Any earlier callback may have destroyed or deactivated either side.
      if (!goRef || !Usable(go) || !selfRef || !otherRef) break;
      Component* c = ref.get();
      if (!c || c->destroyRequested() || !c->isActiveAndEnabled()) continue;
      if (ev.trigger) {
        if (ev.phase == ContactEvent::Begin) c->OnTriggerBegin(other);
        if (ev.phase == ContactEvent::End) c->OnTriggerEnd(other);
      } else if (ev.phase == ContactEvent::Begin) {
        c->OnContactBegin(col);
      } else if (ev.phase == ContactEvent::Stay) {
        c->OnContactStay(col);
      } else {
        c->OnContactEnd(col);
      }
    }
    snapshot.clear();
  }
}

}  // namespace engine::detail
