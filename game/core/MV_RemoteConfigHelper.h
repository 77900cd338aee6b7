// Announces once that the remote configuration's values are ready. The game itself reads no
// remote value.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/core/MV_LocalConfig.h"
#include "game/core/Singleton.h"

namespace game {

class MV_RemoteConfigHelper : public engine::Component, public Singleton<MV_RemoteConfigHelper> {
 public:
  float RemoteTimeOut = 6;
  bool isRemoteReady = false;
  bool isRemoteEventTriggered = false;
  MV_LocalConfig localConfig;
  std::string debugMenuPrefab;
  // Raised once, when the remote values are first ready.
  static inline engine::Event<> OnRemoteReady;

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnFetchCompleted(bool completed);
};

}  // namespace game
