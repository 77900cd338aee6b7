#include "game/core/TimeManager.h"

#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "game/catalogues/DailyUnlockManager.h"

namespace game {

void TimeManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
  if (TIMESET.Get() != 1) return;
  if (auto parsed = engine::Culture::TryParse(ENDTIME.Get())) {
    endTime = *parsed;
    haveEnd_ = true;
    Check();
  } else {
    // The end moment is lost (another culture wrote it, or it is damaged): the reward is due.
    engine::Log::Error("daily timer: cannot read the stored end time '" + ENDTIME.value + "'; the reward is due now");
    timeOver = true;
    DailyUnlockManager::DAILYITEMUNLOCKED.Set(0);
    DailyUnlockManager::DAILYRVWATCHED.Set(0);
  }
}

void TimeManager::OnFrame() {
  if (haveEnd_ && !timeOver && TIMESET.Get() == 1) Check();
}

void TimeManager::Check() {
  if (engine::Clock::Now() <= endTime) return;
  timeOver = true;
  DailyUnlockManager::DAILYITEMUNLOCKED.Set(0);
  DailyUnlockManager::DAILYRVWATCHED.Set(0);
}

}  // namespace game
