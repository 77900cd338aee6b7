#include <gtest/gtest.h>

#include "engine/core/Assets.h"

using namespace engine;

namespace {
struct Picture {
  std::string name;
};
}  // namespace

TEST(Assets, ARegisteredPathIsMadeOnceOnFirstLoadAndShared) {
  int made = 0;
  Assets<Picture>::Register("Icons/Cookie", [&] {
    ++made;
    return std::make_shared<Picture>(Picture{"cookie"});
  });
  EXPECT_EQ(made, 0);
  auto a = Assets<Picture>::Load("Icons/Cookie");
  auto b = Assets<Picture>::Find("Icons/Cookie");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "cookie");
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
}

TEST(Assets, AMissingPathLogsOnceAndGivesTheFallback) {
  Assets<Picture>::SetFallback([] { return std::make_shared<Picture>(Picture{"missing"}); });
  LogCapture log;
  auto a = Assets<Picture>::Load("Icons/Nothing");
  auto b = Assets<Picture>::Load("Icons/Nothing");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "missing");
  EXPECT_EQ(a, b);
  EXPECT_EQ(log.Count("Icons/Nothing"), 1);
  EXPECT_EQ(Assets<Picture>::Find("Icons/Nothing"), nullptr);
}

TEST(Assets, WithoutAFallbackAMissingPathGivesNullAndNoCrash) {
  struct Other {};
  LogCapture log;
  EXPECT_EQ(Assets<Other>::Load("x"), nullptr);
  EXPECT_EQ(log.Errors(), 1);
}
