/*
 * Turns the JSON list of daily rewards into DailyItem values, one per entry and in the same order.
 * Load fetches the document and FromJson hands each entry to ReadEntry, which checks type and
 * value and then looks up the record that the value indexes, in an upgrade group or a catalogue.
 * One Sources serves the whole list, so entries of the same kind share a single load. A refused
 * entry becomes a cash reward of 0 instead of being dropped, which keeps the later entries in
 * their places.
 */
#include "game/progression/DailyItem.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>

#include "engine/core/Log.h"
#include "engine/store/Json.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CatalogueRegistry.h"

using nlohmann::json;

namespace game {

namespace {

// Indexed by the value of DailyItemType, so the order must follow the enum: ReadEntry casts the
// matching index straight back to it. One name too many does not compile, but one too few leaves a
// null at the end.
constexpr std::array<const char*, kDailyItemTypeCount> kTypeNames{
    "Cash",          "Ingredient",       "Liquid",        "CutType",         "PopsicleMold", "PopsicleIngredient",
    "PopsicleSyrup", "IceCreamConeType", "IceCreamSyrup", "IceCreamFilling", "Topping",      "PopsicleTopping",
    "HandUpgrade",   "SpatulaUpgrade",   "CupUpgrade"};

// What an entry needs of a catalogue record: an empty name marks one its file refused.
struct RecordSummary {
  std::string name;
  Icon icon;
};

template <class R>
std::vector<RecordSummary> Summaries() {
  std::vector<RecordSummary> out;
  // Refused records are copied too, with their empty names, so that positions here stay equal to
  // the indexes that entries give as their value.
  for (const R& r : CatalogueData::Load<R>()) out.push_back({r.name, CatalogueRecord::IconOf(r)});
  return out;
}

// The records of the catalogue file behind a kind a reward can name; liquids are granted through
// their unlock registry, whose records are the liquids'.
std::vector<RecordSummary> SummariesOf(ItemType kind) {
  switch (kind) {
    case ItemType::Ingredient: return Summaries<IngredientProperties>();
    case ItemType::LiquidUnlock: return Summaries<LiquidProperties>();
    case ItemType::CutType: return Summaries<CutTypeProperties>();
    case ItemType::Topping: return Summaries<ToppingProperties>();
    case ItemType::IceCreamCone: return Summaries<IceCreamConeProperties>();
    case ItemType::IceCreamLiquid: return Summaries<IceCreamLiquidProperties>();
    case ItemType::IceCreamFilling: return Summaries<IceCreamFillingProperties>();
    case ItemType::PopsicleMold: return Summaries<MoldProperties>();
    case ItemType::PopsicleIngredient: return Summaries<PopsicleIngredientProperties>();
    case ItemType::PopsicleSyrup: return Summaries<PopsicleLiquidProperties>();
    case ItemType::PopsicleTopping: return Summaries<PopsicleToppingProperties>();
    // A kind without a catalogue here yields an empty list, and ReadEntry then refuses every value
    // as out of range.
    default: return {};
  }
}

// The files an entry list names, each read once.
class Sources {
 public:
  // The returned reference stays good while other kinds are added, because a map does not move its
  // elements. An empty result is kept as well and not loaded again.
  const std::vector<RecordSummary>& Records(ItemType kind) {
    auto it = records_.find(kind);
    if (it == records_.end()) it = records_.emplace(kind, SummariesOf(kind)).first;
    return it->second;
  }
  const std::vector<UpgradeItemProperties>& Tools(UpgradeItemType type) {
    // The first tool entry loads the groups of all tools together; later ones just pick theirs.
    if (!tools_) tools_ = UpgradeCatalogue::Load();
    return tools_->of(type);
  }

 private:
  std::map<ItemType, std::vector<RecordSummary>> records_;
  std::optional<UpgradeCatalogue> tools_;
};

// Puts the place of an entry in front of its log lines: index 3 of source "daily" with field
// "value" gives "daily: dailyItems[3].value: " and the reason. An empty field name drops the dot
// and speaks of the entry as a whole.
class EntryReader {
 public:
  EntryReader(std::string_view source, int index)
      : where_(std::string(source) + ": dailyItems[" + std::to_string(index) + "]") {}
  void Error(const char* field, const std::string& why) const {
    engine::Log::Error(where_ + (*field ? std::string(".") + field : "") + ": " + why);
  }
  // Logs why the entry is refused; it keeps its place granting nothing.
  bool Refuse(const char* field, const std::string& why) const {
    Error(field, why + "; the entry keeps its place and grants nothing");
    // The constant false lets ReadEntry log and leave in a single return.
    return false;
  }

 private:
  std::string where_;
};

}  // namespace

const char* DailyItemTypeName(DailyItemType type) {
  int i = static_cast<int>(type);
  // A value outside the enum gives an empty text, never null, so callers can build strings from
  // it.
  return i >= 0 && i < kDailyItemTypeCount ? kTypeNames[i] : "";
}

std::optional<UpgradeItemType> ToolOf(DailyItemType type) {
  switch (type) {
    case DailyItemType::HandUpgrade: return UpgradeItemType::Hand;
    case DailyItemType::SpatulaUpgrade: return UpgradeItemType::Spatula;
    case DailyItemType::CupUpgrade: return UpgradeItemType::Cup;
    default: return std::nullopt;
  }
}

namespace DailyRewards {

namespace {

Icon CoinsPicture(const Pictures& pictures, int coins) { return pictures.coins ? pictures.coins(coins) : nullptr; }

// Fills item from entry j; false (logged) when the entry is refused.
bool ReadEntry(const json& j, const EntryReader& in, Sources& sources, const Pictures& pictures, DailyItem& item) {
  if (!j.is_object()) return in.Refuse("", "is not an object");
  // Read before anything but the object check can refuse the entry, because FromJson keeps the
  // name of a refused one. A name of the wrong type is logged and left empty, to be filled from
  // the record later.
  if (auto name = j.find("name"); name != j.end()) {
    if (name->is_string())
      item.name = name->get<std::string>();
    else
      in.Error("name", "is not a text: " + name->dump());
  }

  auto typeField = j.find("itemType");
  if (typeField == j.end()) return in.Refuse("itemType", "missing");
  int type = -1;
  if (typeField->is_string())
    for (int t = 0; t < kDailyItemTypeCount; ++t)
      if (typeField->get_ref<const std::string&>() == kTypeNames[t]) type = t;
  // Also catches a type that is not a string, since type then stays -1.
  if (type < 0) return in.Refuse("itemType", typeField->dump() + " is not one of its names");
  item.itemType = static_cast<DailyItemType>(type);

  auto valueField = j.find("value");
  if (valueField == j.end()) return in.Refuse("value", "missing");
  // Compared as long long before narrowing, so 3000000000 is refused instead of wrapping into an
  // int. A number written as 2.0 is a float to the parser and is refused too.
  if (!valueField->is_number_integer() || valueField->get<long long>() < 0 || valueField->get<long long>() > kMaxCoins)
    return in.Refuse("value", valueField->dump() + " is not a whole number from 0 to " + std::to_string(kMaxCoins));
  item.value = valueField->get<int>();

  // The record the entry grants: its name and picture.
  std::string recordName;
  // For cash the value is the amount itself and no record is looked up. An amount of 0 is refused
  // here, which leaves cash of 0 to mean an entry that grants nothing.
  if (item.itemType == DailyItemType::Cash) {
    if (item.value < 1) return in.Refuse("value", "coins of 0");
    item.itemSprite = CoinsPicture(pictures, item.value);
    return true;
  }
  // Set before the optional field is read, so a bad "coins" is logged but does not refuse the
  // entry: the default amount stands.
  item.coins = kOwnedItemCoins;
  if (auto coins = j.find("coins"); coins != j.end()) {
    if (coins->is_number_integer() && coins->get<long long>() >= 1 && coins->get<long long>() <= kMaxCoins)
      item.coins = coins->get<int>();
    else
      in.Error("coins", coins->dump() + " is not a whole number from 1 to " + std::to_string(kMaxCoins) + "; it pays " +
                            std::to_string(kOwnedItemCoins) + " once the item is owned");
  }
  item.coinsSprite = CoinsPicture(pictures, item.coins);
  // From here the value is an index. A group of 5 models accepts 0 to 4; negative values were
  // refused above.
  if (std::optional<UpgradeItemType> tool = ToolOf(item.itemType)) {
    const auto& group = sources.Tools(*tool);
    if (item.value >= static_cast<int>(group.size()))
      return in.Refuse("value", "no " + std::string(UpgradeItemTypeName(*tool)) + " model " +
                                    std::to_string(item.value) + " (the group has " + std::to_string(group.size()) +
                                    ")");
    const UpgradeItemProperties& record = group[item.value];
    recordName = record.name;
    if (pictures.tool) item.itemSprite = pictures.tool(*tool, record);
  } else {
    std::optional<ItemType> kind = CatalogueRegistry::KindOf(item.itemType);
    if (!kind) return in.Refuse("itemType", std::string(kTypeNames[type]) + " names no catalogue");
    const auto& records = sources.Records(*kind);
    if (item.value >= static_cast<int>(records.size()))
      return in.Refuse("value", "no " + std::string(kTypeNames[type]) + " record " + std::to_string(item.value) +
                                    " (its file has " + std::to_string(records.size()) + ")");
    // A record refused by its own file still holds its index, so the range check alone would let
    // it through.
    if (records[item.value].name.empty())
      return in.Refuse("value", std::string(kTypeNames[type]) + " record " + std::to_string(item.value) +
                                    " was refused by its file");
    recordName = records[item.value].name;
    item.itemSprite = records[item.value].icon;
  }
  // A name that differs from the record's is logged but kept as written; the value alone picks
  // what is granted. Just an empty name is replaced by the record's.
  if (!item.name.empty() && item.name != recordName)
    in.Error("name", "'" + item.name + "' is not the name of " + kTypeNames[type] + " " + std::to_string(item.value) +
                         " ('" + recordName + "'); the id decides");
  if (item.name.empty()) item.name = recordName;
  return true;
}

}  // namespace

std::vector<DailyItem> Load(const Pictures& pictures, std::string_view resource) {
  auto doc = engine::LoadJsonResource(resource);
  if (!doc) {
    engine::Log::Error(std::string(resource) + ": missing or unreadable; no daily rewards");
    return {};
  }
  return FromJson(*doc, resource, pictures);
}

std::vector<DailyItem> FromJson(const json& doc, std::string_view source, const Pictures& pictures) {
  std::vector<DailyItem> out;
  auto list = doc.is_object() ? doc.find("dailyItems") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    engine::Log::Error(std::string(source) + ": no list 'dailyItems'; no daily rewards");
    return out;
  }
  Sources sources;
  for (int i = 0; i < static_cast<int>(list->size()); ++i) {
    DailyItem item;
    // ReadEntry may have set the type, value or pictures before refusing, so the item is rebuilt
    // and keeps nothing but its name. A topping entry with value 99 in a file of 10 records ends
    // up as cash of 0.
    if (!ReadEntry((*list)[i], EntryReader(source, i), sources, pictures, item))
      item = {item.name, DailyItemType::Cash, 0, CoinsPicture(pictures, 0)};
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace DailyRewards
}  // namespace game
