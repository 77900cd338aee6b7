// A blob of droplets: copies of a droplet template in random colours, scattered about the object
// and each held to it by a spring.
#pragma once
#include <vector>

#include "engine/core/Core.h"

namespace game {

class Fluidbody : public engine::Component {
 public:
  int _dropletCount = 20;
  const engine::Prefab* _droplet = nullptr;  // a rigid body with a coloured shape
  float _spring = 20;
  float _spread = 0.3f;  // largest offset along each axis

  std::vector<engine::Ref<engine::GameObject>> _droplets;

  void OnStart() override;
};

}  // namespace game
