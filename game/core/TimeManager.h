// The daily timer: a claimed daily reward starts a countdown to the next local midnight; once the
// clock passes it the next reward is due. Survives scene loads.
#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/store/DateTime.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class TimeManager : public engine::Component, public Singleton<TimeManager> {
 public:
  static inline PersistedInt TIMESET{"TimeSet"};
  static inline PersistedString ENDTIME{"EndTime"};

  engine::DateTime endTime;
  bool timeOver = false;

  bool IsTimeOver() const { return timeOver; }
  // Stand-in until the daily timer's issue: the countdown text of the daily-reward screen.
  std::string GetRemainingTime() const { return "00:00:00"; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  void Check();
  bool haveEnd_ = false;
};

}  // namespace game
