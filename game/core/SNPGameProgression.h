// The services SDK's mission and level events.
#pragma once
#include "game/core/SNPAnalytics.h"

namespace game {

class SNPGameProgression {
 public:
  class FirebaseEvents {
   public:
    static void MissionStarted(int missionID, const EventParams& additionalParams);
    static void MissionComplete(const EventParams& additionalParams);
    static void LevelUp(int level, const EventParams& additionalParams = EventParams::object());
    static int currentLevel();

   private:
    friend class SNPCore;  // forgets the level when the SDK shuts down
    static inline int sdkLevel_ = 0;
  };
};

}  // namespace game
