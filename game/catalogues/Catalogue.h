// The runtime surface every item catalogue offers, so that panels, tracks and daily rewards reach
// any of them by kind (see CatalogueRegistry.h). Ids are indices into the catalogue's records.
// Each kind keeps its own meaning of IsNew and IsRV; an operation a kind does not offer
// (Offers is false) answers false, 0, "" or nothing and changes nothing.
#pragma once
#include <string>
#include <vector>

#include "game/catalogues/CatalogueKeys.h"
#include "game/core/ItemTypes.h"

namespace game {

// The optional operation groups.
enum class CatalogueOp : unsigned {
  Unlock = 1u << 0,         // SetItemUnlock, CheckItemUnlocked
  UnlockAll = 1u << 1,      // the unlock-all control
  Revenge = 1u << 2,        // IsRevenge
  VipLevel = 1u << 3,       // IsVIPLevel
  RewardedVideo = 1u << 4,  // IsRV, IsRVWatched, ResetRVWatched
  DayToUnlock = 1u << 5,    // GetDayToUnlock
  GoalIcon = 1u << 6,       // GetIcon by item type
  Location = 1u << 7,       // GetLocation (the kind's placement getter)
  Impressions = 1u << 8,    // RVImpression
  Order = 1u << 9,          // GetOrder
  GoalRecord = 1u << 10,    // GetGoalId
};
constexpr unsigned operator|(CatalogueOp a, CatalogueOp b) {
  return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr unsigned operator|(unsigned a, CatalogueOp b) { return a | static_cast<unsigned>(b); }

class Catalogue {
 public:
  virtual ~Catalogue() = default;

  virtual ItemType itemType() const = 0;
  virtual const char* catalogueName() const = 0;
  virtual bool Offers(CatalogueOp op) const = 0;

  // The records as the panels read them.
  virtual int Count() const = 0;
  virtual std::string RecordName(int id) const = 0;
  virtual Icon RecordIcon(int id) const = 0;
  virtual bool RecordIsVIP(int id) const = 0;
  virtual bool RecordIsRV(int id) const = 0;

  // The kind's default unlocks (first run, or each start for some kinds) and the carry-over of
  // an older version's keys (first run).
  virtual void Init() = 0;
  virtual void SetData() = 0;
  virtual void SetItemUnlock(int id, int unlock) = 0;
  virtual void UnlockAll() = 0;
  // Catalogues without locks (dips, scoops, creams) answer true.
  virtual bool CheckItemUnlocked(int id) const = 0;
  virtual bool IsNew(int id) const = 0;
  virtual bool IsRevenge(int id) const = 0;
  virtual bool IsVIPLevel(int id) const = 0;
  virtual bool IsRV(int id) const = 0;
  virtual bool IsRVWatched(int id) const = 0;
  virtual void ResetRVWatched() = 0;
  virtual int GetDayToUnlock(int id) const = 0;
  // The icon of the record of that item type (a goal image); null for none.
  virtual Icon GetIcon(int type) const = 0;
  // The rewarded-video placement and analytics location of the item, or "".
  virtual std::string GetLocation(int id) const = 0;
  // Reports the impressions of the video offers of the open panel.
  virtual void RVImpression() = 0;
  // Ids in panel order.
  virtual std::vector<int> GetOrder() const = 0;
  // The record that is the revenge level's goal, or -1.
  virtual int GetGoalId() const = 0;
  // The pick of the item, as the kind's own select operation.
  virtual void Select(int id) = 0;
};

}  // namespace game
