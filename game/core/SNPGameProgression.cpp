/*
 * Turns mission and level milestones into analytics events: a reporting call writes a log line,
 * makes sure its parameters are a JSON object and hands them to SNPAnalytics::LogEvent for the
 * Firebase target. LevelUp also keeps the level in sdkLevel_ for currentLevel.
 */
#include "game/core/SNPGameProgression.h"

#include "engine/core/Log.h"

namespace game {

void SNPGameProgression::FirebaseEvents::MissionStarted(int missionID, const EventParams& additionalParams) {
  engine::Log::Warning("FirebaseEvents:MissionStarted: missionID=" + std::to_string(missionID));
  // A null or array argument becomes an empty object, because setting a string key on an array
  // throws. The id is written last, so it replaces a missionID the caller supplied.
  EventParams p = additionalParams.is_object() ? additionalParams : EventParams::object();
  p["missionID"] = missionID;
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "missionStarted", p, false, true);
}

void SNPGameProgression::FirebaseEvents::MissionComplete(const EventParams& additionalParams) {
  engine::Log::Warning("FirebaseEvents:MissionComplete:");
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "missionComplete",
                         additionalParams.is_object() ? additionalParams : EventParams::object(), false, true);
}

void SNPGameProgression::FirebaseEvents::LevelUp(int level, const EventParams& additionalParams) {
  engine::Log::Warning("FirebaseEvents:LevelUp: level=" + std::to_string(level));
  sdkLevel_ = level;
  EventParams p = additionalParams.is_object() ? additionalParams : EventParams::object();
  p["level"] = level;
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "levelUp", p, false, true);
}

int SNPGameProgression::FirebaseEvents::currentLevel() { return sdkLevel_; }

}  // namespace game
