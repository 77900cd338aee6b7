/*
 * Turns level, stage and rewarded-video calls into named events with parameters. Regular level
 * starts and ends go through the SDK's own mission and level-up calls; the other events are built
 * by Optional, Mini and Offer or their callers and leave through Send, which addresses Firebase.
 * Level ids come in counted from 0 and are shifted to count from 1 on the way out, while a mini
 * mission's own id passes unchanged. Nothing is kept between calls.
 */
#include "game/core/AnalyticsManager.h"

#include "game/core/LevelManager.h"
#include "game/core/SNPAnalytics.h"
#include "game/core/SNPGameProgression.h"
#include "game/core/SNPRewardedAds.h"

namespace game {
namespace {

void Send(const std::string& event, const EventParams& params) {
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, event, params, false, false);
}

EventParams Mission(const std::string& missionType, const std::string& missionStartedType) {
  return {{"missionType", missionType}, {"missionStartedType", missionStartedType}};
}

void Optional(const std::string& event, int lastMissionID, int optionalLevelID, const std::string& name) {
  // After 5 completed levels the caller passes 4 and the event carries 5; the first VIP level,
  // index 0, is sent as 1.
  Send(event,
       {{"lastMissionID", lastMissionID + 1}, {"optionalLevelID", optionalLevelID + 1}, {"optionalLevelName", name}});
}

void Mini(const std::string& event, int missionID, int miniMissionID, const std::string& miniMissionName,
          const std::string& missionStartedType) {
  // Both values are read anew at each call, so a stage's end is dropped if the count has passed 9
  // or the VIP flag has become 1 since its start was sent.
  if (LevelManager::LEVELCOUNT.Get() > 9 || LevelManager::ISVIPLEVEL.Get() == 1) return;
  Send(event, {{"missionID", missionID + 1},
               {"miniMissionID", miniMissionID},
               {"miniMissionName", miniMissionName},
               {"missionStartedType", missionStartedType}});
}

// "lastMissionID" is the id + 1; -1 (no level yet) is sent as no value.
EventParams Offer(const std::string& location, int lastMissionID) {
  EventParams p = {{"location", location}};
  // The key is present either way: 4 is sent as 5, and -1 puts an empty EventParams in its place.
  p["lastMissionID"] = lastMissionID == -1 ? EventParams() : EventParams(lastMissionID + 1);
  return p;
}

}  // namespace

void AnalyticsManager::LevelStart(int missionID, const std::string& missionType,
                                  const std::string& missionStartedType) {
  SNPGameProgression::FirebaseEvents::MissionStarted(missionID + 1, Mission(missionType, missionStartedType));
}

void AnalyticsManager::LevelEnd(int missionID, const std::string& missionType, const std::string& missionStartedType) {
  SNPGameProgression::FirebaseEvents::MissionComplete(Mission(missionType, missionStartedType));
  // The count does not include this level yet, so + 1 is the level just finished and + 2 the one
  // now reached: finishing the first level (0) reports level 2.
  SNPGameProgression::FirebaseEvents::LevelUp(missionID + 2);
  engine::SceneManager::UnloadUnusedAssetsAsync();
  engine::GC::Collect();
}

void AnalyticsManager::OptionalLevelStart(int lastMissionID, int optionalLevelID,
                                          const std::string& optionalLevelName) {
  Optional("optionalMissionStarted", lastMissionID, optionalLevelID, optionalLevelName);
}
void AnalyticsManager::OptionalLevelEnd(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName) {
  Optional("optionalLevelCompleted", lastMissionID, optionalLevelID, optionalLevelName);
}
void AnalyticsManager::OptionalLevelFailed(int lastMissionID, int optionalLevelID,
                                           const std::string& optionalLevelName) {
  Optional("optionalLevelFailed", lastMissionID, optionalLevelID, optionalLevelName);
}

void AnalyticsManager::MiniLevelStart(int missionID, int miniMissionID, const std::string& miniMissionName,
                                      const std::string& missionStartedType) {
  Mini("miniLevelStarted", missionID, miniMissionID, miniMissionName, missionStartedType);
}
void AnalyticsManager::MiniLevelEnd(int missionID, int miniMissionID, const std::string& miniMissionName,
                                    const std::string& missionStartedType) {
  Mini("miniLevelCompleted", missionID, miniMissionID, miniMissionName, missionStartedType);
}

void AnalyticsManager::RVImpression(const std::string& location, int lastMissionID) {
  EventParams p = Offer(location, lastMissionID);
  // Readiness is sampled at the moment of the call, so the impression and a later click on the
  // same offer may carry different values.
  p["adReady"] = SNPRewardedAds::IsReady();
  Send("rvImpression", p);
}
void AnalyticsManager::RVClicked(const std::string& location, int lastMissionID) {
  EventParams p = Offer(location, lastMissionID);
  p["adReady"] = SNPRewardedAds::IsReady();
  Send("rvClicked", p);
}
void AnalyticsManager::RVWatched(const std::string& location, int lastMissionID) {
  Send("rvWatched", Offer(location, lastMissionID));
}

}  // namespace game
