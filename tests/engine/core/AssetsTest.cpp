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

namespace made_asset_test {
struct Made {
  int serial;
};
// A struct of assets, as a builder's pieces and their shards are.
struct Pieces {
  std::shared_ptr<Made> whole;
  std::vector<std::shared_ptr<Made>> shards;
};
bool Held(const Pieces& p) {
  using AssetCaches::Held;
  return Held(p.whole) || Held(p.shards);
}
}  // namespace made_asset_test

// A made asset stands in for a builder's function-local static: made on first use, the same
// object while anyone holds it, let go of by an unload once no one does and made again after.
TEST(Assets, AMadeAssetIsLetGoOfOnlyWhenNothingElseHoldsAnyPartOfIt) {
  using made_asset_test::Made;
  using made_asset_test::Pieces;
  static int made = 0;
  static MadeAsset one([] { return std::make_shared<Made>(Made{++made}); });
  static MadeAsset pieces([] {
    return Pieces{std::make_shared<Made>(Made{++made}), {std::make_shared<Made>(Made{++made})}};
  });
  static MadeAsset list([] { return std::vector{std::make_shared<Made>(Made{++made})}; });

  EXPECT_FALSE(one.made()) << "nothing is made before it is asked for";
  auto held = one.Get();
  EXPECT_EQ(one.Get(), held) << "asked again, the same asset";
  std::shared_ptr<Made> shard = pieces.Get().shards[0];
  list.Get();
  AssetCaches::UnloadUnused();
  EXPECT_TRUE(one.made()) << "held by a user";
  EXPECT_TRUE(pieces.made()) << "one shard held keeps the whole set";
  EXPECT_FALSE(list.made()) << "nothing holds the list";

  const int was = made;
  EXPECT_EQ(one.Get(), held);
  EXPECT_EQ(pieces.Get().shards[0], shard);
  EXPECT_EQ(made, was);

  held.reset();
  shard.reset();
  AssetCaches::UnloadUnused();
  EXPECT_FALSE(one.made());
  EXPECT_FALSE(pieces.made());
  ASSERT_TRUE(one.Get());
  EXPECT_EQ(one.Get()->serial, was + 1) << "made again when next asked for";
}
