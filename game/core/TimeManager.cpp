#include "game/core/TimeManager.h"

#include <cstdio>

#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "game/core/CoreLinks.h"

namespace game {

void TimeManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
  if (!Counting()) return;
  ReadEndTime();
}

// The text is written in the culture of the day; a later change of the device's culture must not
// lose it, so the other cultures are tried after the current one (no two formats read alike).
void TimeManager::ReadEndTime() {
  const std::string& stored = ENDTIME.Get();
  std::optional<engine::DateTime> parsed = engine::Culture::TryParse(stored);
  for (std::string_view culture : engine::Culture::Names())
    if (!parsed && culture != engine::Culture::Current()) parsed = engine::Culture::TryParse(stored, culture);
  if (!parsed) {
    engine::Log::Error("daily timer: cannot read the stored end time '" + stored + "'; the reward is due now");
    MarkOver();
    return;
  }
  endTime = *parsed;
  Update();
}

void TimeManager::OnFrame() {
  if (timeOver || !Counting()) return;
  Update();
}

// Any writer of the flag (a claim, an undone claim, a reset) moves the store on, so no change is
// missed; a frame without one costs no store read.
bool TimeManager::Counting() {
  if (storeWatch_.Moved()) counting_ = TIMESET.Get() == 1;
  return counting_;
}

void TimeManager::Update() {
  const engine::DateTime now = engine::Clock::Now();
  remainingTime = engine::DateTime::SecondsBetween(now, endTime);
  // No countdown is ever longer than a day: an end further away was set while the clock ran
  // ahead, and once the clock is put right it would hold the reward back for as long.
  if (remainingTime > kDaySeconds) {
    engine::Log::Warning("daily timer: the end time " + engine::Culture::Format(endTime) +
                         " is more than a day away; the next reward is due at the coming midnight");
    endTime = engine::Clock::Today().AddDays(1);
    ENDTIME.Set(engine::Culture::Format(endTime));
    remainingTime = engine::DateTime::SecondsBetween(now, endTime);
  }
  Check();
}

void TimeManager::Check() {
  if (engine::Clock::Now() > endTime) MarkOver();
}

// The daily track answers through the store, not its manager: that may not exist yet when this
// runs at creation.
void TimeManager::MarkOver() {
  timeOver = true;
  Tell(coreLinks.tracks.dailyTimeOver);
}

void TimeManager::SetTime() {
  if (TIMESET.Get() == 0) TIMESET.Set(1);
  endTime = engine::Clock::Today().AddDays(1);
  ENDTIME.Set(engine::Culture::Format(endTime));
  remainingTime = engine::DateTime::SecondsBetween(engine::Clock::Now(), endTime);
  timeOver = false;
}

std::string TimeManager::GetRemainingTime() {
  std::int64_t seconds = remainingTime > 0 ? remainingTime : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  timeformat = text;
  return timeformat;
}

}  // namespace game
