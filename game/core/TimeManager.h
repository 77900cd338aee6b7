// The daily timer: a claimed daily reward starts a countdown to the next local midnight; once the
// clock passes it the next reward is due and the daily claim flags are cleared. Survives scene
// loads; reads the device clock through engine::Clock, which tests freeze and move.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Core.h"
#include "engine/store/DateTime.h"
#include "engine/store/PrefChanges.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class TimeManager : public engine::Component, public Singleton<TimeManager> {
 public:
  static inline PersistedInt TIMESET{"TimeSet"};
  // The end moment as the current culture's date-and-time text.
  static inline PersistedString ENDTIME{"EndTime"};

  engine::DateTime endTime;
  std::int64_t remainingTime = 0;  // seconds; negative once the end has passed
  std::string timeformat;          // the last text GetRemainingTime gave
  bool timeOver = false;

  // Starts a countdown to the next local midnight (a daily reward was claimed).
  void SetTime();
  // "HH:MM:SS" of the remaining time, hours counted in total and never below zero.
  std::string GetRemainingTime();
  bool IsTimeOver() const { return timeOver; }

  void OnCreated() override;
  void OnFrame() override;

 private:
  static constexpr std::int64_t kDaySeconds = 24 * 3600;
  // Whether the stored flag says a countdown runs; the store is read again only after it changed.
  bool Counting();
  engine::PrefWatch storeWatch_;
  bool counting_ = false;
  void ReadEndTime();
  // The remaining time, an end more than a day away brought to the coming midnight, and the check.
  void Update();
  void Check();
  void MarkOver();
};

}  // namespace game
