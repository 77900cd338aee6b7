#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/AssetCaches.h"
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

// Unloading unused assets lets go of what only a cache holds, so a long run keeps what its scene
// uses, not everything it ever met; whatever is still held stays the very same object.
TEST(Assets, UnloadingUnusedAssetsLetsGoOfWhatNoOneHoldsAndKeepsWhatIsHeld) {
  struct Made {
    int serial;
  };
  int made = 0;
  auto maker = [&] { return std::make_shared<Made>(Made{++made}); };
  Assets<Made>::Register("Held", maker);
  Assets<Made>::Register("Loose", maker);
  Assets<Made>::Put("Put", std::make_shared<Made>(Made{100}));
  static AssetCache<int, std::shared_ptr<Made>> cache{[](const auto& m) { return m.use_count() > 1; }};
  static std::shared_ptr<Made> slot;
  static const bool added = (AssetCaches::Add([] { return AssetCaches::DropUnused(slot); }), true);
  (void)added;

  auto held = Assets<Made>::Load("Held");
  Assets<Made>::Load("Loose");
  auto heldInCache = cache.Get(1, maker);
  cache.Get(2, maker);
  slot = maker();
  const int before = made;
  EXPECT_GE(AssetCaches::UnloadUnused(), 3);

  struct Row {
    const char* what;
    std::function<std::shared_ptr<Made>()> again;
    bool madeAgain;
    std::shared_ptr<Made> same;  // what a kept asset must still be
  };
  const std::vector<Row> rows = {
      {"a held registered asset", [] { return Assets<Made>::Load("Held"); }, false, held},
      {"a loose registered asset", [] { return Assets<Made>::Load("Loose"); }, true, nullptr},
      {"a put asset, which nothing could make again", [] { return Assets<Made>::Load("Put"); }, false, nullptr},
      {"a held cached asset", [&] { return cache.Get(1, maker); }, false, heldInCache},
      {"a loose cached asset", [&] { return cache.Get(2, maker); }, true, nullptr},
  };
  for (const Row& row : rows) {
    const int was = made;
    auto asset = row.again();
    ASSERT_TRUE(asset) << row.what;
    EXPECT_EQ(made > was, row.madeAgain) << row.what;
    if (row.same) {
      EXPECT_EQ(asset, row.same) << row.what;
    }
  }
  EXPECT_EQ(Assets<Made>::Load("Put")->serial, 100);
  EXPECT_EQ(slot, nullptr) << "a loose slot is emptied";
  EXPECT_GT(made, before);
}
