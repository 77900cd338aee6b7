/*
 * Reads the tool-skin catalogue into one group per tool type and checks each record on the way.
 * Load fetches the document and passes it to FromJson, which repairs ids and names in place so
 * that position i of a group stands for model i. Names serve as store keys, so they are compared
 * with ReservedKeys and with the names already taken in all the groups. Faults are logged through
 * a Reader that knows the record's place in the file.
 */
#include "game/progression/UpgradeItemProperties.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/store/Json.h"
#include "game/core/PlayerData.h"
#include "game/core/ShopTypes.h"

using nlohmann::json;

namespace game {

const char* UpgradeItemTypeName(UpgradeItemType type) {
  switch (type) {
    case UpgradeItemType::Spatula: return "Spatula";
    case UpgradeItemType::Hand: return "Hand";
    case UpgradeItemType::Cup: return "Cup";
  }
  return "";
}

// Meant to be asked before a plain number is cast to the enum, since the cast itself checks
// nothing.
bool IsUpgradeItemType(int value) { return value >= 0 && value < kUpgradeItemTypeCount; }

const std::set<std::string>& UpgradeCatalogue::ReservedKeys() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::set<std::string> keys = [] {
    std::set<std::string> k{"Spatula",
                            "Hand",
                            "Cup",
                            "NSpatulasUnlocked",
                            "NHandsUnlocked",
                            "NCupsUnlocked",
                            "NSpatulaIndex",
                            "NHandsIndex",
                            "NCupIndex",
                            "UpgradeDataSet",
                            "Spatulas_Opened",
                            "Hands_Opened",
                            "Cups_Opened",
                            "Buttons_0",
                            "Buttons_1",
                            "Buttons_2",
                            "NlevelCount",
                            "SoundEnabled",
                            "TimeSet",
                            "EndTime",
                            "DailyItemIndex",
                            "DailyItemUnlocked",
                            "DailyRVWatched"};
    // The keys come from the PlayerData members themselves, so a changed key is followed here, but
    // a new member has to be added to this list by hand.
    for (const PersistedInt* p : {&PlayerData::CASHCOUNT,        &PlayerData::TOPPINGSUNLOCKED,
                                  &PlayerData::SHOPUNLOCKED,     &PlayerData::MINSHOPCASH,
                                  &PlayerData::UPGRADESUNLOCKED, &PlayerData::LEVELTYPESUNLOCKED,
                                  &PlayerData::DIPUNLOCKED,      &PlayerData::TOPPINGBARDISABLED,
                                  &PlayerData::POPSICLEUNLOCKED, &PlayerData::CONEUNLOCKED,
                                  &PlayerData::WAFFLEUNLOCKED,   &PlayerData::SNOWCONEUNLOCKED,
                                  &PlayerData::REGULARALERT,     &PlayerData::POPSICLEALERT,
                                  &PlayerData::ICECREAMALERT,    &PlayerData::WAFFLEALERT,
                                  &PlayerData::SNOWCONEALERT,    &PlayerData::HAPTICSENABLED,
                                  &PlayerData::REWARDCLAIMED,    &PlayerData::RATEUSSHOWN1,
                                  &PlayerData::RATEUSSHOWN2,     &PlayerData::RATEUSSHOWN3,
                                  &PlayerData::DATASET,          &PlayerData::UIIMPROVEMENTS,
                                  &PlayerData::SAVECREATION,     &PlayerData::ONGOINGNARRATIVE,
                                  &PlayerData::MIDINTERS,        &PlayerData::REWARDNOTIFICATIONS,
                                  &PlayerData::RVINGREDIENTSVIP, &PlayerData::UNLOCKSSET})
      k.insert(p->key());
    for (const char* name : kShopUpgradeTypeNames) k.insert(name);
    for (const char* name : kShopItemTypeNames) k.insert(name);
    return k;
  }();
  return keys;
}

namespace {

// A bare store key: letters and digits only, so it can neither take another key's place nor
// fall into a family of keys built with "_" ("Topping_", "AUpgradeItem_").
bool BareKey(const std::string& name) {
  // The empty test is needed because all_of is true for an empty string. The parameter is unsigned
  // char because isalnum is undefined for the negative values a plain char can hold.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Made afresh for each record; where is its place, such as "hands[2]", and starts every message
// about it.
struct Reader {
  std::string_view source;
  std::string where;
  void Error(const std::string& field, const std::string& why) const {
    engine::Log::Error(std::string(source) + ": " + where + (field.empty() ? "" : "." + field) + ": " + why);
  }
  // The whole number under field, or fallback (logged when present and not one).
  int Int(const json& j, const char* field, int fallback) const {
    auto it = j.find(field);
    // An absent field is logged as well as a wrong one, and both give the fallback.
    if (it == j.end()) {
      Error(field, "missing");
      return fallback;
    }
    // The type is tested before get, which throws on a value that is not a number, and the range
    // as long long, so a huge number is refused before it is narrowed to int.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000) {
      Error(field, "not a whole number from 0 to 1000: " + it->dump());
      return fallback;
    }
    return it->get<int>();
  }
  // Gives "" for either fault. For a name this then fails BareKey, so the record ends up with a
  // key of its own.
  std::string String(const json& j, const char* field) const {
    auto it = j.find(field);
    if (it == j.end() || !it->is_string()) {
      Error(field, it == j.end() ? "missing" : "not a string: " + it->dump());
      return "";
    }
    return it->get<std::string>();
  }
};

}  // namespace

UpgradeCatalogue UpgradeCatalogue::Load(std::string_view resource) {
  auto doc = engine::LoadJsonResource(resource);
  if (!doc) {
    engine::Log::Error(std::string(resource) + ": missing or unreadable; no tool upgrades");
    return {};
  }
  return FromJson(*doc, resource);
}

UpgradeCatalogue UpgradeCatalogue::FromJson(const json& doc, std::string_view source) {
  UpgradeCatalogue catalogue;
  if (!doc.is_object()) {
    engine::Log::Error(std::string(source) + ": not an object; no tool upgrades");
    return catalogue;
  }
  // Shared by all the groups, because their names end up in one store; orders below starts anew
  // for each group, since each has its own purchase sequence.
  std::set<std::string> names;
  for (int g = 0; g < kUpgradeItemTypeCount; ++g) {
    const char* list = kLists[g];
    auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) {
      engine::Log::Error(std::string(source) + ": no list '" + list + "'");
      // Only this group stays empty; the lists after it are still read.
      continue;
    }
    auto& group = catalogue.groups[g];
    const int n = static_cast<int>(it->size());
    std::set<int> orders;
    for (int i = 0; i < n; ++i) {
      const json& j = (*it)[i];
      Reader r{source, std::string(list) + "[" + std::to_string(i) + "]"};
      UpgradeItemProperties record;
      // Set before the object test, so a broken record still knows its group. Such a record keeps
      // the defaults and passes through the checks below: at index 2 its id 0 becomes 2 and its
      // empty name is replaced.
      record.currentItemType = g;
      if (!j.is_object()) {
        r.Error("", "not an object");
      } else {
        record.name = r.String(j, "name");
        record.look = r.String(j, "look");
        // The index is the fallback, so a missing id is reported once and does not fail the
        // comparison below as well.
        record.id = r.Int(j, "id", i);
        record.orderToUnlock = r.Int(j, "orderToUnlock", 0);
      }
      if (record.id != i) {
        r.Error("id", "is " + std::to_string(record.id) + ", not its index; taken as " + std::to_string(i));
        record.id = i;
      }
      const bool firstModel = i == 0;
      // With four models the first must have order 0 and the others 1, 2 and 3, each once. An
      // order out of range is not entered in orders, so it cannot make a later one count as
      // repeated.
      if (firstModel ? record.orderToUnlock != 0 : record.orderToUnlock < 1 || record.orderToUnlock > n - 1)
        r.Error("orderToUnlock",
                std::to_string(record.orderToUnlock) + " is outside " +
                    (firstModel ? std::string("0 (the model owned from the start)") : "1.." + std::to_string(n - 1)));
      else if (!firstModel && !orders.insert(record.orderToUnlock).second)
        r.Error("orderToUnlock", std::to_string(record.orderToUnlock) + " is repeated");
      // Holds the first reason that applies; left empty, it means the name can be used as it
      // stands.
      std::string why;
      if (!BareKey(record.name))
        why = "'" + record.name + "' is not a bare key (letters and digits)";
      else if (ReservedKeys().count(record.name))
        why = "'" + record.name + "' is another key of the game";
      else if (names.count(record.name))
        why = "'" + record.name + "' is repeated";
      if (!why.empty()) {
        // The model still needs an owned flag of its own.
        std::string own =
            std::string("Upgrade") + UpgradeItemTypeName(static_cast<UpgradeItemType>(g)) + std::to_string(i);
        // The third cup record, for example, is keyed as UpgradeCup2. The key depends on the group
        // and index alone, so it stays the same from run to run while the record keeps its place.
        r.Error("name", why + "; keyed as " + own);
        record.name = own;
      }
      // Done after the replacement, so the set holds the key really in use, and before the move
      // below, which leaves record.name unspecified. Of two equal names the earlier record keeps
      // it.
      names.insert(record.name);
      group.push_back(std::move(record));
    }
  }
  return catalogue;
}

}  // namespace game
