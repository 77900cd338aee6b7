// Writes the feature switches with their fixed values at every start. It registers no instance.
#pragma once
#include "engine/core/Core.h"

namespace game {

class RemoteManager : public engine::Component {
 public:
  void OnStart() override;
};

}  // namespace game
