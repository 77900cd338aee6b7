// The shared part of the per-kind item catalogues: an editor-made record list indexed by item id,
// with integer flags in the preference store under the kind's prefix plus the record's name
// (1 unlocked), that key plus "_New" (1 once chosen) and plus "RVWatched" (1 once the video for
// it was watched). A record without a name (a record refused at load) has no keys: it reads as
// locked and is left out of the panel. CatalogueKind says what sets one kind apart; a kind
// overrides the few operations it does differently.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/store/Prefs.h"
#include "game/catalogues/Catalogue.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/catalogues/CatalogueOrder.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

// Which records get unlocked by Init, and when the kind runs it.
enum class DefaultUnlocks {
  None,
  FirstAndDefaults,         // first run: record 0 and every record marked defaultUnlock
  AllButPremium,            // first run: every record that is neither VIP nor revenge
  EveryStartAll,            // on the catalogue's first frame after every scene load: every record
  EveryStartAllButVIP,      // ...every record that is not VIP
  EveryStartAllButPremium,  // ...every record that is neither VIP nor revenge
};

enum class NewRule {
  UnlockedOrRevengeLevel,  // never chosen, and unlocked or a revenge item on a revenge level
  Unlocked,                // never chosen and unlocked
  SeenOnly,                // never chosen (no locks)
};

enum class VideoRule {
  None,
  RecordOrVipVideo,  // the record's isRV, or a VIP item on a VIP level with "RvIngredientsVIP" 1
  RecordUnwatched,   // the record's isRV while its video is not watched
};

enum class ImpressionRule {
  None,
  IsRV,              // records whose IsRV holds
  RecordOrVipVideo,  // records with isRV, or VIP items on a VIP level with "RvIngredientsVIP" 1
  VipVideo,          // VIP items on a VIP level with "RvIngredientsVIP" 1
};

struct CatalogueKind {
  ItemType type;
  const char* name;       // in log lines
  const char* keyPrefix;  // "" where the bare record name is the key
  unsigned offers = 0;    // CatalogueOp bits
  bool unlockKey = true;  // false: no locks at all
  bool watchedKey = false;
  DefaultUnlocks defaults = DefaultUnlocks::None;
  const char* olderKeyPrefix = nullptr;  // the older version's prefix; null: nothing to carry over
  NewRule isNew = NewRule::Unlocked;
  VideoRule isRV = VideoRule::None;
  ImpressionRule impressions = ImpressionRule::None;
  std::optional<OrderShape> order;
};

// What the catalogues ask of the level in play; safe without a level manager.
struct LevelContext {
  bool vipLevel = false;
  bool revengeLevel = false;
  RevengeType revengeType = RevengeType::None;
  RevengeGoalType goalType = RevengeGoalType::None;
  std::string goal;  // name of the revenge goal's record
  LevelType kind = LevelType::None;
  int levelCount = 0;
  bool rvIngredientsVip = false;
  // The level number of item offers: one less on a VIP level.
  int AdLevel() const { return vipLevel ? levelCount - 1 : levelCount; }
};
LevelContext CurrentLevel();

// The level's customer: a revenge item meets the goal on a revenge level and disappoints anywhere
// else.
void CountRevengePick();
// The impression of one item offer.
void ReportImpression(const std::string& location, int level);

// The level flow a pick goes to; null, with a warning, when no such level is in play.
template <class Flow>
Flow* FlowOf(const char* catalogue) {
  Flow* flow = Flow::Instance();
  if (!flow) engine::Log::Warning(std::string(catalogue) + ": no level in play takes the pick");
  return flow;
}

namespace CatalogueRecord {
template <class R>
bool IsRevenge(const R& r) {
  if constexpr (requires { r.revengeType; })
    return r.revengeType != RevengeType::None;
  else if constexpr (requires { r.isRevenge; })
    return r.isRevenge;
  else
    return false;
}
template <class R>
RevengeType RevengeOf(const R& r) {
  if constexpr (requires { r.revengeType; })
    return r.revengeType;
  else
    return RevengeType::None;
}
template <class R>
bool IsVIP(const R& r) {
  if constexpr (requires { r.isVIP; })
    return r.isVIP;
  else
    return false;
}
template <class R>
bool IsRV(const R& r) {
  if constexpr (requires { r.isRV; })
    return r.isRV;
  else
    return false;
}
template <class R>
bool IsDefault(const R& r) {
  if constexpr (requires { r.defaultUnlock; })
    return r.defaultUnlock;
  else
    return false;
}
template <class R>
bool IsDaily(const R& r) {
  if constexpr (requires { r.dailyUnlock; })
    return r.dailyUnlock;
  else
    return false;
}
template <class R>
int DayOf(const R& r) {
  if constexpr (requires { r.dayToUnlock; })
    return r.dayToUnlock;
  else
    return 0;
}
template <class R>
Icon IconOf(const R& r) {
  if constexpr (requires { r.icon; })
    return r.icon;
  else
    return nullptr;
}
}  // namespace CatalogueRecord

// Self is the catalogue component; it hands over its record list, whose field name is its own.
template <class Self, class Record>
class ItemCatalogue : public engine::Component, public Singleton<Self>, public Catalogue {
 public:
  ItemType itemType() const override { return kind_.type; }
  const char* catalogueName() const override { return kind_.name; }
  bool Offers(CatalogueOp op) const override { return (kind_.offers & static_cast<unsigned>(op)) != 0; }

  int Count() const override { return static_cast<int>(Records().size()); }
  std::string RecordName(int id) const override { return Valid(id) ? Records()[id].name : std::string(); }
  Icon RecordIcon(int id) const override { return Valid(id) ? CatalogueRecord::IconOf(Records()[id]) : nullptr; }
  bool RecordIsVIP(int id) const override { return Valid(id) && CatalogueRecord::IsVIP(Records()[id]); }
  bool RecordIsRV(int id) const override { return Valid(id) && CatalogueRecord::IsRV(Records()[id]); }

  void Init() override;
  void SetData() override;
  void SetItemUnlock(int id, int unlock) override;
  void UnlockAll() override;
  bool CheckItemUnlocked(int id) const override;
  bool IsNew(int id) const override;
  bool IsRevenge(int id) const override {
    return Offers(CatalogueOp::Revenge) && Valid(id) && CatalogueRecord::IsRevenge(Records()[id]);
  }
  bool IsVIPLevel(int id) const override {
    return Offers(CatalogueOp::VipLevel) && RecordIsVIP(id) && CurrentLevel().vipLevel;
  }
  bool IsRV(int id) const override;
  bool IsRVWatched(int id) const override {
    return kind_.watchedKey && Named(id) && CatalogueKeys::IsOne(WatchedKey(Records()[id]));
  }
  void ResetRVWatched() override;
  int GetDayToUnlock(int id) const override {
    return Offers(CatalogueOp::DayToUnlock) && Valid(id) ? CatalogueRecord::DayOf(Records()[id]) : 0;
  }
  // Record type - 1: the records are in type order.
  Icon GetIcon(int type) const override {
    return Offers(CatalogueOp::GoalIcon) && type >= 1 ? RecordIcon(type - 1) : nullptr;
  }
  std::string GetLocation(int id) const override {
    return Offers(CatalogueOp::Location) && Valid(id) ? Location(Records()[id]) : std::string();
  }
  void RVImpression() override;
  std::vector<int> GetOrder() const override;
  int GetGoalId() const override;

  // The record of the id, or null.
  const Record* Get(int id) const { return Valid(id) ? &Records()[id] : nullptr; }
  // The first record named as the revenge level's goal, or null.
  const Record* GoalRecord() const { return Get(GetGoalId()); }

  void OnCreated() override {
    if (this->AssignInstance(static_cast<Self*>(this))) CatalogueRegistry::Register(kind_.type, this, this);
  }
  void OnStart() override {
    if (EveryStart()) Init();
  }

 protected:
  ItemCatalogue(std::vector<Record> Self::*records, CatalogueKind kind) : records_(records), kind_(kind) {}

  const std::vector<Record>& Records() const { return static_cast<const Self*>(this)->*records_; }
  const CatalogueKind& kind() const { return kind_; }
  bool Valid(int id) const { return id >= 0 && static_cast<size_t>(id) < Records().size(); }
  // A valid id of a record with a name: one that has keys.
  bool Named(int id) const { return Valid(id) && !Records()[id].name.empty(); }

  std::string Key(const Record& r) const { return kind_.keyPrefix + r.name; }
  // The seen key; toppings have one per level kind.
  virtual std::string SeenKey(const Record& r) const { return CatalogueKeys::NewKey(Key(r)); }
  std::string WatchedKey(const Record& r) const { return Key(r) + "RVWatched"; }
  // The location name of the record: "" unless the kind names it.
  virtual std::string Location(const Record&) const { return {}; }

  // The record of a pick; null, with a warning, for an id that names no usable record.
  const Record* Picked(int id) const {
    if (!CatalogueKeys::ValidId(id, Records().size(), kind_.name)) return nullptr;
    if (!Named(id)) {
      engine::Log::Warning(std::string(kind_.name) + ": item " + std::to_string(id) + " has no record to pick");
      return nullptr;
    }
    return &Records()[id];
  }
  // Every pick first marks a new item as chosen.
  void MarkSeen(int id) {
    if (IsNew(id)) engine::Prefs::SetInt(SeenKey(Records()[id]), 1);
  }
  // The watched flag of a pick paid with a video: the record's own or a VIP one on a VIP level.
  void MarkWatchedIfPaid(int id) {
    if (IsRV(id) || (CurrentLevel().rvIngredientsVip && IsVIPLevel(id)))
      engine::Prefs::SetInt(WatchedKey(Records()[id]), 1);
  }

 private:
  bool EveryStart() const {
    return kind_.defaults == DefaultUnlocks::EveryStartAll || kind_.defaults == DefaultUnlocks::EveryStartAllButVIP ||
           kind_.defaults == DefaultUnlocks::EveryStartAllButPremium;
  }
  bool UnlockedByDefault(int id) const;

  std::vector<Record> Self::*records_;
  CatalogueKind kind_;
};

template <class Self, class Record>
bool ItemCatalogue<Self, Record>::UnlockedByDefault(int id) const {
  const Record& r = Records()[id];
  bool premium = CatalogueRecord::IsVIP(r) || CatalogueRecord::IsRevenge(r);
  switch (kind_.defaults) {
    case DefaultUnlocks::None: return false;
    case DefaultUnlocks::FirstAndDefaults: return id == 0 || CatalogueRecord::IsDefault(r);
    case DefaultUnlocks::AllButPremium:
    case DefaultUnlocks::EveryStartAllButPremium: return !premium;
    case DefaultUnlocks::EveryStartAll: return true;
    case DefaultUnlocks::EveryStartAllButVIP: return !CatalogueRecord::IsVIP(r);
  }
  return false;
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::Init() {
  for (int id = 0; id < Count(); ++id)
    if (Named(id) && UnlockedByDefault(id)) SetItemUnlock(id, 1);
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::SetData() {
  if (!kind_.olderKeyPrefix) return;
  for (const Record& r : Records())
    if (!r.name.empty()) CatalogueKeys::CopyOlderPair(kind_.olderKeyPrefix + r.name, Key(r));
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::SetItemUnlock(int id, int unlock) {
  if (!kind_.unlockKey) {
    engine::Log::Warning(std::string(kind_.name) + ": its items have no lock");
    return;
  }
  if (!CatalogueKeys::ValidId(id, Records().size(), kind_.name)) return;
  if (!Named(id)) {
    engine::Log::Warning(std::string(kind_.name) + ": item " + std::to_string(id) + " has no record to unlock");
    return;
  }
  engine::Prefs::SetInt(Key(Records()[id]), unlock);
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::UnlockAll() {
  if (!Offers(CatalogueOp::UnlockAll)) return;
  // The kinds that unlock at every start unlock what that rule covers.
  if (EveryStart()) return Init();
  for (int id = 0; id < Count(); ++id)
    if (Named(id)) SetItemUnlock(id, 1);
}

template <class Self, class Record>
bool ItemCatalogue<Self, Record>::CheckItemUnlocked(int id) const {
  if (!kind_.unlockKey) return Valid(id);
  return Named(id) && CatalogueKeys::IsOne(Key(Records()[id]));
}

template <class Self, class Record>
bool ItemCatalogue<Self, Record>::IsNew(int id) const {
  if (!Named(id)) return false;
  switch (kind_.isNew) {
    case NewRule::UnlockedOrRevengeLevel:
      if (!CheckItemUnlocked(id) && !(IsRevenge(id) && CurrentLevel().revengeLevel)) return false;
      break;
    case NewRule::Unlocked:
      if (!CheckItemUnlocked(id)) return false;
      break;
    case NewRule::SeenOnly: break;
  }
  return CatalogueKeys::IsZero(SeenKey(Records()[id]));
}

template <class Self, class Record>
bool ItemCatalogue<Self, Record>::IsRV(int id) const {
  if (!Valid(id)) return false;
  const Record& r = Records()[id];
  switch (kind_.isRV) {
    case VideoRule::None: return false;
    case VideoRule::RecordOrVipVideo:
      return CatalogueRecord::IsRV(r) || (CurrentLevel().rvIngredientsVip && IsVIPLevel(id));
    case VideoRule::RecordUnwatched:
      return CatalogueRecord::IsRV(r) && Named(id) && CatalogueKeys::IsZero(WatchedKey(r));
  }
  return false;
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::ResetRVWatched() {
  if (!kind_.watchedKey) return;
  for (const Record& r : Records())
    if (!r.name.empty()) engine::Prefs::SetInt(WatchedKey(r), 0);
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::RVImpression() {
  if (kind_.impressions == ImpressionRule::None) return;
  LevelContext level = CurrentLevel();
  for (int id = 0; id < Count(); ++id) {
    const Record& r = Records()[id];
    std::string location = Location(r);
    if (!Named(id) || location.empty()) continue;
    bool vipVideo = level.rvIngredientsVip && level.vipLevel && CatalogueRecord::IsVIP(r);
    bool report = kind_.impressions == ImpressionRule::IsRV               ? IsRV(id)
                  : kind_.impressions == ImpressionRule::RecordOrVipVideo ? CatalogueRecord::IsRV(r) || vipVideo
                                                                          : vipVideo;
    if (report) ReportImpression(location, level.AdLevel());
  }
}

template <class Self, class Record>
std::vector<int> ItemCatalogue<Self, Record>::GetOrder() const {
  if (!kind_.order) return {};
  LevelContext level = CurrentLevel();
  std::vector<OrderItem> items(Records().size());
  for (int id = 0; id < Count(); ++id) {
    const Record& r = Records()[id];
    OrderItem& it = items[id];
    it.listed = !r.name.empty();
    it.vip = CatalogueRecord::IsVIP(r);
    it.revenge = CatalogueRecord::IsRevenge(r);
    it.revengeType = CatalogueRecord::RevengeOf(r);
    it.unlocked = CheckItemUnlocked(id);
    it.isNew = it.unlocked && IsNew(id);
    it.daily = CatalogueRecord::IsDaily(r);
  }
  return PanelOrder(items, *kind_.order, {level.vipLevel, level.revengeLevel, level.revengeType});
}

template <class Self, class Record>
int ItemCatalogue<Self, Record>::GetGoalId() const {
  if (!Offers(CatalogueOp::GoalRecord)) return -1;
  std::string goal = CurrentLevel().goal;
  if (goal.empty()) return -1;
  for (int id = 0; id < Count(); ++id)
    if (Records()[id].name == goal) return id;
  return -1;
}

}  // namespace game
