/*
 * Checks an integer kept in the preferences against a table of stored values, ranges and steps.
 * Each row writes the raw value past the counter, reads it twice and then adds to it, comparing
 * both the answers and what is stored.
 */
#include "game/core/PersistedProperty.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace game::testing {
namespace {

TEST(PersistedInt, StoredValuesOutOfReachReadClampedAndAddSaturates) {
  struct Case {
    int stored, min, max, delta;
    int wantGet, wantAfterAdd;
    bool logged;
  };
  // Add starts from the clamped value, not the stored one: INT_MIN in the range 0 to kMaxCount
  // reads 0, so adding 1 stores 1.
  const Case cases[] = {
      {41, 0, kMaxCount, 1, 41, 42, false},
      {kMaxCount, 0, kMaxCount, 1, kMaxCount, kMaxCount, false},
      {INT_MAX, 0, kMaxCount, 1, kMaxCount, kMaxCount, true},
      {INT_MIN, 0, kMaxCount, 1, 0, 1, true},
      {-5, 0, kMaxCount, -1, 0, 0, true},
      {INT_MAX, INT_MIN, INT_MAX, 1, INT_MAX, INT_MAX, false},
      {INT_MIN, INT_MIN, INT_MAX, -1, INT_MIN, INT_MIN, false},
      {100, 0, INT_MAX, -250, 100, 0, false},  // spending more coins than there are
      {INT_MAX - 10, 0, INT_MAX, 450, INT_MAX - 10, INT_MAX, false},
  };
  for (const Case& c : cases) {
    engine::Prefs::OpenInMemory();
    PersistedInt counter("Counter", c.min, c.max);
    engine::Prefs::SetInt("Counter", c.stored);
    engine::LogCapture log;
    EXPECT_EQ(counter.Get(), c.wantGet) << c.stored;
    // The second read shows that the error is not logged again for the same stored value.
    EXPECT_EQ(counter.Get(), c.wantGet) << c.stored;
    EXPECT_EQ(log.Errors(), c.logged ? 1 : 0) << "once per stored value: " << c.stored;
    EXPECT_EQ(engine::Prefs::GetInt("Counter"), c.stored) << "a read alone changes nothing stored";
    EXPECT_EQ(counter.Add(c.delta), c.wantAfterAdd) << c.stored;
    EXPECT_EQ(engine::Prefs::GetInt("Counter"), c.wantAfterAdd) << c.stored;
  }
  engine::Prefs::Close();
}

}  // namespace
}  // namespace game::testing
