/*
 * Looks effects up by name in the effects list, passing over entries whose object is gone, and
 * plays them. SetPositionAndPlay works on the scene objects themselves and can start EffectLoop to
 * keep moving them, while the two spawning methods play pooled copies and leave the template where
 * it is. The playing and spawning methods report an unknown name through Missing.
 */
#include "game/core/EffectController.h"

#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Random.h"

namespace game {

namespace {
// The root's system plays its children too; without one, each child system plays.
void Play(engine::GameObject* go) {
  if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
    ps->Play(true);
    return;
  }
  for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play(false);
}
}  // namespace

// insert tells whether the name is new to the set, so each unknown name is logged once per
// controller however often it is asked for.
void EffectController::Missing(const std::string& effectName) {
  if (reported_.insert(effectName).second) engine::Log::Error("EffectController: no effect named '" + effectName + "'");
}

void EffectController::SetPositionAndPlay(const std::string& effectName, const engine::Vec3& position,
                                          bool changePosition, bool loop, const engine::Bounds& bounds) {
  bool found = false;
  for (const Effects& e : effects) {
    if (e.name != effectName || !e.efx) continue;
    found = true;
    if (changePosition) e.efx->transform()->SetPosition(position);
    e.efx->SetActive(true);
    Play(e.efx.get());
    if (loop) StartEffectLoop(e, bounds);
  }
  if (!found) Missing(effectName);
}

engine::GameObject* EffectController::SpawnEffect(const std::string& effectName, const engine::Vec3& position,
                                                  engine::Transform* parent) {
  for (const Effects& e : effects) {
    if (e.name != effectName || !e.efx) continue;
    engine::GameObject* copy =
        engine::PoolManager::Spawn(e.efx.get(), position, e.efx->transform()->rotation(), parent);
    if (!copy) return nullptr;
    copy->SetActive(true);
    Play(copy);
    // The return to the pool is booked at once, so a caller must not use the returned pointer
    // beyond kSpawnedLifetime.
    engine::PoolManager::Despawn(copy, kSpawnedLifetime);
    return copy;
  }
  Missing(effectName);
  return nullptr;
}

engine::GameObject* EffectController::SpawnEffectAtRandomPosition(const std::string& effectName,
                                                                  const engine::Bounds& bounds,
                                                                  engine::Transform* parent) {
  for (const Effects& e : effects) {
    if (e.name != effectName || !e.efx) continue;
    engine::Vec3 p = GetRandomPosition(bounds);
    p.y = e.efx->transform()->position().y;
    return SpawnEffect(effectName, p, parent);
  }
  Missing(effectName);
  return nullptr;
}

// Switching the object off also ends its EffectLoop, which notices when its current wait is over.
// An unknown name is ignored without a log.
void EffectController::DisableEffect(const std::string& effectName) {
  for (const Effects& e : effects)
    if (e.name == effectName && e.efx && e.efx->activeSelf()) e.efx->SetActive(false);
}

void EffectController::StartEffectLoop(const Effects& entry, const engine::Bounds& bounds) {
  StartRoutine(EffectLoop(entry, bounds));
}

// Entry and bounds are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait. With a loopTime of 2 the effect stays at its
// starting point for 2 seconds, then jumps every 2 seconds.
engine::Routine EffectController::EffectLoop(Effects entry, engine::Bounds bounds) {
  co_await engine::WaitSeconds{entry.loopTime};
  while (entry.efx && entry.efx->activeInHierarchy()) {
    engine::Vec3 p = GetRandomPosition(bounds);
    p.y = entry.efx->transform()->position().y;
    entry.efx->transform()->SetPosition(p);
    co_await engine::WaitSeconds{entry.loopTime};
  }
}

engine::Vec3 EffectController::GetRandomPosition(const engine::Bounds& bounds) {
  engine::Vec3 lo = bounds.min(), hi = bounds.max();
  // Braces fix the order of the draws as x, y, z. Both methods here that call this replace the y
  // with the effect's own height.
  return {engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), engine::Random::Range(lo.z, hi.z)};
}

}  // namespace game
