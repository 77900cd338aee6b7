// Builds the game's mission events and hands them to the services SDK. Survives scene loads.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

class AnalyticsManager : public engine::Component, public Singleton<AnalyticsManager> {
 public:
  // missionID: the completed-level count.
  static void LevelStart(int missionID, const std::string& missionType, const std::string& missionStartedType);
  static void LevelEnd(int missionID, const std::string& missionType, const std::string& missionStartedType);
  static void OptionalLevelStart(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName);
  static void OptionalLevelEnd(int lastMissionID, int optionalLevelID, const std::string& optionalLevelName);
  // A rewarded-video offer shown, pressed, and its reward earned; lastMissionID -1 sends no
  // mission number.
  static void RVImpression(const std::string& location, int lastMissionID);
  static void RVClicked(const std::string& location, int lastMissionID);
  static void RVWatched(const std::string& location, int lastMissionID);

  void OnCreated() override {
    AssignInstance(this);
    engine::DontDestroyOnLoad(gameObject());
  }
};

}  // namespace game
