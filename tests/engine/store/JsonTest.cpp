/*
 * Checks how JSON text becomes a value or a typed record, and that bad input ends as nullopt plus
 * a log message rather than an exception. ParseJson limits nesting before it parses, ReadRecord
 * turns a parsed value into a struct through from_json, and LoadJsonResource finds the text
 * through DataPaths first. The tests match parts of the messages, so the wording, line and column
 * are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"

using namespace engine;

namespace {
// Repeats the opening text, then the closing text: depth 2 gives "[[]]". With the object pieces
// the innermost value is absent, so that text is not valid JSON either, yet the depth message must
// come first.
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
// A record whose own check throws a standard exception, not one of nlohmann's.
void from_json(const nlohmann::json& j, Item& item) {
  // at() throws on a missing key or a non-object and get_to() on a wrong type; ReadRecord has to
  // turn these into a logged reason.
  j.at("name").get_to(item.name);
  j.at("price").get_to(item.price);
  if (item.price < 0) throw std::invalid_argument("no negative prices");
}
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
  // The text starts with an escaped quote, which does not end the string; a scanner that stopped
  // there would count the 200 brackets.
  auto escapedQuote = ParseJson("[\"\\\"" + brackets + "\"]");
  ASSERT_TRUE(escapedQuote);
  EXPECT_EQ((*escapedQuote)[0], "\"" + brackets);
}

TEST(Json, MalformedInputLogsWhereAndWhy) {
  // "]]]" closes what was never opened: it must reach the parser and be reported as malformed, not
  // upset the depth count.
  const char* cases[] = {"", "{\"a\":1,}", "[1 2]", "{\"a\"}", "\"unterminated", "]]]", "{\"a\":1} trailing"};
  for (const char* text : cases) {
    LogCapture log;
    EXPECT_EQ(ParseJson(text, 64, "prices"), std::nullopt) << text;
    EXPECT_EQ(log.Errors(), 1) << text;
    EXPECT_EQ(log.Count("prices: malformed JSON: "), 1) << text;
    EXPECT_EQ(log.Count("line 1, column"), 1) << text;
  }
}

TEST(Json, NumbersBeyondADoubleAreLoggedWithTheirPlaceNotThrown) {
  struct Case {
    const char* name;
    std::string text;
    const char* where;
  };
  // Columns count from 1 and point at the start of the number, including its sign: in {"a": 1e400}
  // the digit 1 is the seventh character.
  const Case cases[] = {
      {"exponent", "{\"a\": 1e400}", "line 1, column 7"},
      {"negative exponent", "[\n  -1e400]", "line 2, column 3"},
      {"four hundred digits", "[0, 1" + std::string(400, '0') + "]", "line 1, column 5"},
      {"deep inside a record", "{\"days\": [{\"levels\": [{\"isVIP\": false,\n \"w\": 2E+999}]}]}", "line 2, column 7"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    std::optional<nlohmann::json> parsed;
    // The assignment sits inside the macro so that the result can still be checked after it.
    EXPECT_NO_THROW(parsed = ParseJson(c.text, 64, "days.json")) << c.name;
    EXPECT_EQ(parsed, std::nullopt) << c.name;
    EXPECT_EQ(log.Errors(), 1) << c.name;
    EXPECT_EQ(log.Count(std::string("days.json: number out of range at ") + c.where), 1) << c.name;
  }
  // The largest doubles and the smallest still read; underflow is a zero, not an error.
  auto edge = ParseJson("[1.7976931348623157e308, -1.7976931348623157e308, 1e-400]");
  ASSERT_TRUE(edge);
  EXPECT_EQ((*edge)[2], 0.0);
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
  // The last reason comes from the std::invalid_argument in from_json, so ReadRecord has to catch
  // more than the library's own exceptions.
  const Case cases[] = {
      {R"({"name":"Cherry"})", "'price' not found"},
      {R"({"name":"Cherry","price":"thirty"})", "must be number"},
      {R"([1, 2])", "with array"},
      {R"({"name":"Cherry","price":-1})", "no negative prices"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Dereferencing is fine because each text is valid JSON; the record is what fails.
    EXPECT_EQ(ReadRecord<Item>(*ParseJson(c.text), "item Cherry"), std::nullopt) << c.text;
    EXPECT_EQ(log.Count("item Cherry: bad record: "), 1) << c.text;
    EXPECT_EQ(log.Count(c.reason), 1) << c.text;
  }
}

TEST(Json, LoadJsonResourceParsesOrReports) {
  TempDir dir;
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is loaded.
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
  // Resets the process-wide game folder, since the TempDir is about to go.
  DataPaths::SetGameDataDir({});
}
