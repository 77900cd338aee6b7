// Keeps exactly one of the scene's virtual cameras active, chosen by its index.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class CameraManager : public engine::Component, public Singleton<CameraManager> {
 public:
  std::vector<engine::Ref<engine::GameObject>> vCams;

  // An index outside the list leaves every camera inactive.
  void ActivateCamera(int index);
  int activeCamera() const { return active_; }

  void OnCreated() override { AssignInstance(this); }

 private:
  int active_ = -1;
};

}  // namespace game
