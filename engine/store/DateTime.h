// A calendar date and time of day, to the second, with no time zone: the clock gives local time
// in it. Arithmetic runs on the fields as if they were UTC, so a DST change never makes a day
// 23 or 25 hours long and "midnight plus one day" is always the next midnight.
#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
  int year = 1970;  // 1..9999
  int month = 1;    // 1..12
  int day = 1;      // 1..days in the month
  int hour = 0;     // 0..23
  int minute = 0;
  int second = 0;

  // Field-wise order, which is chronological for valid values.
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

  bool IsValid() const;
  DateTime AddSeconds(std::int64_t seconds) const;
  DateTime AddDays(int days) const;
  // Midnight at the start of the same day.
  DateTime Date() const;

  // Seconds from 1970-01-01 00:00:00 to these fields, read as UTC.
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t seconds);
  // "YYYY-MM-DDThh:mm:ss", the form the stored and logged times use.
  std::string IsoText() const;
  // to minus from, in seconds.
  static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);
  static int DaysInMonth(int year, int month);
};

}  // namespace engine
