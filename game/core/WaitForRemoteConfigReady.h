// A demo loader: loads the remote-configuration demo scene once the remote values are ready.
#pragma once
#include <string>

#include "engine/core/Core.h"

namespace game {

class WaitForRemoteConfigReady : public engine::Component {
 public:
  std::string sceneName = "MV_RemoteConfig_DemoMainScene";
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnRemoteReady();
};

}  // namespace game
