#include "game/core/AnalyticsManager.h"

#include "game/core/ServicesSdk.h"

namespace game {

void AnalyticsManager::LevelStart(int missionID, const std::string& missionType,
                                  const std::string& missionStartedType) {
  SNPGameProgression::FirebaseEvents::MissionStarted(
      missionID + 1, {{"missionType", missionType}, {"missionStartedType", missionStartedType}});
}

void AnalyticsManager::LevelEnd(int missionID, const std::string& missionType, const std::string& missionStartedType) {
  SNPGameProgression::FirebaseEvents::MissionComplete(
      {{"missionType", missionType}, {"missionStartedType", missionStartedType}});
  SNPGameProgression::FirebaseEvents::LevelUp(missionID + 2);
  engine::SceneManager::UnloadUnusedAssetsAsync();
  engine::GC::Collect();
}

void AnalyticsManager::OptionalLevelEnd(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "optionalLevelCompleted",
                         {{"lastMissionID", lastMissionID + 1},
                          {"optionalLevelID", optionalLevelID + 1},
                          {"optionalLevelName", optionalLevelName}},
                         false, false);
}

void AnalyticsManager::OptionalLevelStart(int lastMissionID, int optionalLevelID,
                                          const std::string& optionalLevelName) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "optionalMissionStarted",
                         {{"lastMissionID", lastMissionID + 1},
                          {"optionalLevelID", optionalLevelID + 1},
                          {"optionalLevelName", optionalLevelName}},
                         false, false);
}

namespace {
EventParams VideoParams(const std::string& location, int lastMissionID, bool withReadiness) {
  EventParams p{{"location", location}};
  if (withReadiness) p["adReady"] = SNPRewardedAds::IsReady();
  p["lastMissionID"] = lastMissionID == -1 ? EventParams(nullptr) : EventParams(lastMissionID + 1);
  return p;
}
}  // namespace

void AnalyticsManager::RVImpression(const std::string& location, int lastMissionID) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "rvImpression",
                         VideoParams(location, lastMissionID, true), false, false);
}

void AnalyticsManager::RVClicked(const std::string& location, int lastMissionID) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "rvClicked",
                         VideoParams(location, lastMissionID, true), false, false);
}

void AnalyticsManager::RVWatched(const std::string& location, int lastMissionID) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "rvWatched",
                         VideoParams(location, lastMissionID, false), false, false);
}

}  // namespace game
