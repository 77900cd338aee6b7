// Pooled copies of templates placed as an editor's instantiate places them: at a world position,
// turned as the template itself is turned (its own rotation taken as the world rotation).
#pragma once
#include "engine/core/Core.h"
#include "engine/pool/PoolManager.h"

namespace game {

// Null when the template is missing (the pool logs it).
inline engine::GameObject* SpawnAtTemplateRotation(const engine::Prefab* prefab, const engine::Vec3& position,
                                                   engine::Transform* parent) {
  engine::GameObject* go = engine::PoolManager::Spawn(prefab, parent);
  if (!go) return nullptr;
  go->transform()->SetPositionAndRotation(position, go->transform()->localRotation());
  return go;
}

}  // namespace game
