#include "game/levels/regular/PaperCup.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/core/CoreLinks.h"
#include "game/core/HapticFeedbackController.h"
#include "game/levels/regular/JellyCubeRb.h"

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
    out = any ? engine::Bounds::FromMinMax(glm::min(out.min(), b.min()), glm::max(out.max(), b.max()))
              : engine::Bounds::FromMinMax(b.min(), b.max());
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
    // A piece on its way back in is not yet where it will lie.
    if (const auto* cube = body->GetComponent<JellyCubeRb>(); cube && body->isKinematic() && !cube->settled()) continue;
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

engine::Vec3 PaperCup::TopOfTheHeap(const engine::Bounds& piece, const engine::Vec3& at, engine::BoxCollider* shape,
                                    const engine::Quat& turn, const engine::Rigidbody* self) const {
  const engine::Bounds inside = boundry ? boundry->bounds() : engine::Bounds{transform()->position(), engine::Vec3(0)};
  const engine::Vec3 below = at - piece.min(), above = piece.max() - at;
  // Swept down onto the heap as it lies, not its pieces' boxes: a piece standing on end would
  // hold it up in the air. Its own collider is out of the way meanwhile.
  const engine::Vec3 scale = shape ? glm::abs(shape->transform()->lossyScale()) : engine::Vec3(1);
  const engine::Vec3 offset = shape ? turn * (shape->center() * scale) : engine::Vec3(0);
  const bool own = shape && shape->enabled();
  if (own) shape->SetEnabled(false);
  // Spread over the heap rather than stacked up in one column; the middle first.
  engine::Vec3 best = inside.center;
  float lowest = 0;
  bool any = false;
  for (float u : {0.5f, 0.2f, 0.8f})
    for (float w : {0.5f, 0.2f, 0.8f}) {
      engine::Vec3 to = inside.center;
      const float share[3] = {u, 0, w};
      for (int axis : {0, 2}) {
        const float lo = inside.min()[axis] + below[axis], hi = inside.max()[axis] - above[axis];
        if (lo <= hi) to[axis] = lo + (hi - lo) * share[axis];
      }
      to.y = at.y;
      float y = HeapTopUnder(MovedTo(piece, at, to), self) + below.y;
      engine::RaycastHit hit;
      const engine::Vec3 from{to.x + offset.x, inside.max().y + 1.0f, to.z + offset.z};
      if (shape && engine::Physics::BoxCast(from, shape->size() * scale * 0.5f, engine::Vectors::Down, hit, turn,
                                            inside.size().y + 1.0f, engine::Physics::DefaultRaycastLayers,
                                            engine::QueryTriggerInteraction::Ignore))
        y = from.y - hit.distance - offset.y;
      if (!any || y < lowest - 0.01f) {
        best = to;
        lowest = y;
        any = true;
      }
    }
  if (own) shape->SetEnabled(true);
  best.y = lowest;
  return best;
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

namespace {

// The customers are served the cup, not the tray it stands on.
const bool linked = [] {
  coreLinks.pieces.paperCupIn = [](engine::GameObject* served) -> engine::GameObject* {
    PaperCup* cup = served->GetComponentInChildren<PaperCup>(true);
    return cup ? cup->gameObject() : nullptr;
  };
  return true;
}();

}  // namespace

}  // namespace game
