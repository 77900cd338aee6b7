// Remote configuration: the records of a local configuration, the helper that announces once
// that the remote values are ready, and a demo loader that waits for it. The game itself reads
// no remote value.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

enum class MV_ConfigType { String = 0, Int = 1, Bool = 2, Float = 3 };

struct MV_ConfigItem {
  std::string parameterName;
  std::string parameterValue;
  MV_ConfigType parameterValueType = MV_ConfigType::String;
};
using MV_ConfigItemSerialization = MV_ConfigItem;

struct MV_LocalConfig {
  std::string AB_TestName;
  std::vector<MV_ConfigItem> parameterList;
};
using MV_LocalConfigSerialization = MV_LocalConfig;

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

// Loads the remote-configuration demo scene once the remote values are ready.
class WaitForRemoteConfigReady : public engine::Component {
 public:
  std::string sceneName = "MV_RemoteConfig_DemoMainScene";
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void OnRemoteReady();
};

}  // namespace game
