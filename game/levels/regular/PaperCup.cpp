#include "game/levels/regular/PaperCup.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/core/HapticFeedbackController.h"

namespace game {

engine::Vec3 PaperCup::RandomPointIn(const engine::Collider* box) {
  if (!box) return engine::Vec3(0);
  engine::Bounds b = box->bounds();
  engine::Vec3 mn = b.min(), mx = b.max();
  return {engine::Random::Range(mn.x, mx.x), engine::Random::Range(mn.y, mx.y), engine::Random::Range(mn.z, mx.z)};
}

engine::Bounds PaperCup::BodyBounds(const engine::Rigidbody* body) {
  engine::Bounds out{body->transform()->position(), engine::Vec3(0)};
  bool any = false;
  for (engine::Collider* c : body->GetComponentsInChildren<engine::Collider>()) {
    if (c->isTrigger() || !c->enabled() || c->attachedRigidbody() != body) continue;
    const engine::Bounds b = c->bounds();
    const engine::Vec3 lo = any ? glm::min(out.min(), b.min()) : b.min(), hi = any ? glm::max(out.max(), b.max()) : b.max();
    out = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    any = true;
  }
  return out;
}

bool PaperCup::Holds(const engine::Bounds& piece) const {
  if (!boundry) return true;
  const engine::Bounds inside = boundry->bounds();
  const engine::Vec3 lo = piece.min(), hi = piece.max(), in0 = inside.min(), in1 = inside.max();
  return lo.x >= in0.x && hi.x <= in1.x && lo.z >= in0.z && hi.z <= in1.z && lo.y >= in0.y;
}

float PaperCup::HeapTopUnder(const engine::Bounds& footprint, const engine::Rigidbody* except) const {
  float top = boundry ? boundry->bounds().min().y : transform()->position().y;
  const engine::Vec3 lo = footprint.min(), hi = footprint.max();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
    if (body == except || body->gameObject() == gameObject()) continue;
    const engine::Bounds b = BodyBounds(body);
    // What fell out and lies beside the cup is no part of the heap.
    if (!Holds(b) || b.max().x < lo.x || b.min().x > hi.x || b.max().z < lo.z || b.min().z > hi.z) continue;
    top = std::max(top, b.max().y);
  }
  return top;
}

namespace {

engine::Bounds MovedTo(const engine::Bounds& piece, const engine::Vec3& at, const engine::Vec3& to) {
  return {piece.center + (to - at), piece.extents};
}

}  // namespace

engine::Vec3 PaperCup::DropPointFor(const engine::Bounds& piece, const engine::Vec3& at, engine::Vec3 random,
                                    const engine::Rigidbody* self) const {
  const engine::Vec3 below = at - piece.min(), above = piece.max() - at;
  if (boundry) {
    // A big piece dropped near the box's edge would hang over the rim: the same share of a
    // narrower range keeps it over the inside.
    const engine::Bounds inside = boundry->bounds();
    const engine::Collider* drop = cubeDropPoint ? cubeDropPoint->GetComponent<engine::Collider>() : nullptr;
    const engine::Bounds box = drop ? drop->bounds() : engine::Bounds{inside.center, engine::Vec3(0)};
    for (int axis : {0, 2}) {
      const float lo = std::max(box.min()[axis], inside.min()[axis] + below[axis]);
      const float hi = std::min(box.max()[axis], inside.max()[axis] - above[axis]);
      const float share = box.size()[axis] > 0 ? (random[axis] - box.min()[axis]) / box.size()[axis] : 0.5f;
      random[axis] = lo <= hi ? lo + (hi - lo) * share : inside.center[axis];
    }
  }
  // Let go inside the heap, a piece would shove its neighbours out over the rim.
  random.y = std::max(random.y, HeapTopUnder(MovedTo(piece, at, random), self) + below.y + 0.02f);
  return random;
}

engine::Vec3 PaperCup::TopOfTheHeap(const engine::Bounds& piece, const engine::Vec3& at,
                                    const engine::Rigidbody* self) const {
  engine::Vec3 to = boundry ? boundry->bounds().center : transform()->position();
  to.y = at.y;
  to.y = HeapTopUnder(MovedTo(piece, at, to), self) + (at.y - piece.min().y);
  return to;
}

void PaperCup::CheckCubes() {
  if (!boundry) {
    engine::Log::Error("PaperCup: no inner box to check the pieces against");
    return;
  }
  const engine::Bounds inside = boundry->bounds();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true))
    if (!inside.Contains(body->transform()->position())) body->gameObject()->SetActive(false);
}

void PaperCup::ActivateStinkEffects() {
  if (stinkEffects && !stinkEffects->activeSelf()) stinkEffects->SetActive(true);
}

void PaperCup::ActivateFireEffects() {
  if (fireEffects && !fireEffects->activeSelf()) fireEffects->SetActive(true);
}

engine::Routine PaperCup::PourToppings(ToppingProperties record) {
  const engine::Prefab* piece = engine::Prefabs::Load(record.toppingPrefab);
  if (!piece || !toppingSpawnPoint) co_return;
  for (int i = 0; i < record.toppingAmount; ++i) {
    // At the template's own rotation, at a random point of the drop box.
    if (engine::GameObject* go = engine::PoolManager::Spawn(piece, transform())) {
      go->transform()->SetPosition(RandomPointIn(toppingSpawnPoint.get()));
      if (auto* body = go->GetComponent<engine::Rigidbody>())
        body->AddForce(engine::Vectors::Down * 5.0f, engine::ForceMode::Impulse);
      if (!record.colours.empty())
        if (auto* renderer = go->GetComponentInChildren<engine::Renderer>())
          renderer->material()->SetColor(
              record.colours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(record.colours.size())))]);
    }
    HapticFeedbackController::TriggerHaptics(HapticKind::LightImpact);
    co_await engine::WaitSeconds{record.spawnDelay};
  }
}

}  // namespace game
