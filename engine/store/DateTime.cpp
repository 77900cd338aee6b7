/*
 * Converts between calendar fields and a count of seconds from 1970-01-01 00:00:00, and does date
 * arithmetic on that count. AddDays goes through AddSeconds, which converts to seconds, adds and
 * converts back, so carries across months and leap years need no code of their own. No time zone
 * is involved: both ends are read as plain calendar time.
 */
#include "engine/store/DateTime.h"

#include <cstdio>

namespace engine {
namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to y-m-d on the proleptic Gregorian calendar (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the year's end: February 2024 belongs
  // to 2023.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 gives the days before it: 0, 31, 61 and so on.
  const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
  // 1970-01-01 itself, era 4 and doe 135080 add up to 719468, giving 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing. On the era's last day, 146096, this leaves 145999 and
  // year 399; without the last term it would be year 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the year before, so they get it back here.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Plain division rounds toward zero; this rounds down, so times before 1970 fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a bad month lets IsValid() refuse it through the day test, with no month test of
  // its own.
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap);
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string DateTime::IsoText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
  DateTime t;
  // For -1 second, days is -1 and rest is 86399, which gives 1969-12-31 23:59:59. Rounding down
  // keeps rest within 0 to 86399.
  std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  std::int64_t rest = seconds - days * kSecondsPerDay;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

// The result is not range-checked: a day after 9999-12-31 is in year 10000, which IsValid()
// refuses.
DateTime DateTime::AddSeconds(std::int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
DateTime DateTime::AddDays(int days) const { return AddSeconds(std::int64_t{days} * kSecondsPerDay); }
DateTime DateTime::Date() const { return {year, month, day, 0, 0, 0}; }

std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  // Positive when to is the later time, negative when it is the earlier.
  return to.ToSeconds() - from.ToSeconds();
}

}  // namespace engine
