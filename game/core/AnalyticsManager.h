// Builds the game's analytics events and hands them to the services SDK: missions of every level,
// optional missions of VIP levels, mini missions of the stages of the first ten levels, and the
// impression, click and watch of every rewarded-video offer. Survives scene loads.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class AnalyticsManager : public engine::Component, public Singleton<AnalyticsManager> {
 public:
  // missionID: the completed-level count (before this level is added, for the end).
  static void LevelStart(int missionID, const std::string& missionType, const std::string& missionStartedType);
  // Also releases unused assets once the two events are out.
  static void LevelEnd(int missionID, const std::string& missionType, const std::string& missionStartedType);

  // lastMissionID: the completed-level count minus 1; optionalLevelID: the VIP track's index.
  static void OptionalLevelStart(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName);
  static void OptionalLevelEnd(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName);
  static void OptionalLevelFailed(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName);

  // A stage of a level: miniMissionID is its running number from 1. Sent only on the first ten
  // levels (completed-level count up to 9) and never on a VIP level.
  static void MiniLevelStart(int missionID, int miniMissionID, const std::string& miniMissionName,
                             const std::string& missionStartedType);
  static void MiniLevelEnd(int missionID, int miniMissionID, const std::string& miniMissionName,
                           const std::string& missionStartedType);

  // A rewarded-video offer. lastMissionID -1 is sent as no value.
  static void RVImpression(const std::string& location, int lastMissionID);
  static void RVClicked(const std::string& location, int lastMissionID);
  static void RVWatched(const std::string& location, int lastMissionID);

  void OnCreated() override {
    AssignInstance(this);
    engine::DontDestroyOnLoad(gameObject());
  }
};

}  // namespace game
