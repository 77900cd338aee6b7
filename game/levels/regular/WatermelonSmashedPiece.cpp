/*
 * Releases one random chunk at creation, then books the return of its own object to the pool. The
 * chunk is given another parent first, so that it can outlast the thrown piece.
 */
#include "game/levels/regular/WatermelonSmashedPiece.h"

#include "engine/pool/PoolManager.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"
#include "game/levels/regular/IngredientLevelManager.h"

namespace game {

void WatermelonSmashedPiece::OnCreated() {
  engine::Transform* parent = transform()->parent();
  // Moves up one level to sit beside its former parent; if that parent has none, the new parent is
  // null.
  if (parent) transform()->SetParent(parent->parent(), true);
  if (!pieces.empty()) {
    engine::Ref<engine::GameObject> piece = pieces[engine::Random::Range(0, static_cast<int>(pieces.size()))];
    if (piece) {
      piece->SetActive(true);
      IngredientLevelManager* flow = IngredientLevelManager::Instance();
      if (flow && flow->SmashedJellyPieces)
        piece->transform()->SetParent(flow->SmashedJellyPieces->transform(), true);
      else
        engine::Log::Error("WatermelonSmashedPiece: no smashed pieces' parent; the chunk stays with the piece");
      if (!materials.empty())
        if (auto* renderer = piece->GetComponent<engine::Renderer>())
          renderer->SetSharedMaterial(materials[engine::Random::Range(0, static_cast<int>(materials.size()))]);
    }
  }
  // Reached even when there are no chunks or the chosen one is null, so the object still goes back
  // after kLifetime.
  engine::PoolManager::Despawn(gameObject(), kLifetime);
}

}  // namespace game
