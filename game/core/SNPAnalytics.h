// The services SDK's analytics entry point.
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace game {

// String-to-value parameters of an analytics event (an object).
using EventParams = nlohmann::json;

namespace AnalyticsTargets {
inline constexpr std::int64_t ANALYTICS_TARGET_FIREBASE = 4;
}

class SNPAnalytics {
 public:
  // Logged only with the SDK set up and the analytics target among targets.
  static void LogEvent(std::int64_t targets, const std::string& eventName, const EventParams& eventParams, bool timed,
                       bool internalEvent);
};

}  // namespace game
