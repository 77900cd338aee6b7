// A rig of physics bones: each bone gets a rigid body (no turning about y), and every bone is
// joined to every other by a spring.
#pragma once
#include <vector>

#include "engine/core/Core.h"

namespace game {

class Riggedbody : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _bones;
  float _mass = 1;
  float _drag = 0.5f;
  float _angularDrag = 0.5f;
  float _spring = 50;

  void OnStart() override;
};

}  // namespace game
