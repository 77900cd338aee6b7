/*
 * Turns the JSON of the level and premium tracks into entry lists, with the item names in their
 * grants resolved to ids. The Load functions read a resource and the Parse functions take text;
 * both hand an optional document to a TrackReader made for that one read. The reader walks the
 * entries in file order, because the level check carries the previous entry's level along. Item
 * grants go through the Resolver, and CatalogueFiles answers it from maps built per kind on first
 * use. A fault is logged and replaced or dropped without ending the read.
 */
#include "game/progression/UnlockTrackData.h"

#include <map>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"
#include "game/catalogues/CatalogueData.h"
#include "game/catalogues/CatalogueRegistry.h"

using nlohmann::json;

namespace game::UnlockTrackData {
namespace {

// Carries a record type as an empty value, so a generic lambda can take it as an argument and read
// the type back from decltype(tag) without constructing a record.
template <class R>
struct Tag {
  using Record = R;
};

// Calls f with the record type of each kind a track grants; false for any other kind.
template <class F>
bool WithRecordOf(ItemType kind, F&& f) {
  // Turns a run-time kind into a compile-time type: f is instantiated for each record type listed,
  // so its body must compile for all of them. A kind without a case here resolves no names.
  switch (kind) {
    case ItemType::Ingredient: f(Tag<IngredientProperties>{}); return true;
    case ItemType::LiquidUnlock: f(Tag<LiquidProperties>{}); return true;  // the registry mirrors the liquids
    case ItemType::CutType: f(Tag<CutTypeProperties>{}); return true;
    case ItemType::Topping: f(Tag<ToppingProperties>{}); return true;
    case ItemType::PopsicleMold: f(Tag<MoldProperties>{}); return true;
    case ItemType::PopsicleIngredient: f(Tag<PopsicleIngredientProperties>{}); return true;
    case ItemType::PopsicleSyrup: f(Tag<PopsicleLiquidProperties>{}); return true;
    case ItemType::PopsicleTopping: f(Tag<PopsicleToppingProperties>{}); return true;
    case ItemType::IceCreamCone: f(Tag<IceCreamConeProperties>{}); return true;
    case ItemType::IceCreamLiquid: f(Tag<IceCreamLiquidProperties>{}); return true;
    case ItemType::IceCreamFilling: f(Tag<IceCreamFillingProperties>{}); return true;
    default: return false;
  }
}

using Targets = std::map<std::string, Target>;

// The id is the record's position in the loaded list, and nameless records still count: from "a",
// "", "b" the last gets id 2. emplace keeps the first of two records with the same name. A kind
// without a record type gives an empty map.
Targets ReadTargets(ItemType kind) {
  Targets out;
  WithRecordOf(kind, [&out](auto tag) {
    auto records = CatalogueData::Load<typename decltype(tag)::Record>();
    // A refused record has no name: nothing can name it.
    for (size_t i = 0; i < records.size(); ++i)
      if (!records[i].name.empty()) out.emplace(records[i].name, Target{static_cast<int>(i), records[i].icon});
  });
  return out;
}

// Gives null both for a missing field and for a j that is not an object, so callers need no check
// of their own. The pointer refers into j and lives no longer than the document.
const json* Field(const json& j, const char* field) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(field);
  return it == j.end() ? nullptr : &*it;
}

// Reads one track file; Entry is UnlockProperties or PremiumUnlockProperties.
template <class Entry>
class TrackReader {
 public:
  // Both arguments are kept by view or reference and must outlive the reader; the functions at the
  // end use it within a single expression.
  TrackReader(std::string_view source, const Resolver& resolve) : source_(source), resolve_(resolve) {}

  std::vector<Entry> Read(const std::optional<json>& doc) {
    std::vector<Entry> out;
    if (!doc) return out;
    const json* list = Field(*doc, "unlockProperties");
    if (!list || !list->is_array()) {
      engine::Log::Error(std::string(source_) + ": no list 'unlockProperties'; the track has no entries");
      return out;
    }
    // One entry is pushed per element, so an entry's index equals its place in the file; RiseLevel
    // relies on this when it compares with kFirstShiftedEntry.
    for (size_t i = 0; i < list->size(); ++i) out.push_back(ReadEntry((*list)[i], i));
    return out;
  }

 private:
  // Tested with if constexpr where levelToUnlock or itemName is used, since that code would not
  // compile for the premium entry type. Inside the class it hides the path constant of the same
  // name.
  static constexpr bool kLevelTrack = std::is_same_v<Entry, UnlockProperties>;

  std::string Where(size_t entry, const std::string& field = "") const {
    return std::string(source_) + ": unlockProperties[" + std::to_string(entry) + "]" +
           (field.empty() ? "" : "." + field);
  }

  // A missing field is passed over in silence and out keeps its value; only a field of the wrong
  // type is logged.
  void Text(const json& j, const char* field, size_t entry, std::string& out) const {
    const json* v = Field(j, field);
    if (!v) return;
    if (v->is_string())
      out = v->get<std::string>();
    else
      engine::Log::Error(Where(entry, field) + " is not a text; it is left empty");
  }

  Entry ReadEntry(const json& j, size_t index) {
    Entry e;
    if (!j.is_object()) {
      engine::Log::Error(Where(index) + " is not an entry (an object); it keeps its place and grants nothing");
      // Even an entry that is not an object takes a level, so the entry after it has a proper
      // value to rise above.
      if constexpr (kLevelTrack) RiseLevel(e, index, false);
      e.itemImage = engine::Assets<engine::Sprite>::Fallback();
      return e;
    }
    Text(j, "name", index, e.name);
    if constexpr (kLevelTrack) {
      Text(j, "itemName", index, e.itemName);
      const json* level = Field(j, "levelToUnlock");
      // The type test must come first, as get throws on a value that is not a number. The range is
      // checked as long long, before the narrowing to int below.
      bool read =
          level && level->is_number_integer() && level->get<long long>() >= 0 && level->get<long long>() <= kMaxCount;
      if (read) e.levelToUnlock = level->get<int>();
      RiseLevel(e, index, read);
    } else {
      Text(j, "levelName", index, e.levelName);
    }
    // Set by ReadGrant from the first resolved item that has an icon, which is why the grants are
    // read before the picture is chosen.
    Icon firstIcon;
    if (const json* grants = Field(j, "unlockItem")) {
      if (grants->is_array()) {
        for (size_t g = 0; g < grants->size(); ++g)
          if (auto item = ReadGrant((*grants)[g], Where(index, "unlockItem[" + std::to_string(g) + "]"), firstIcon))
            e.unlockItem.push_back(*item);
      } else {
        engine::Log::Error(Where(index, "unlockItem") + " is not a list of grants; the entry grants nothing");
      }
    }
    std::string picture;
    Text(j, "itemImage", index, picture);
    if (!picture.empty()) {
      // A named picture that cannot be found falls back to the missing-picture one, not to the
      // first item's icon, so the wrong name stays visible.
      e.itemImage = engine::Assets<engine::Sprite>::Find(picture);
      if (!e.itemImage) {
        engine::Log::Error(Where(index, "itemImage") + ": no picture at '" + picture +
                           "'; the missing-picture one is used");
        e.itemImage = engine::Assets<engine::Sprite>::Fallback();
      }
    } else if (firstIcon) {
      e.itemImage = firstIcon;
    } else {
      engine::Log::Error(Where(index) +
                         " names no picture (itemImage) and grants no item with an icon; the "
                         "missing-picture one is used");
      e.itemImage = engine::Assets<engine::Sprite>::Fallback();
    }
    return e;
  }

  // Levels rise from entry to entry as the track reaches them, after the later entries' shift.
  void RiseLevel(UnlockProperties& e, size_t index, bool read) {
    // From index 4 on, an entry naming level 10 is reached at 9. If the entry before it is also
    // reached at 9, it is raised to 9 + 1 + 1 = 11 and so reached at 10.
    int shift = index >= UnlockManager::kFirstShiftedEntry ? 1 : 0;
    int reached = e.levelToUnlock - shift;
    if (!read || reached <= previousLevel_) {
      int raised = previousLevel_ + 1 + shift;
      engine::Log::Error(Where(index, "levelToUnlock") +
                         (read ? " " + std::to_string(e.levelToUnlock) + " is reached at level " +
                                     std::to_string(reached) + ", not after the entry before it (level " +
                                     std::to_string(previousLevel_) + ")"
                               : " is not a whole number from 0 to " + std::to_string(kMaxCount)) +
                         "; it becomes " + std::to_string(raised));
      e.levelToUnlock = raised;
      reached = raised - shift;
    }
    // Holds the level at which the entry is reached, not the one it names; otherwise the first
    // shifted entry would be compared on a different scale from the one before it.
    previousLevel_ = reached;
  }

  // Checks the type first, since it decides which other field is needed: item for a catalogue
  // kind, unlockID for Upgrades, none for the rest. Each refusal goes through drop, which logs it
  // and returns nullopt.
  std::optional<UnlockItem> ReadGrant(const json& j, const std::string& where, Icon& firstIcon) {
    auto drop = [&where](const std::string& field, const std::string& why) {
      engine::Log::Error(where + (field.empty() ? "" : "." + field) + " " + why + "; the grant is dropped");
      return std::nullopt;
    };
    if (!j.is_object()) return drop("", "is not a grant (an object)");
    const json* typeField = Field(j, "unlockType");
    std::optional<UnlockType> type;
    if (typeField && typeField->is_string()) type = UnlockTypeNamed(typeField->get_ref<const std::string&>());
    if (!type) return drop("unlockType", typeField ? typeField->dump() + " is not one of its names" : "is missing");
    std::optional<ItemType> kind = CatalogueRegistry::KindOf(*type);
    if (!kLevelTrack && !kind)
      return drop("unlockType", std::string(kUnlockTypeNames[static_cast<size_t>(*type)]) +
                                    " grants no item, and only items count on this track");
    if (kind) {
      const json* item = Field(j, "item");
      if (!item || !item->is_string()) return drop("item", item ? "is not a record's name" : "is missing");
      const std::string& name = item->get_ref<const std::string&>();
      // An empty Resolver counts as finding nothing, so the grant is dropped; calling it would
      // throw.
      std::optional<Target> target = resolve_ ? resolve_(*kind, name) : std::nullopt;
      if (!target) return drop("item", "'" + name + "' is not a record of " + std::string(CatalogueFileOf(*kind)));
      if (!firstIcon) firstIcon = target->icon;
      return UnlockItem{*type, target->id};
    }
    if (*type == UnlockType::Upgrades) {
      const json* group = Field(j, "unlockID");
      // These numbers are not UpgradeItemType values, where spatulas are 0, hands 1 and cups 2.
      if (!group || !group->is_number_integer() || group->get<long long>() < 1 || group->get<long long>() > 3)
        return drop("unlockID", "is not a tool group (1 hands, 2 spatulas, 3 cups)");
      return UnlockItem{*type, group->get<int>()};
    }
    return UnlockItem{*type, 0};
  }

  std::string_view source_;
  const Resolver& resolve_;
  // Starts at 0, so the first entry must be reached at level 1 or later: a named 0 is within range
  // but is raised to 1.
  int previousLevel_ = 0;
};

std::optional<json> Document(const std::optional<std::string>& text, std::string_view source) {
  return text ? engine::ParseJson(*text, 64, source) : std::nullopt;
}

}  // namespace

Resolver CatalogueFiles() {
  // Copies of the returned function share this cache, which lives as long as the last copy. A kind
  // without a record type is cached too, as an empty map.
  auto cache = std::make_shared<std::map<ItemType, Targets>>();
  return [cache](ItemType kind, const std::string& name) -> std::optional<Target> {
    auto it = cache->find(kind);
    if (it == cache->end()) it = cache->emplace(kind, ReadTargets(kind)).first;
    auto found = it->second.find(name);
    if (found == it->second.end()) return std::nullopt;
    return found->second;
  };
}

std::string_view CatalogueFileOf(ItemType kind) {
  std::string_view file = "no catalogue file";
  WithRecordOf(kind, [&file](auto tag) { file = CatalogueData::FileOf<typename decltype(tag)::Record>(); });
  return file;
}

std::vector<UnlockProperties> LoadLevelTrack(std::string_view resource, const Resolver& resolve) {
  return TrackReader<UnlockProperties>(resource, resolve)
      .Read(Document(engine::DataPaths::ReadTextResource(resource), resource));
}

std::vector<PremiumUnlockProperties> LoadPremiumTrack(std::string_view resource, const Resolver& resolve) {
  return TrackReader<PremiumUnlockProperties>(resource, resolve)
      .Read(Document(engine::DataPaths::ReadTextResource(resource), resource));
}

std::vector<UnlockProperties> ParseLevelTrack(std::string_view text, std::string_view source, const Resolver& resolve) {
  return TrackReader<UnlockProperties>(source, resolve).Read(Document(std::string(text), source));
}

std::vector<PremiumUnlockProperties> ParsePremiumTrack(std::string_view text, std::string_view source,
                                                       const Resolver& resolve) {
  return TrackReader<PremiumUnlockProperties>(source, resolve).Read(Document(std::string(text), source));
}

}  // namespace game::UnlockTrackData
