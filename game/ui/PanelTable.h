// The eighteen item-selection panels as data: one row per panel says which catalogue fills it,
// how its buttons show their badges, how a tap is handled, what a pick does beyond the catalogue
// and how the panel closes. UIController runs the rows (UIPanels.cpp).
#pragma once
#include <array>

#include "engine/core/Core.h"
#include "game/catalogues/Catalogue.h"
#include "game/core/LevelTypes.h"

namespace game {

class UIController;

enum class PanelId {
  Ingredient,
  Liquid,
  CutType,
  Topping,
  Scoop,
  PopsicleMold,
  PopsicleIngredient,
  PopsicleLiquid,
  PopsicleTopping,
  IceCreamCone,
  IceCreamLiquid,
  IceCreamFilling,
  IceCreamDip,
  WaffleIngredient,
  WaffleMold,
  WaffleSpread,
  WaffleWhippedCream,
  SnowConeSyrup,
};
inline constexpr int kPanelCount = static_cast<int>(PanelId::SnowConeSyrup) + 1;

enum class PanelKind {
  Single,    // one pick closes the panel
  Multi,     // picks again and again; a change of item may show a mid-stage interstitial
  Add,       // every tap adds one more item; no highlight, no interstitial
  SnowCone,  // multi, with the syrups' own badges and tap rule and the first syrup preselected
  Direct,    // no videos, no revenge items: a usable item applies at once and closes the panel
  Plain,     // no order and no locks; the scene binds each button to its position
};

// When the video badge of an unlocked item shows.
enum class UnlockedVideo {
  Hidden,
  RecordUnwatched,  // the catalogue's IsRV while the item's video is not watched
  VipVideo,         // a VIP item on a VIP level with "RvIngredientsVIP" 1
};

// Locked revenge items: whether the panel has them, and what says they cost a video.
enum class RevengeVideo {
  None,       // no revenge branch: every locked item that is not VIP is day-locked
  Record,     // the record's isRV
  Catalogue,  // the catalogue's IsRV
};

enum class Polling {
  Never,
  Always,
  RevengeOrVipVideoLevel,  // a revenge level, or a VIP level with "RvIngredientsVIP" 1
  VipVideoLevel,           // a VIP level with "RvIngredientsVIP" 1
};

// What the closing operation does with the goal panel of a revenge level of the row's goal type.
enum class GoalOnClose {
  Nothing,
  Exit,  // the goal panel leaves 0.75 s later
  Hide,  // the goal panel's animator is switched off and the panel hidden
};

struct PanelRow {
  PanelId id;
  const char* name;  // the panel object's name, for log lines
  engine::Ref<engine::GameObject> UIController::*panel;
  ItemType catalogue;
  PanelKind kind;
  bool resetAtOpening = false;  // the catalogue's watched flags are cleared at every opening
  UnlockedVideo unlockedVideo = UnlockedVideo::Hidden;
  bool lockedVipVideo = false;  // a locked VIP item shows the video badge on a VIP level with the switch
  int revengeBadge = -1;        // child of the revenge badge; -1: the panel leaves children 6 and 7 alone
  RevengeVideo lockedRevenge = RevengeVideo::None;
  bool dayText = false;   // a day-locked button writes its unlock day
  bool dayAlert = false;  // a tap on a day-locked item shows the day alert (else it does nothing)
  Polling polls = Polling::Never;
  RevengeGoalType goalType = RevengeGoalType::None;  // the revenge goal the panel shows and closes
  bool scrollHint = false;                           // sweeps on the first level
  // The interstitial before a changed pick; null: none; "" for the shared topping panel, whose
  // placement follows the level kind.
  const char* midStage = nullptr;
  bool hidesMainMenu = false;  // the pick hides the main menu and the customer's bubble
  bool plainNewBadge = false;  // plain panels: icons white and the new badge from the catalogue
  bool closeClearsPolling = false;
  GoalOnClose goalOnClose = GoalOnClose::Nothing;
};

const PanelRow& RowOf(PanelId id);
const std::array<PanelRow, kPanelCount>& PanelRows();

}  // namespace game
