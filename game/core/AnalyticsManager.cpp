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

}  // namespace game
