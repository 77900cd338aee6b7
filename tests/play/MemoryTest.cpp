// The peak resident memory the soak compares, read out of the process's status text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autoplay/Memory.h"

namespace autoplay::testing {
namespace {

struct StatusRow {
  const char* name;
  const char* status;
  // Empty when the text yields no peak: the key absent, its number missing or negative, or a unit
  // other than kB.
  std::optional<long> kib;
};

// In the last row a plain search for the key would stop inside XVmHWM and give 7; matching the
// whole key gives 8.
const StatusRow kStatusRows[] = {
    {"among the other lines", "Name:\tdessert\nVmPeak:\t  900 kB\nVmHWM:\t  123456 kB\nVmRSS:\t 1000 kB\n", 123456},
    {"as the last line without its newline", "VmRSS:\t1 kB\nVmHWM:\t42 kB", 42},
    {"absent", "Name:\tdessert\nVmRSS:\t1000 kB\n", std::nullopt},
    {"without a number", "VmHWM:\t kB\n", std::nullopt},
    {"in another unit", "VmHWM:\t12 MB\n", std::nullopt},
    {"negative", "VmHWM:\t-5 kB\n", std::nullopt},
    {"a lookalike key first", "XVmHWM:\t7 kB\nVmHWM:\t8 kB\n", 8},
};

TEST(MemoryTest, ThePeakIsReadOnlyFromAWellFormedLine) {
  for (const StatusRow& row : kStatusRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PeakResidentKiB(row.status), row.kib);
  }
}

TEST(MemoryTest, ThisProcessHasAPeakThatNeverFalls) {
  std::optional<long> before = PeakResidentKiB();
  // Fatal, since the next line dereferences the value.
  ASSERT_TRUE(before) << "Linux gives VmHWM";
  EXPECT_GT(*before, 0);
  std::string big(32 << 20, 'x');  // touched, so resident
  std::optional<long> after = PeakResidentKiB();
  ASSERT_TRUE(after);
  // Equality is allowed: if this process had already peaked higher, the string leaves the mark
  // where it was.
  EXPECT_GE(*after, *before);
  // The string's 32 << 20 bytes are 32 << 10 = 32768 in KiB, the unit of the peak.
  EXPECT_GE(*after, 32 << 10) << "the string alone is resident" << big.back();
}

}  // namespace
}  // namespace autoplay::testing
