// A piece dropped into the popsicle mold: opaque while it falls and lies in the mold, it turns
// translucent once the rising syrup has passed over it, so it shows through the frozen popsicle.
// Pieces come from the pool, so each spawn starts it opaque and dry again.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/pool/IPoolable.h"
#include "engine/render/Renderer.h"

namespace game {

class PopsicleIngredient : public engine::Component, public engine::IPoolable {
 public:
  static constexpr int kOpaqueQueue = 3000;

  float alphaValue = 110;    // on a 0..255 scale, once under the syrup
  int renderQueue = 4000;    // drawn after the syrup layers
  bool hasCollided = false;  // it entered the syrup's surface

  // Every material of the piece keeps its colour with alpha / 255 and draws at queue.
  void SetMaterial(float alpha, int queue);
  // The main material's colour (details drawn in materials of their own keep theirs).
  void SetColour(const engine::Color& colour);

  void OnCreated() override;
  void OnStart() override;
  void OnSpawned() override;
  void OnTriggerBegin(engine::Collider* other) override;
  void OnTriggerEnd(engine::Collider* other) override;
  const char* TriggerTag() const override;

 private:
  std::vector<engine::Ref<engine::Renderer>> renderers_;
};

}  // namespace game
