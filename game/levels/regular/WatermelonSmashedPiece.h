// A piece thrown out while the melon is smashed: when created it picks one of its chunks, sends
// it to the loose smashed pieces and goes back to the pool 3 s later. A pooled copy spawned again
// does not repeat it.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace game {

class WatermelonSmashedPiece : public engine::Component {
 public:
  static constexpr float kLifetime = 3;

  std::vector<engine::Ref<engine::GameObject>> pieces;  // chunk looks, hidden
  std::vector<std::shared_ptr<engine::Material>> materials;
  float minForce = 0, maxForce = 0;  // kept for the editor; nothing reads them

  void OnCreated() override;
};

}  // namespace game
