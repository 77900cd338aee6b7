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

void AnalyticsManager::OptionalLevelStart(int lastMissionID, int optionalLevelID,
                                          const std::string& optionalLevelName) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "optionalMissionStarted",
                         {{"lastMissionID", lastMissionID + 1},
                          {"optionalLevelID", optionalLevelID + 1},
                          {"optionalLevelName", optionalLevelName}},
                         false, false);
}

void AnalyticsManager::OptionalLevelEnd(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, "optionalLevelCompleted",
                         {{"lastMissionID", lastMissionID + 1},
                          {"optionalLevelID", optionalLevelID + 1},
                          {"optionalLevelName", optionalLevelName}},
                         false, false);
}

namespace {

void RewardedEvent(const char* eventName, const std::string& location, int lastMissionID, bool withReadiness) {
  EventParams params{{"location", location}};
  if (withReadiness) params["adReady"] = SNPRewardedAds::IsReady();
  if (lastMissionID != -1) params["lastMissionID"] = lastMissionID + 1;
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, eventName, params, false, false);
}

}  // namespace

void AnalyticsManager::RVImpression(const std::string& location, int lastMissionID) {
  RewardedEvent("rvImpression", location, lastMissionID, true);
}

void AnalyticsManager::RVClicked(const std::string& location, int lastMissionID) {
  RewardedEvent("rvClicked", location, lastMissionID, true);
}

void AnalyticsManager::RVWatched(const std::string& location, int lastMissionID) {
  RewardedEvent("rvWatched", location, lastMissionID, false);
}

}  // namespace game
