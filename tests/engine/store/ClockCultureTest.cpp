/*
 * Checks calendar arithmetic, the replaceable clock and the reading and writing of dates per
 * culture. DateTime holds plain calendar fields and converts to and from a count of seconds, which
 * the arithmetic tests compare with the C library. The clock and the current culture are shared by
 * the whole process, so their fixtures put them back after each test. The culture tests write a
 * time as text and read it back, expecting either the exact time or nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Clock.h"
#include "engine/store/Culture.h"
#include "engine/store/DateTime.h"

using namespace engine;

TEST(DateTime, ArithmeticCrossesDaysMonthsYearsAndLeapDays) {
  struct Case {
    DateTime from;
    std::int64_t seconds;
    DateTime expected;
  };
  // The century years matter: 2100 has no 29 February although it divides by 4, while 2000 has one
  // because it divides by 400. The 1969 case crosses from negative to positive seconds, and 30
  // days from 31 January 2024 pass the leap day to reach 1 March.
  const Case cases[] = {
      {{2024, 2, 28, 23, 59, 30}, 30, {2024, 2, 29, 0, 0, 0}},
      {{2023, 2, 28, 12, 0, 0}, 86400, {2023, 3, 1, 12, 0, 0}},
      {{2100, 2, 28, 0, 0, 0}, 86400, {2100, 3, 1, 0, 0, 0}},
      {{2000, 2, 28, 0, 0, 0}, 86400, {2000, 2, 29, 0, 0, 0}},
      {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
      {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
      {{1969, 12, 31, 23, 0, 0}, 7200, {1970, 1, 1, 1, 0, 0}},
      {{2024, 1, 31, 10, 0, 0}, 30LL * 86400, {2024, 3, 1, 10, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.expected) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    EXPECT_EQ(DateTime::SecondsBetween(c.from, c.expected), c.seconds);
  }
  EXPECT_EQ((DateTime{2024, 12, 31, 8, 0, 0}.AddDays(1)), (DateTime{2025, 1, 1, 8, 0, 0}));
  EXPECT_EQ((DateTime{2024, 3, 1, 8, 0, 0}.AddDays(-1)), (DateTime{2024, 2, 29, 8, 0, 0}));
}

TEST(DateTime, SecondsAgreeWithTheCLibrary) {
  // Runs from January 1900 to late 2169. The extra 3671 s, or 1 h 1 min 11 s, shifts the time of
  // day at each step, so dates are not tested at midnight alone.
  for (std::int64_t t = -86400LL * 365 * 70; t < 86400LL * 365 * 200; t += 86400LL * 37 + 3671) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    // The C library counts years from 1900 and months from 0.
    DateTime d{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    ASSERT_EQ(d.ToSeconds(), t);
    ASSERT_EQ(DateTime::FromSeconds(t), d);
  }
}

TEST(DateTime, NextMidnightIsADayAfterTodaysDateWhateverTheTime) {
  // 2024-03-31 is a 23-hour day in much of Europe: field arithmetic must not notice.
  DateTime lateClaim{2024, 3, 30, 23, 59, 30};
  EXPECT_EQ(DateTime::SecondsBetween(lateClaim, lateClaim.Date().AddDays(1)), 30);
  DateTime earlyClaim{2024, 3, 31, 0, 0, 10};
  EXPECT_EQ(earlyClaim.Date().AddDays(1), (DateTime{2024, 4, 1, 0, 0, 0}));
  // 86400 - 10 = 86390. Counting real elapsed time in a zone that loses an hour that day would
  // give 82790.
  EXPECT_EQ(DateTime::SecondsBetween(earlyClaim, earlyClaim.Date().AddDays(1)), 86390);
}

TEST(DateTime, OrderIsChronological) {
  // The earlier time has the larger day, hour, minute and second, so an order that did not look at
  // the month before them would fail.
  DateTime a{2024, 1, 31, 23, 59, 59};
  DateTime b{2024, 2, 1, 0, 0, 0};
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_EQ(a.AddSeconds(1), b);
  EXPECT_LT((DateTime{2023, 12, 31, 23, 0, 0}), (DateTime{2024, 1, 1, 0, 0, 0}));
}

class ClockTest : public testing::Test {
 protected:
  // Runs even when an assertion ends the test early, so a frozen time cannot leak into later
  // tests.
  void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, OverrideFreezesAndAdvancesUntilSystemIsRestored) {
  Clock::SetNow({2024, 5, 10, 23, 59, 30});
  EXPECT_EQ(Clock::Now(), (DateTime{2024, 5, 10, 23, 59, 30}));
  EXPECT_EQ(Clock::Today(), (DateTime{2024, 5, 10, 0, 0, 0}));
  // 45 s from 23:59:30 crosses midnight, so Today has to move along with Now.
  Clock::Advance(45);
  EXPECT_EQ(Clock::Now(), (DateTime{2024, 5, 11, 0, 0, 15}));
  EXPECT_EQ(Clock::Today(), (DateTime{2024, 5, 11, 0, 0, 0}));
  Clock::Advance(-3600);
  EXPECT_EQ(Clock::Now(), (DateTime{2024, 5, 10, 23, 0, 15}));

  Clock::UseSystem();
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  DateTime system{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // The two clocks are read one after the other, so a second may tick over in between.
  EXPECT_LE(std::llabs(DateTime::SecondsBetween(system, Clock::Now())), 2);
  EXPECT_TRUE(Clock::Now().IsValid());
}

TEST_F(ClockTest, UtcFollowsTheLocalZoneOffset) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may overwrite or free the text that getenv pointed to.
  std::string saved = old ? old : "";
  setenv("TZ", "XST+5", 1);  // five hours behind UTC, no DST
  // Makes the C library read TZ again; localtime_r is not required to do so by itself.
  tzset();
  EXPECT_NEAR(static_cast<double>(DateTime::SecondsBetween(Clock::Now(), Clock::UtcNow())), 5 * 3600, 2);
  // The overriding time is taken as local time: 22:00 plus five hours is 03:00 on the next day.
  Clock::SetNow({2024, 5, 10, 22, 0, 0});
  EXPECT_EQ(Clock::UtcNow(), (DateTime{2024, 5, 11, 3, 0, 0}));
  // An unset TZ and an empty one are different settings, so the variable is removed if it was not
  // there before.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

class CultureTest : public testing::Test {
 protected:
  void TearDown() override { Culture::SetCurrent("invariant"); }
};

TEST_F(CultureTest, FormatsTheGeneralDateAndTimeOfEachCulture) {
  struct Case {
    const char* culture;
    DateTime time;
    const char* text;
  };
  // On the 12-hour clock midnight and noon are both written as 12 and differ only in AM and PM.
  // en-US leaves month, day and hour unpadded but still pads minutes and seconds.
  const Case cases[] = {
      {"invariant", {2024, 1, 2, 0, 0, 0}, "01/02/2024 00:00:00"},
      {"invariant", {2024, 12, 31, 23, 59, 59}, "12/31/2024 23:59:59"},
      {"en-US", {2024, 1, 2, 0, 0, 0}, "1/2/2024 12:00:00 AM"},
      {"en-US", {2024, 1, 2, 12, 30, 5}, "1/2/2024 12:30:05 PM"},
      {"en-US", {2024, 12, 31, 23, 59, 59}, "12/31/2024 11:59:59 PM"},
      {"en-US", {2024, 7, 4, 9, 5, 0}, "7/4/2024 9:05:00 AM"},
      {"de-DE", {2024, 1, 2, 0, 0, 0}, "02.01.2024 00:00:00"},
      {"de-DE", {2024, 12, 31, 23, 59, 59}, "31.12.2024 23:59:59"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Culture::SetCurrent(c.culture));
    EXPECT_EQ(Culture::Format(c.time), c.text) << c.culture;
    EXPECT_EQ(Culture::TryParse(c.text), c.time) << c.culture << " " << c.text;
  }
}

TEST_F(CultureTest, EachCultureRoundTripsEverySecondOfTheDayAndManyDates) {
  for (const char* culture : {"invariant", "en-US", "de-DE"}) {
    Culture::SetCurrent(culture);
    // A leap day is used, and every second covers each switch between AM and PM and each change in
    // the number of hour digits.
    for (std::int64_t s = 0; s < 86400; ++s) {
      DateTime t = DateTime{2024, 2, 29, 0, 0, 0}.AddSeconds(s);
      ASSERT_EQ(Culture::TryParse(Culture::Format(t)), t) << culture << " " << Culture::Format(t);
    }
    // Steps of 3001 days and 7919 s give about 1200 dates. The year is tested before a date is
    // written, so none reaches five digits.
    for (DateTime t{1, 1, 1, 0, 0, 0}; t.year < 9999; t = t.AddSeconds(86400LL * 3001 + 7919)) {
      ASSERT_EQ(Culture::TryParse(Culture::Format(t)), t) << culture << " " << Culture::Format(t);
    }
  }
}

TEST_F(CultureTest, TextOfAnotherCultureDoesNotParse) {
  // Day and month both below 13, so a lenient parser could misread one as the other.
  const DateTime time{2024, 3, 4, 5, 6, 7};
  // The same time is 03/04/2024 05:06:07, 3/4/2024 5:06:07 AM and 04.03.2024 05:06:07. The first
  // two agree on the order of month and day and are told apart by padding and the AM mark.
  const char* cultures[] = {"invariant", "en-US", "de-DE"};
  for (const char* writer : cultures) {
    Culture::SetCurrent(writer);
    std::string text = Culture::Format(time);
    for (const char* reader : cultures) {
      Culture::SetCurrent(reader);
      // One side is a string_view so that the text is compared and not the pointers.
      if (std::string_view(reader) == writer)
        EXPECT_EQ(Culture::TryParse(text), time);
      else
        EXPECT_EQ(Culture::TryParse(text), std::nullopt) << text << " read as " << reader;
    }
  }
}

TEST_F(CultureTest, MalformedTextGivesNothing) {
  struct Case {
    const char* culture;
    const char* text;
  };
  // Besides impossible dates and times, this covers text that is nearly right: a trailing space,
  // missing or extra digits, missing padding, and the hours 0 and 13 on a 12-hour clock.
  const Case cases[] = {
      {"invariant", ""},
      {"invariant", "garbage"},
      {"invariant", "13/01/2024 00:00:00"},
      {"invariant", "02/30/2024 00:00:00"},
      {"invariant", "02/29/2023 00:00:00"},
      {"invariant", "01/02/2024 24:00:00"},
      {"invariant", "01/02/2024 00:60:00"},
      {"invariant", "01/02/2024 00:00:00 "},
      {"invariant", "1/2/2024 00:00:00"},
      {"invariant", "01/02/20245 00:00:00"},
      {"invariant", "01/02/2024 00:00"},
      {"invariant", "00/00/0000 00:00:00"},
      {"invariant", "-1/02/2024 00:00:00"},
      {"en-US", "1/2/2024 0:00:00 AM"},
      {"en-US", "1/2/2024 13:00:00 PM"},
      {"en-US", "1/2/2024 1:00:00 XM"},
      {"en-US", "1/2/2024 1:00:00"},
      {"en-US", "1/2/2024 1:00:00 A"},
      {"en-US", "123/2/2024 1:00:00 AM"},
      {"de-DE", "2.1.2024 00:00:00"},
      {"de-DE", "31.04.2024 00:00:00"},
  };
  for (const auto& c : cases) {
    Culture::SetCurrent(c.culture);
    EXPECT_EQ(Culture::TryParse(c.text), std::nullopt) << c.culture << " '" << c.text << "'";
  }
}

TEST_F(CultureTest, UnknownCultureFallsBackToInvariant) {
  // Starting from another culture shows that an unknown name switches to invariant instead of
  // leaving the current one in place.
  Culture::SetCurrent("de-DE");
  LogCapture log;
  EXPECT_FALSE(Culture::SetCurrent("xx-YY"));
  EXPECT_EQ(Culture::Current(), "invariant");
  EXPECT_EQ(log.Count("xx-YY"), 1);
  EXPECT_TRUE(Culture::SetCurrent(""));
  EXPECT_EQ(Culture::Current(), "invariant");
}
