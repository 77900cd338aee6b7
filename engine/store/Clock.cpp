#include "engine/store/Clock.h"

#include <ctime>
#include <optional>

namespace engine::Clock {
namespace {
std::optional<DateTime> frozen;

DateTime FromTm(const std::tm& tm) {
  // A leap second (60) would make an invalid value: hold it at 59.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

void SystemNow(DateTime& local, DateTime& utc) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  local = FromTm(tm);
  gmtime_r(&now, &tm);
  utc = FromTm(tm);
}
}  // namespace

DateTime Now() {
  if (frozen) return *frozen;
  DateTime local, utc;
  SystemNow(local, utc);
  return local;
}

DateTime UtcNow() {
  DateTime local, utc;
  SystemNow(local, utc);
  if (!frozen) return utc;
  // The frozen local time, shifted by the device's current offset from UTC.
  return frozen->AddSeconds(DateTime::SecondsBetween(local, utc));
}

DateTime Today() { return Now().Date(); }

void SetNow(const DateTime& local) { frozen = local; }
void Advance(std::int64_t seconds) { frozen = Now().AddSeconds(seconds); }
void UseSystem() { frozen.reset(); }

}  // namespace engine::Clock
