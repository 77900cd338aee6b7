// The panel order of a catalogue: records visited in array order, each inserted at a position
// computed from three running counters (the VIP block, the revenge block and the unlocked items
// placed so far). The kinds differ only in where new and known unlocked items go and in which
// revenge items lead on a revenge level.
#pragma once
#include <vector>

#include "game/core/LevelTypes.h"

namespace game {

enum class OrderSlot {
  Front,                 // 0
  RevengeBlock,          // right behind the revenge block: rev
  Unlocked,              // behind the unlocked items placed so far: n
  RevengeBlockUnlocked,  // rev + n
};

struct OrderShape {
  OrderSlot newVip;    // an unlocked, new VIP record off a VIP level
  OrderSlot knownVip;  // an unlocked VIP record off a VIP level, chosen before
  OrderSlot newOther;  // an unlocked, new record that is neither VIP nor revenge
  OrderSlot knownOther;
  bool anyRevengeLeads = false;  // on a revenge level every revenge record leads, whatever its type
};

namespace OrderShapes {
// The ingredients: new items go right behind the revenge block.
inline constexpr OrderShape Ingredient{OrderSlot::RevengeBlock, OrderSlot::RevengeBlockUnlocked,
                                       OrderSlot::RevengeBlock, OrderSlot::RevengeBlockUnlocked};
// Liquids, toppings and the L shape of the other kinds: only new VIP items move to the front.
// The waffle catalogues (no revenge records) follow it too.
inline constexpr OrderShape Liquid{OrderSlot::Front, OrderSlot::Unlocked, OrderSlot::Unlocked, OrderSlot::Unlocked};
// Cut shapes, cones and popsicle molds: every new item moves to the front.
inline constexpr OrderShape Cut{OrderSlot::Front, OrderSlot::Unlocked, OrderSlot::Front, OrderSlot::Unlocked};
// Snow-cone syrups: the liquid shape, every revenge syrup leading on a revenge level.
inline constexpr OrderShape SnowCone{OrderSlot::Front, OrderSlot::Unlocked, OrderSlot::Unlocked, OrderSlot::Unlocked,
                                     true};
}  // namespace OrderShapes

// One record as the order sees it.
struct OrderItem {
  bool listed = true;  // false: left out (a record without a name)
  bool vip = false;
  bool revenge = false;
  RevengeType revengeType = RevengeType::None;
  bool unlocked = false;
  bool isNew = false;
  bool daily = false;  // left out while locked
};

struct OrderLevel {
  bool vipLevel = false;
  bool revengeLevel = false;
  RevengeType revengeType = RevengeType::None;
};

// Ids (indices of items) in panel order.
std::vector<int> PanelOrder(const std::vector<OrderItem>& items, const OrderShape& shape, const OrderLevel& level);

}  // namespace game
