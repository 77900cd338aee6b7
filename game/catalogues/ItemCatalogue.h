// The shared part of the per-kind item catalogues: an editor-made record list indexed by item id,
// with flags in the preference store under the kind's prefix plus the record's name (1 unlocked)
// and that key plus "_New" (1 once chosen). A kind publishes the optional operations it offers.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/store/Prefs.h"
#include "game/catalogues/CatalogueKeys.h"
#include "game/core/LevelTypes.h"
#include "game/core/Singleton.h"

namespace game {

// Which records a catalogue unlocks on the first run.
enum class FirstRunUnlock {
  FirstAndDefaults,  // record 0 and every record marked defaultUnlock
  AllButPremium,     // every record that is neither VIP nor revenge
};

// What sets one catalogue's keys and defaults apart.
struct CatalogueKind {
  const char* name;       // in log lines
  const char* keyPrefix;  // "" where the bare record name is the key
  FirstRunUnlock firstRun;
  const char* olderKeyPrefix = nullptr;  // the older version's prefix; null for "A" + keyPrefix
};

namespace CatalogueRecord {
// Records carry either a revengeType, an isRevenge flag or neither.
template <class Record>
bool IsRevenge(const Record& r) {
  if constexpr (requires { r.revengeType; })
    return r.revengeType != RevengeType::None;
  else if constexpr (requires { r.isRevenge; })
    return r.isRevenge;
  else
    return false;
}
template <class Record>
bool IsDefault(const Record& r) {
  if constexpr (requires { r.defaultUnlock; })
    return r.defaultUnlock;
  else
    return false;
}
}  // namespace CatalogueRecord

// Whether the level being played is a revenge level (false without a level manager).
bool OnRevengeLevel();

// Self is the catalogue component; it hands over its record list, whose field name is its own.
// An operation Self redefines (SetItemUnlock, SetData, GetIcon) hides this one, and the shared
// operations that use it call Self's.
template <class Self, class Record>
class ItemCatalogue : public engine::Component, public Singleton<Self> {
 public:
  // First run: unlocks by the kind's rule.
  void Init();
  // First run: carries the older keys over.
  void SetData();
  void SetItemUnlock(int id, int unlock);
  bool CheckItemUnlocked(int id) const;

  void OnCreated() override { this->AssignInstance(static_cast<Self*>(this)); }

 protected:
  ItemCatalogue(std::vector<Record> Self::*records, CatalogueKind kind) : records_(records), kind_(kind) {}

  // Offered where the kind says so.
  bool IsRevenge(int id) const { return Valid(id) && CatalogueRecord::IsRevenge(Records()[id]); }
  // Unlocked (or a revenge item on a revenge level) and never chosen.
  bool IsNew(int id) const;
  // The icon of record type - 1 (records in type order).
  Icon GetIcon(int type) const { return Valid(type - 1) ? Records()[type - 1].icon : nullptr; }

  const std::vector<Record>& Records() const { return static_cast<const Self*>(this)->*records_; }
  bool Valid(int id) const { return id >= 0 && static_cast<size_t>(id) < Records().size(); }
  std::string Key(const Record& r) const { return kind_.keyPrefix + r.name; }

 private:
  std::vector<Record> Self::*records_;
  CatalogueKind kind_;
};

template <class Self, class Record>
void ItemCatalogue<Self, Record>::Init() {
  const std::vector<Record>& records = Records();
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    bool unlock = kind_.firstRun == FirstRunUnlock::FirstAndDefaults ? i == 0 || CatalogueRecord::IsDefault(r)
                                                                     : !r.isVIP && !CatalogueRecord::IsRevenge(r);
    if (unlock) static_cast<Self*>(this)->SetItemUnlock(static_cast<int>(i), 1);
  }
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::SetData() {
  std::string olderPrefix = kind_.olderKeyPrefix ? kind_.olderKeyPrefix : std::string("A") + kind_.keyPrefix;
  for (const Record& r : Records()) CatalogueKeys::CopyOlderPair(olderPrefix + r.name, Key(r));
}

template <class Self, class Record>
void ItemCatalogue<Self, Record>::SetItemUnlock(int id, int unlock) {
  if (CatalogueKeys::ValidId(id, Records().size(), kind_.name)) engine::Prefs::SetInt(Key(Records()[id]), unlock);
}

template <class Self, class Record>
bool ItemCatalogue<Self, Record>::CheckItemUnlocked(int id) const {
  return Valid(id) && CatalogueKeys::IsOne(Key(Records()[id]));
}

template <class Self, class Record>
bool ItemCatalogue<Self, Record>::IsNew(int id) const {
  if (!CheckItemUnlocked(id) && !(IsRevenge(id) && OnRevengeLevel())) return false;
  return CatalogueKeys::IsZero(CatalogueKeys::NewKey(Key(Records()[id])));
}

}  // namespace game
