#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"

using namespace engine;

namespace {
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

struct Item {
  std::string name;
  int price = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, name, price)
}  // namespace

TEST(Json, DeepNestingIsRejectedBeforeParsing) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"100000 open arrays", std::string(100000, '[')},
      {"100000 balanced arrays", Nested(100000)},
      {"deep objects", Nested(100000, "{\"a\":", "}")},
      // An escaped backslash ends before the quote: the brackets after it are outside the string.
      {"after an escaped backslash", "[\"\\\\\"," + Nested(70) + "]"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(ParseJson(c.text), std::nullopt) << c.name;
    EXPECT_EQ(log.Count("nested deeper than 64"), 1) << c.name;
  }
}

TEST(Json, DepthLimitIsInclusive) {
  EXPECT_TRUE(ParseJson(Nested(64)));
  EXPECT_FALSE(ParseJson(Nested(65)));
  EXPECT_TRUE(ParseJson("[[1]]", 2));
  LogCapture log;
  EXPECT_FALSE(ParseJson("{\"a\":\n  [[1]]}", 2, "levels.json"));
  EXPECT_EQ(log.Count("levels.json: nested deeper than 2 levels at line 2, column 4"), 1);
}

TEST(Json, BracketsInsideStringsDoNotCount) {
  const std::string brackets(200, '[');
  auto plain = ParseJson("{\"a\":\"" + brackets + "\"}");
  ASSERT_TRUE(plain);
  EXPECT_EQ((*plain)["a"], brackets);
  auto escapedQuote = ParseJson("[\"\\\"" + brackets + "\"]");
  ASSERT_TRUE(escapedQuote);
  EXPECT_EQ((*escapedQuote)[0], "\"" + brackets);
}

TEST(Json, MalformedInputLogsWhereAndWhy) {
  const char* cases[] = {"", "{\"a\":1,}", "[1 2]", "{\"a\"}", "\"unterminated", "]]]", "{\"a\":1} trailing"};
  for (const char* text : cases) {
    LogCapture log;
    EXPECT_EQ(ParseJson(text, 64, "prices"), std::nullopt) << text;
    EXPECT_EQ(log.Errors(), 1) << text;
    EXPECT_EQ(log.Count("prices: malformed JSON: "), 1) << text;
    EXPECT_EQ(log.Count("line 1, column"), 1) << text;
  }
}

TEST(Json, ReadRecordNamesTheRecordOnAMissingFieldOrWrongType) {
  auto good = ReadRecord<Item>(*ParseJson(R"({"name":"Cherry","price":30})"), "item Cherry");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->name, "Cherry");
  EXPECT_EQ(good->price, 30);

  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"name":"Cherry"})", "'price' not found"},
      {R"({"name":"Cherry","price":"thirty"})", "must be number"},
      {R"([1, 2])", "with array"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(ReadRecord<Item>(*ParseJson(c.text), "item Cherry"), std::nullopt) << c.text;
    EXPECT_EQ(log.Count("item Cherry: bad record: "), 1) << c.text;
    EXPECT_EQ(log.Count(c.reason), 1) << c.text;
  }
}

TEST(Json, LoadJsonResourceParsesOrReports) {
  TempDir dir;
  std::ofstream(dir / "items.json") << R"([{"name":"Kiwi","price":5}])";
  std::ofstream(dir / "broken.json") << R"([{"name":)";
  DataPaths::SetGameDataDir(dir.path());
  auto items = LoadJsonResource("items");
  ASSERT_TRUE(items);
  EXPECT_EQ((*items)[0]["name"], "Kiwi");

  LogCapture log;
  EXPECT_EQ(LoadJsonResource("broken"), std::nullopt);
  EXPECT_EQ(log.Count("broken: malformed JSON"), 1);
  EXPECT_EQ(LoadJsonResource("absent"), std::nullopt);
  EXPECT_EQ(log.Count("'absent' not found"), 1);
  DataPaths::SetGameDataDir({});
}
