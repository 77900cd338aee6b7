/*
 * Turns JSON, from a resource or from text in hand, into vectors of level and carry-over records.
 * Each Load and Parse pair meets in one shared builder (Build, RevengeSet or CarryOver), which
 * takes a named array with ArrayOf and converts it entry by entry with Records. The from_json
 * overloads do the converting and throw on a field they refuse, which costs that entry and not the
 * list. Nothing is kept between calls.
 */
#include "game/core/LevelData.h"

#include <array>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"

using nlohmann::json;

namespace game {

// These must stay in namespace game beside their record types, because the JSON library finds them
// by argument-dependent lookup.
void from_json(const json& j, Level& l);
void from_json(const json& j, Days& d);
void from_json(const json& j, RegularLevelProperties& p);
void from_json(const json& j, PopsicleLevelProperties& p);
void from_json(const json& j, IceCreamLevelProperties& p);
void from_json(const json& j, RevengeLevel& r);
void from_json(const json& j, PlayerDataProperties& p);

namespace {

// Enum values are written by name ("Popsicle") or by number; anything else is refused.
template <class E, size_t N>
E EnumFrom(const json& j, const char* field, const std::array<const char*, N>& names) {
  // The number is compared as long long before the cast, so a huge one is not cut down to a valid
  // member. With kLevelTypes, 2 and "Popsicle" give the same member, while 6, -1 and 2.0 end in
  // the throw.
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    if (v >= 0 && v < static_cast<long long>(N)) return static_cast<E>(v);
  } else if (j.is_string()) {
    auto s = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (s == names[i]) return static_cast<E>(i);
  }
  // The library's own type_error, as get() throws on a wrongly typed value, so a bad name fails
  // its record in the same way.
  throw json::type_error::create(302, std::string("'") + field + "' is not one of its names: " + j.dump(), &j);
}

template <class E, size_t N>
E EnumField(const json& j, const char* field, E fallback, const std::array<const char*, N>& names) {
  // Only an absent field takes the fallback; one that is present but unreadable, null included,
  // throws.
  auto it = j.find(field);
  return it == j.end() ? fallback : EnumFrom<E>(*it, field, names);
}

// The position in each table is the enum value that EnumFrom casts to, so a table and its enum
// must change together.
constexpr std::array<const char*, 6> kLevelTypes{"None", "Regular", "Popsicle", "IceCreamCone", "SnowCone", "Waffle"};
constexpr std::array<const char*, 3> kRevengeTypes{"None", "Poop", "HotPepper"};
constexpr std::array<const char*, 5> kGoalTypes{"None", "Ingredient", "Topping", "PopsicleLiquid", "ConeFilling"};
constexpr std::array<const char*, 3> kScenarios{"Regular", "Boss", "Nerd"};

// Goal members are written as their numbers, as the stored goals are.
template <class E>
E Member(const json& j, const char* field) {
  // An absent member becomes 0, which is None in each enum read this way here. The bound of 64 is
  // common to them all and is not the last member of any one enum.
  auto it = j.find(field);
  if (it == j.end()) return static_cast<E>(0);
  if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 64)
    throw json::type_error::create(302, std::string("'") + field + "' must be a small whole number", &*it);
  return static_cast<E>(it->get<int>());
}

std::optional<json> Document(std::string_view resource) {
  auto text = engine::DataPaths::ReadTextResource(resource);
  if (!text) return std::nullopt;
  return engine::ParseJson(*text, 64, resource);
}

// The array under key of doc, or an empty one (logged) when it is missing or not an array.
json ArrayOf(const std::optional<json>& doc, const char* key, std::string_view source) {
  // No document gives an empty list without a message here; only a document lacking the list is
  // logged below.
  if (!doc) return json::array();
  // contains must come before the index, since operator[] on a const json requires the key to
  // exist.
  if (!doc->is_object() || !doc->contains(key) || !(*doc)[key].is_array()) {
    engine::Log::Error(std::string(source) + ": no list '" + key + "'");
    return json::array();
  }
  return (*doc)[key];
}

template <class T>
std::vector<T> Records(const json& list, std::string_view what) {
  std::vector<T> out;
  for (size_t i = 0; i < list.size(); ++i) {
    // The name carries the entry's place in the file, such as "days[3]". Skipped entries close up
    // in the result, so later records can sit at a lower index than in the file.
    std::string name = std::string(what) + "[" + std::to_string(i) + "]";
    if (auto r = engine::ReadRecord<T>(list[i], name)) out.push_back(std::move(*r));
  }
  return out;
}

// Takes the whole progression so that the level lists already read survive; only the days are
// replaced.
LevelData::Progression DefaultDays(LevelData::Progression p) {
  engine::Log::Error("no usable days in the progression data: playing a default day of two levels");
  p.days = {Days{"Day 1", {Level{}, Level{}}}};
  return p;
}

}  // namespace

void from_json(const json& j, Level& l) {
  l.isVIP = j.value("isVIP", false);
  l.isRevenge = j.value("isRevenge", false);
}

void from_json(const json& j, Days& d) {
  d.name = j.value("name", std::string());
  // levels is required, and a single unreadable level fails the whole day. An empty array passes
  // here and is dropped later by Build.
  d.levels = j.at("levels").get<std::vector<Level>>();
}

void from_json(const json& j, RegularLevelProperties& p) {
  p.name = j.value("name", std::string());
  // Without goalProperties an empty object stands in and all three members become None.
  // {"ingredient": 2} gives Watermelon with no liquid and no cut.
  const json& g = j.value("goalProperties", json::object());
  p.goalProperties = {Member<IngredientType>(g, "ingredient"), Member<LiquidType>(g, "liquid"),
                      Member<CutType>(g, "cutType")};
}

void from_json(const json& j, PopsicleLevelProperties& p) {
  p.name = j.value("name", std::string());
  const json& g = j.value("goalProperties", json::object());
  p.goalProperties = {Member<PopsicleMoldType>(g, "mold"), Member<PopsicleIngredientType>(g, "ingredient"),
                      Member<PopsicleLiquidType>(g, "liquidType")};
}

void from_json(const json& j, IceCreamLevelProperties& p) {
  p.name = j.value("name", std::string());
  const json& g = j.value("goalProperties", json::object());
  p.goalProperties = {Member<IceCreamConeType>(g, "coneType"), Member<IceCreamLiquidType>(g, "liquidType"),
                      Member<IceCreamFillingType>(g, "fillingType")};
}

void from_json(const json& j, RevengeLevel& r) {
  r.revengeLevelType = EnumField(j, "revengeLevelType", LevelType::Regular, kLevelTypes);
  r.revengeLevelScenario = EnumField(j, "revengeLevelScenario", RevengeLevelScenario::Regular, kScenarios);
  r.sprite = j.value("sprite", std::string());
  r.revengeType = EnumField(j, "revengeType", RevengeType::None, kRevengeTypes);
  r.goalType = EnumField(j, "goalType", RevengeGoalType::None, kGoalTypes);
  r.goal = j.value("goal", std::string());
  r.customerGiver = j.value("customerGiver", std::string());
  r.customerReceiver = j.value("customerReceiver", std::string());
  r.requestDialogue = j.value("requestDialogue", std::string());
  // "None" is a valid name in kLevelTypes and gets through EnumField, so it has to be refused
  // here. An absent field has already become Regular.
  if (r.revengeLevelType == LevelType::None)
    throw json::type_error::create(302, "'revengeLevelType' must name a level kind", &j);
}

void from_json(const json& j, PlayerDataProperties& p) {
  // at() makes both keys compulsory, and the test below refuses empty ones, so each record that
  // comes out names a key on either side.
  p.DefaultKey = j.at("DefaultKey").get<std::string>();
  p.GPKey = j.at("GPKey").get<std::string>();
  p.isString = j.value("isString", false);
  if (p.DefaultKey.empty() || p.GPKey.empty())
    throw json::type_error::create(302, "'DefaultKey' and 'GPKey' must not be empty", &j);
}

namespace LevelData {

static Progression Build(const std::optional<json>& days, std::string_view daysSource, const std::optional<json>& lists,
                         std::string_view listsSource) {
  Progression p;
  for (Days& d : Records<Days>(ArrayOf(days, "days", daysSource), "days")) {
    // Leaving out empty days here, with the fallback at the end, keeps the promise that days and
    // each day in it are non-empty.
    if (d.levels.empty())
      engine::Log::Error(std::string(daysSource) + ": day '" + d.name + "' has no levels and is left out");
    else
      p.days.push_back(std::move(d));
  }
  p.regularLevels = Records<RegularLevelProperties>(ArrayOf(lists, "regularLevels", listsSource), "regularLevels");
  p.popsicleLevels = Records<PopsicleLevelProperties>(ArrayOf(lists, "popsicleLevels", listsSource), "popsicleLevels");
  p.iceCreamLevels = Records<IceCreamLevelProperties>(ArrayOf(lists, "iceCreamLevels", listsSource), "iceCreamLevels");
  return p.days.empty() ? DefaultDays(std::move(p)) : p;
}

Progression LoadProgression(std::string_view daysResource, std::string_view listsResource) {
  // The two documents fail separately: without the days, the default day is still joined by the
  // lists of the other resource.
  return Build(Document(daysResource), daysResource, Document(listsResource), listsResource);
}

Progression ParseProgression(std::string_view daysJson, std::string_view listsJson) {
  return Build(engine::ParseJson(daysJson, 64, "days"), "days", engine::ParseJson(listsJson, 64, "level lists"),
               "level lists");
}

static std::vector<RevengeLevel> RevengeSet(const std::optional<json>& doc, std::string_view set,
                                            std::string_view source) {
  // The set's name is itself the top-level key. It is copied because ArrayOf needs a
  // null-terminated string, which a string_view does not promise.
  std::string key(set);
  return Records<RevengeLevel>(ArrayOf(doc, key.c_str(), source), "revenge levels '" + key + "'");
}

std::vector<RevengeLevel> LoadRevengeLevels(std::string_view set, std::string_view resource) {
  return RevengeSet(Document(resource), set, resource);
}

std::vector<RevengeLevel> ParseRevengeLevels(std::string_view text, std::string_view set) {
  return RevengeSet(engine::ParseJson(text, 64, "revenge levels"), set, "revenge levels");
}

// There is no fallback here: an unusable list comes back empty.
static std::vector<PlayerDataProperties> CarryOver(const std::optional<json>& doc, std::string_view source) {
  return Records<PlayerDataProperties>(ArrayOf(doc, "playerDataProperties", source), "playerDataProperties");
}

std::vector<PlayerDataProperties> LoadCarryOver(std::string_view resource) {
  return CarryOver(Document(resource), resource);
}

std::vector<PlayerDataProperties> ParseCarryOver(std::string_view text) {
  return CarryOver(engine::ParseJson(text, 64, "carry-over list"), "carry-over list");
}

}  // namespace LevelData
}  // namespace game
