/*
 * Builds a panel's list of ids in one pass over the items, inserting each at a position worked out
 * from running counts of those already placed. Leading VIP and revenge items go in locked or not;
 * other locked items are appended or left out.
 */
#include "game/catalogues/CatalogueOrder.h"

#include <algorithm>

namespace game {

std::vector<int> PanelOrder(const std::vector<OrderItem>& items, const OrderShape& shape, const OrderLevel& level) {
  std::vector<int> out;
  // Leading VIP items, leading revenge items, and unlocked items placed outside those two blocks.
  int vip = 0, rev = 0, n = 0;
  auto insert = [&](int at, int id) {
    // Positions never pass the end by construction; clamped all the same.
    at = std::clamp(at, 0, static_cast<int>(out.size()));
    out.insert(out.begin() + at, id);
  };
  auto slot = [&](OrderSlot s) {
    switch (s) {
      case OrderSlot::Front: return 0;
      case OrderSlot::RevengeBlock: return rev;
      case OrderSlot::Unlocked: return n;
      case OrderSlot::RevengeBlockUnlocked: return rev + n;
    }
    return n;
  };
  for (int id = 0; id < static_cast<int>(items.size()); ++id) {
    const OrderItem& it = items[id];
    if (!it.listed) continue;
    if (it.vip) {
      if (level.vipLevel) {
        insert(vip++, id);
      } else if (it.unlocked) {
        insert(slot(it.isNew ? shape.newVip : shape.knownVip), id);
        ++n;
      } else {
        out.push_back(id);
      }
    } else if (it.revenge) {
      // A revenge item that neither leads nor is unlocked is left out.
      bool leads = level.revengeLevel && (shape.anyRevengeLeads || it.revengeType == level.revengeType);
      if (leads) {
        insert(rev++, id);
      } else if (it.unlocked) {
        insert(vip + n, id);
        ++n;
      }
    } else if (it.unlocked) {
      // With ids 0 and 2 unlocked and 1 locked, Unlocked gives 0, 2, 1, while Front gives 2, 0, 1.
      insert(slot(it.isNew ? shape.newOther : shape.knownOther), id);
      ++n;
    } else if (!it.daily) {
      // Locked daily items stay off the panel.
      out.push_back(id);
    }
  }
  return out;
}

}  // namespace game
