/*
 * Forwards events to the analytics service and ignores the two bool arguments.
 */
#include "game/core/SNPAnalytics.h"

#include "engine/services/Analytics.h"
#include "game/core/SNPCore.h"

namespace game {

void SNPAnalytics::LogEvent(std::int64_t targets, const std::string& eventName, const EventParams& eventParams, bool,
                            bool) {
  // targets is a bit mask: 6 contains the bit 4 and is logged, 3 does not.
  if (!SNPCore::hasImplementation() || (targets & AnalyticsTargets::ANALYTICS_TARGET_FIREBASE) == 0) return;
  engine::services::Analytics::Log(eventName, eventParams);
}

}  // namespace game
