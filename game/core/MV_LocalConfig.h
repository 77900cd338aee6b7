// The records of a local remote-configuration: named parameters with their text values and
// types, under an A/B test's name.
#pragma once
#include <string>
#include <vector>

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

}  // namespace game
