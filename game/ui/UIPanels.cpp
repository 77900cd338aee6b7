// The item-selection panels, run from their rows of PanelTable.h: filling a panel from its
// catalogue's order, the badges of each button, taps and picks with their rewarded videos and
// mid-stage interstitials, the polling of video readiness, the first level's scroll hint and
// closing.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/UI.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/catalogues/ItemCatalogue.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LocalizationManager.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPInterstitials.h"
#include "game/core/SNPRewardedAds.h"
#include "game/shop/RewardedVideo.h"
#include "game/ui/ScreenObjects.h"
#include "game/ui/ScreenTexts.h"
#include "game/ui/UIController.h"

namespace game {

using ScreenObjects::Child;
using ScreenObjects::Show;

namespace {

// The item buttons of a panel: the content of its first scroll view, or for a panel without one
// (the cut panel) the children of its child 1.
std::vector<engine::Transform*> ItemButtons(engine::GameObject* panel) {
  // The search takes in inactive objects, because FillPanel lays out a panel before it shows it. A
  // panel with neither a scroll view nor a child 1 gives an empty list.
  if (!panel) return {};
  if (auto* scroll = panel->GetComponentInChildren<engine::ScrollRect>(true); scroll && scroll->content)
    return scroll->content->transform()->children();
  if (engine::GameObject* row = Child(panel, 1)) return row->transform()->children();
  return {};
}

// Gives null for -1 and for positions past the last button, so the entries that know no position
// can pass through it.
engine::GameObject* ButtonAt(engine::GameObject* panel, int index) {
  std::vector<engine::Transform*> buttons = ItemButtons(panel);
  if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
  return buttons[static_cast<size_t>(index)]->gameObject();
}

// Back to the start of the strip; the cut panel has no scroll view and stays as it is.
void ScrollToStart(engine::GameObject* panel) {
  if (auto* scroll = panel->GetComponentInChildren<engine::ScrollRect>(true)) {
    // Movement is stopped first, so that what is left of a swipe does not carry the strip away
    // from its start.
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(0);
  }
}

void SetInteractable(engine::GameObject* panel, bool enable) {
  for (engine::Transform* t : ItemButtons(panel))
    if (auto* button = t->gameObject()->GetComponent<engine::Button>()) button->interactable = enable;
}

void SetIconColour(engine::GameObject* button, const engine::Color& colour) {
  if (engine::GameObject* icon = Child(button, 0))
    if (auto* image = icon->GetComponent<engine::Image>()) image->color = colour;
}

// The kinds whose picks end in ApplyPick: the panel stays open and the player can change the
// choice.
bool IsMultiPick(PanelKind kind) { return kind == PanelKind::Multi || kind == PanelKind::SnowCone; }

// A VIP item on a VIP level with "RvIngredientsVIP" 1: it costs a rewarded video.
bool VipVideo(const Catalogue& c, int item, const LevelContext& level) {
  return level.rvIngredientsVip && c.IsVIPLevel(item);
}

bool RevengeCostsVideo(const PanelRow& row, const Catalogue& c, int item) {
  return row.lockedRevenge == RevengeVideo::Record ? c.RecordIsRV(item) : c.IsRV(item);
}

// Decides whether an opened panel keeps watching for a video. With RevengeOrVipVideoLevel a
// revenge level is enough, while a VIP level also needs the VIP video switch.
bool Polls(const PanelRow& row, const LevelContext& level) {
  switch (row.polls) {
    case Polling::Never: return false;
    case Polling::Always: return true;
    case Polling::RevengeOrVipVideoLevel: return level.revengeLevel || (level.vipLevel && level.rvIngredientsVip);
    case Polling::VipVideoLevel: return level.vipLevel && level.rvIngredientsVip;
  }
  return false;
}

// What each child of a button shows; the first matching state wins.
struct Slots {
  bool usableIcon = true;
  bool dayLock = false, isNew = false, vipLock = false, vipBadge = false, video = false, revenge = false;
};

// Turns an item's state into what its button shows, testing unlocked, then VIP, then revenge, then
// locked by day. An item that is locked and both VIP and revenge is therefore drawn as VIP,
// without the revenge badge.
Slots SlotsOf(const PanelRow& row, const Catalogue& c, int item, const LevelContext& level) {
  Slots s;
  if (c.CheckItemUnlocked(item)) {
    s.isNew = c.IsNew(item);
    s.vipBadge = level.vipLevel && c.RecordIsVIP(item);
    // The row picks the rule for an unlocked item: a video until it has been watched, a video for
    // VIP items under the VIP switch, or none.
    s.video = row.unlockedVideo == UnlockedVideo::RecordUnwatched ? c.IsRV(item) && !c.IsRVWatched(item)
              : row.unlockedVideo == UnlockedVideo::VipVideo      ? VipVideo(c, item, level)
                                                                  : false;
    s.revenge = level.revengeLevel && c.IsRevenge(item);
  } else if (c.RecordIsVIP(item)) {
    // A locked VIP item turns on the level: on a VIP level it has its normal icon and the badge,
    // elsewhere the locked colour and the VIP lock.
    s.usableIcon = level.vipLevel;
    s.vipLock = !level.vipLevel;
    s.vipBadge = level.vipLevel;
    s.video = row.lockedVipVideo && level.rvIngredientsVip && level.vipLevel;
  } else if (row.lockedRevenge != RevengeVideo::None && c.IsRevenge(item)) {
    s.video = RevengeCostsVideo(row, c, item);
    s.revenge = true;
  } else {
    s.usableIcon = false;
    s.dayLock = true;
  }
  return s;
}

// The interstitial of a changed pick; the shared topping panel's follows the level kind.
std::string MidStagePlacement(const PanelRow& row) {
  // A row without a placement gives an empty name, one with a text gives that text, and an empty
  // text means that the level kind decides below.
  if (!row.midStage) return {};
  if (*row.midStage) return row.midStage;
  LevelManager* lm = LevelManager::Instance();
  switch (lm ? lm->currentLevelType : LevelType::None) {
    case LevelType::Regular: return "mid_stage_topping";
    case LevelType::IceCreamCone: return "mid_stage_cone_topping";
    case LevelType::Waffle: return "mid_stage_waffle_topping";
    default: return {};
  }
}

// The panel's catalogue, or null with an error line naming the panel.
Catalogue* CatalogueOf(const PanelRow& row) {
  Catalogue* c = CatalogueRegistry::Get(row.catalogue);
  if (!c) engine::Log::Error(std::string(row.name) + ": no item catalogue in the scene");
  return c;
}

}  // namespace

// Reads the panel through the member pointer in its row, so one function serves every panel. The
// result may be null, which callers have to test.
UIController::ObjectRef UIController::PanelObject(const PanelRow& row) const {
  const ObjectRef& panel = this->*row.panel;
  if (!panel) engine::Log::Warning(std::string(row.name) + " is not in the scene");
  return panel;
}

// Opening.

engine::Routine UIController::StartIngredientLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetIngredientsPanel();
}

engine::Routine UIController::StartScoopLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetScoopPanel();
}

engine::Routine UIController::StartPopsicleLevel() {
  co_await engine::WaitSeconds{0.1f};
  SetPopsicleMoldPanel();
}

// Opens a panel from its row: buttons are filled in catalogue order while it is still hidden, then
// it is shown, and then the scroll hint, video polling and revenge goal start as the row asks. A
// missing panel or catalogue leaves it closed.
void UIController::FillPanel(PanelId id) {
  const PanelRow& row = RowOf(id);
  ObjectRef panel = PanelObject(row);
  if (!panel) return;
  if (row.kind == PanelKind::Plain) return FillPlainPanel(row);
  Catalogue* catalogue = CatalogueOf(row);
  if (!catalogue) return;
  const LevelContext level = CurrentLevel();

  // The first choice on a fresh panel is not a change of item, so FreePick shows no interstitial
  // for it.
  if (IsMultiPick(row.kind)) isFirstItem = true;
  // Must come before the buttons are set, because their video badges depend on which items count
  // as watched.
  if (row.resetAtOpening) catalogue->ResetRVWatched();
  const std::vector<int> order = catalogue->GetOrder();
  ScrollToStart(panel.get());
  const std::vector<engine::Transform*> buttons = ItemButtons(panel.get());
  if (order.size() > buttons.size())
    engine::Log::Warning(std::string(row.name) + ": " + std::to_string(order.size()) + " items for " +
                         std::to_string(buttons.size()) + " buttons; the last ones are not shown");
  // On a first level a hand points at the first item the player may take.
  bool pointed = level.levelCount != 0;
  for (size_t p = 0; p < buttons.size(); ++p) {
    engine::GameObject* go = buttons[p]->gameObject();
    // More buttons than items: with 6 items on 8 buttons the last two are hidden. They are shown
    // again if a later order is longer.
    if (p >= order.size()) {
      go->SetActive(false);
      continue;
    }
    go->SetActive(true);
    const int item = order[p];
    if (engine::GameObject* icon = Child(go, 0))
      if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = catalogue->RecordIcon(item);
    if (auto* button = go->GetComponent<engine::Button>()) {
      // A panel can be filled many times. Without this the old listeners would stay, and one tap
      // would act for earlier fillings as well.
      button->onClick.RemoveAllListeners();
      // Both numbers are copied into the listener, since item and position differ as soon as the
      // order is not 0, 1, 2. The item is what gets picked, the position is the button to mark.
      const int position = static_cast<int>(p);
      button->onClick.AddListener(this, [this, id, item, position] { TapItem(id, item, position); });
      if (IsMultiPick(row.kind) || row.kind == PanelKind::Add) button->interactable = true;
    }
    SetButtonSlots(row, *catalogue, go, item, level);
    // Just one button gets the hand: if the first two items are locked and the third is open, it
    // goes to the third, and pointed then turns it off for the rest. On later levels pointed
    // starts as true and all the hands are hidden.
    const bool point = !pointed && SlotsOf(row, *catalogue, item, level).usableIcon;
    Show(go->transform()->Find("Hint"), point);
    pointed |= point;
  }

  // No button has index -1, so this clears the highlight left from the last time the panel was
  // open.
  if (row.kind == PanelKind::Multi) HighlightButton(panel, -1);
  if (row.kind == PanelKind::SnowCone) {
    // The level starts with the first record applied: that is the button to mark, wherever the
    // order put it.
    auto first = std::find(order.begin(), order.end(), 0);
    // With the order {3, 0, 5} item 0 is found at place 1, so button 1 is marked. If it is not in
    // the order, or lies past the last button, -1 marks none.
    int shown = first == order.end() || first - order.begin() >= static_cast<long>(buttons.size())
                    ? -1
                    : static_cast<int>(first - order.begin());
    HighlightButton(panel, shown);
    UpdateButton(panel, shown);
  }
  panel->SetActive(true);

  if (row.scrollHint && level.levelCount == 0) StartRoutine(MoveScrollBar(panel));
  if (Polls(row, level)) {
    // These three fields describe the one panel being watched; opening another polled panel
    // replaces them and ClearPanelPolling empties them.
    checkScrollBarRVAvailable = true;
    currentPanel = panel;
    // Looked up when it runs: the catalogue may be gone by then.
    currentAction = [type = row.catalogue] {
      if (Catalogue* c = CatalogueRegistry::Get(type)) c->RVImpression();
    };
    // The forced action counts the impression at opening even when no video is ready yet; the same
    // call sets the no-video tints.
    UpdateRVButtons(panel, currentAction, SNPRewardedAds::IsReady(), true);
  } else if (row.kind == PanelKind::SnowCone) {
    // Never polled: its revenge syrups' no-video tints are set once, here.
    UpdateRVButtons(panel, nullptr, SNPRewardedAds::IsReady(), false);
  }
  if (row.goalType != RevengeGoalType::None) ShowPanelGoal(row, *catalogue);
}

void UIController::SetButtonSlots(const PanelRow& row, const Catalogue& catalogue, engine::GameObject* button, int item,
                                  const LevelContext& level) {
  // The children of a button are addressed by number: 0 icon, 1 day lock, 2 new, 3 VIP lock, 4 VIP
  // badge, 5 video, and the row's own number for the revenge badge. Each one is set both ways,
  // because the same button may have held another item before.
  const Slots s = SlotsOf(row, catalogue, item, level);
  SetIconColour(button, s.usableIcon ? engine::Colors::White : scrollBarLockedColour);
  engine::GameObject* dayLock = Child(button, 1);
  Show(dayLock, s.dayLock);
  if (s.dayLock && row.dayText && dayLock) {
    clearTextComponent(dayLock);
    if (auto* text = dayLock->GetComponentInChildren<engine::Text>(true)) {
      std::string day = std::to_string(catalogue.GetDayToUnlock(item));
      text->text = ScreenTexts::FormatUnlessEnglish("general_days", "DAY " + day, day);
    }
  }
  // Every item the player can see whole says what it is, in capitals like every caption; a name
  // the language's table lacks is left off rather than shown in English.
  if (engine::Transform* name = button->transform()->Find("Name")) {
    const std::string record = catalogue.RecordName(item);
    LocalizationManager* texts = LocalizationManager::Instance();
    std::optional<std::string> value =
        texts ? texts->GetLocalizedValue(LocalizationManager::NormaliseKey(record)) : std::nullopt;
    // English falls back on the record's own name, while another language without an entry hides
    // the label. Items under a day lock or a VIP lock show no name in any language.
    Show(name->gameObject(), (value || ScreenTexts::IsEnglish()) && !s.dayLock && !s.vipLock);
    if (auto* text = name->GetComponent<engine::Text>()) {
      text->text = value.value_or(record);
      // Raises the plain letters a to z alone. Bytes of accented or non-Latin letters in UTF-8 lie
      // outside that range, so they pass unchanged and the text stays valid.
      for (char& ch : text->text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  Show(Child(button, 2), s.isNew);
  Show(Child(button, 3), s.vipLock);
  Show(Child(button, 4), s.vipBadge);
  Show(Child(button, 5), s.video);
  // A negative number in the row means that this panel's buttons have no revenge badge.
  if (row.revengeBadge >= 0) Show(Child(button, row.revengeBadge), s.revenge);
}

void UIController::ShowPanelGoal(const PanelRow& row, const Catalogue& catalogue) {
  LevelManager* lm = LevelManager::Instance();
  // Several panels can open in one revenge level, so the goal appears just with the panel whose
  // type matches it.
  if (!lm || !lm->IsRevengeLevel() || lm->GetRevengeLevelGoalType() != row.goalType) return;
  int goal = catalogue.GetGoalId();
  if (goal < 0) {
    engine::Log::Warning(std::string(row.name) + ": the revenge goal '" + lm->GetRevengeLevelGoal() +
                         "' names no item of " + catalogue.catalogueName() + "; no goal is shown");
    return;
  }
  // The picture is set before the entry starts, so the panel does not come in with the last goal's
  // image.
  SetStageGoalImage(catalogue.RecordIcon(goal));
  StartRoutine(GoalEnter());
}

// Plain panels: the scene binds their buttons by position; no order, no locks.
void UIController::FillPlainPanel(const PanelRow& row) {
  // Reads the member without a test: FillPanel has already returned if the panel is missing.
  ObjectRef panel = this->*row.panel;
  Catalogue* catalogue = row.plainNewBadge ? CatalogueOf(row) : nullptr;
  ScrollToStart(panel.get());
  const std::vector<engine::Transform*> buttons = ItemButtons(panel.get());
  for (size_t p = 0; p < buttons.size(); ++p) {
    engine::GameObject* go = buttons[p]->gameObject();
    // A button without children has no icon or badges to set and is left as it is.
    if (go->transform()->childCount() == 0) continue;
    if (row.plainNewBadge) SetIconColour(go, engine::Colors::White);
    for (int child : {1, 3, 4, 5}) Show(Child(go, child), false);
    // Plain panels have no order, so a button's place is also its item number. Without the badge
    // option the catalogue is null and the new mark is hidden.
    Show(Child(go, 2), catalogue && catalogue->IsNew(static_cast<int>(p)));
  }
  panel->SetActive(true);
}

// Taps.

void UIController::TapItem(PanelId id, int item, int buttonIndex) {
  const PanelRow& row = RowOf(id);
  if (row.kind == PanelKind::Plain) return TapPlainItem(id, buttonIndex);
  Catalogue* c = CatalogueOf(row);
  if (!c) return;
  const LevelContext level = CurrentLevel();
  // Counts a VIP item that the current level opens as usable even though it is not unlocked, which
  // is why the kinds that charge for it test VipVideo before this.
  const bool usable = c->CheckItemUnlocked(item) || c->IsVIPLevel(item);
  // The answer to a tap on a locked item: VIP items bring the VIP alert, others the unlock day if
  // the row wants it. With neither, the tap has no effect.
  auto locked = [&] {
    if (c->RecordIsVIP(item))
      ShowAlert(scrollBarVIPAlert);
    else if (row.dayAlert)
      ShowUnlockAlert(dayUnlockAlert, c->GetDayToUnlock(item));
  };
  switch (row.kind) {
    case PanelKind::Single:
      // The first tap ends the scroll hint, whether or not the item can be taken, so the strip no
      // longer moves under the player's finger.
      if (row.scrollHint && level.levelCount == 0 && scrollBarMoving) StopMoveScrollBar();
      // Must stand before the test of usable, which also holds for such an item and could let it
      // go without the video.
      if (VipVideo(*c, item, level)) return PickItem(id, item, buttonIndex, true);
      if (usable)
        return PickItem(
            id, item, buttonIndex,
            row.unlockedVideo == UnlockedVideo::RecordUnwatched && c->RecordIsRV(item) && !c->IsRVWatched(item));
      if (row.lockedRevenge != RevengeVideo::None && c->IsRevenge(item))
        return PickItem(id, item, buttonIndex, RevengeCostsVideo(row, *c, item));
      return locked();
    case PanelKind::Multi:
    case PanelKind::Add:
      // Watched items come first, so going back to one already paid for does not ask for a second
      // video.
      if (c->IsRVWatched(item)) return PickItem(id, item, buttonIndex, false);
      if (VipVideo(*c, item, level)) return PickItem(id, item, buttonIndex, true);
      if (usable) return PickItem(id, item, buttonIndex, false);
      if (row.lockedRevenge != RevengeVideo::None && c->IsRevenge(item))
        return PickItem(id, item, buttonIndex, RevengeCostsVideo(row, *c, item));
      return locked();
    case PanelKind::SnowCone:
      // The VIP video is not asked for here; on this panel a video can be required just for a
      // locked revenge item.
      if (usable || c->IsRVWatched(item)) return PickItem(id, item, buttonIndex, false);
      if (c->IsRevenge(item)) return PickItem(id, item, buttonIndex, RevengeCostsVideo(row, *c, item));
      return locked();
    case PanelKind::Direct:
      if (usable) return PickItem(id, item, buttonIndex, false);
      return locked();
    case PanelKind::Plain: break;
  }
}

void UIController::TapPlainItem(PanelId id, int index) {
  const PanelRow& row = RowOf(id);
  PlayButtonSound();
  if (row.hidesMainMenu) ToggleMainMenuScreen(false, true);
  // The panel closes before the item is selected, so that whatever the selection starts meets a
  // closed panel.
  Show(this->*row.panel, false);
  if (Catalogue* c = CatalogueOf(row)) c->Select(index);
}

// Picks.

void UIController::PickItem(PanelId id, int item, int buttonIndex, bool isRV) {
  const PanelRow& row = RowOf(id);
  Catalogue* c = CatalogueOf(row);
  if (!c) return;
  // A pick without a video goes on at once. Otherwise the click is reported, and the pick waits
  // until the video is known to have been rewarded.
  if (!isRV) return FreePick(row, *c, item, buttonIndex);
  const std::string location = c->GetLocation(item);
  // Worked out once and kept for the callback, so the clicked and the watched event carry the same
  // level and location.
  const int adLevel = CurrentLevel().AdLevel();
  AnalyticsManager::RVClicked(location, adLevel);
  if (!SNPRewardedAds::IsReady()) {
    RewardedVideo::ShowNoVideoAlert(scrollBarRewardAlert.get());
    return;
  }
  // The game stands still behind the video. The callback restarts time before it looks at the
  // result, since a video closed early must not leave the game frozen.
  engine::Time::SetTimeScale(0);
  SNPRewardedAds::Show(location, this, [this, id, item, buttonIndex, location, adLevel](bool rewarded) {
    engine::Time::SetTimeScale(1);
    if (!rewarded) return;
    AnalyticsManager::RVWatched(location, adLevel);
    const PanelRow& paid = RowOf(id);
    // A paid change of item shows no mid-stage interstitial.
    if (IsMultiPick(paid.kind)) return ApplyPick(id, item, buttonIndex);
    // The catalogue is looked up again because it may have gone while the video played. The panel
    // kinds that do not stay open for a change finish as an unpaid pick does.
    if (Catalogue* catalogue = CatalogueOf(paid)) FreePick(paid, *catalogue, item, buttonIndex);
  });
}

void UIController::FreePick(const PanelRow& row, Catalogue& catalogue, int item, int buttonIndex) {
  ObjectRef panel = this->*row.panel;
  switch (row.kind) {
    case PanelKind::Single:
      if (row.hidesMainMenu) ToggleMainMenuScreen(false, true);
      HideItemAlerts();
      PlayButtonSound();
      Show(panel, false);
      // Polling ends before the selection, not after it: if Select opens another panel, clearing
      // afterwards would wipe out that panel's polling.
      ClearPanelPolling();
      catalogue.Select(item);
      return;
    case PanelKind::Multi:
    case PanelKind::SnowCone:
      // An interstitial needs a real change of item and the stored switch at 1. Picking item 2
      // first shows none, tapping 2 again shows none, and going on to 5 does.
      if (!isFirstItem && item != currentItemIndex && PlayerData::MIDINTERS.Get() == 1) {
        engine::Time::SetTimeScale(0);
        // The pick is applied from the callback, after time runs again. The id is kept instead of
        // the row, and ApplyPick finds the row from it.
        SNPInterstitials::Show(MidStagePlacement(row), this, [this, id = row.id, item, buttonIndex] {
          engine::Time::SetTimeScale(1);
          ApplyPick(id, item, buttonIndex);
        });
        return;
      }
      return ApplyPick(row.id, item, buttonIndex);
    // The panel stays open and no highlight moves, so items can be added one after another; the
    // tapped button just loses its new and video badges.
    case PanelKind::Add:
      HideItemAlerts();
      PlayButtonSound();
      UpdateButton(panel, buttonIndex);
      catalogue.Select(item);
      return;
    case PanelKind::Direct:
      Show(dayUnlockAlert, false);
      Show(scrollBarVIPAlert, false);
      PlayButtonSound();
      Show(panel, false);
      catalogue.Select(item);
      return;
    case PanelKind::Plain: return;
  }
}

// The last step of a multi-pick: the panel stays open with the pick highlighted.
void UIController::ApplyPick(PanelId id, int item, int buttonIndex) {
  const PanelRow& row = RowOf(id);
  // From here on another item counts as a change, which is what FreePick tests together with
  // currentItemIndex.
  isFirstItem = false;
  currentItemIndex = item;
  HideItemAlerts();
  PlayButtonSound();
  HighlightButton(this->*row.panel, buttonIndex);
  UpdateButton(this->*row.panel, buttonIndex);
  if (Catalogue* c = CatalogueOf(row)) c->Select(item);
}

void UIController::HideItemAlerts() {
  Show(dayUnlockAlert, false);
  Show(scrollBarRewardAlert, false);
  Show(scrollBarVIPAlert, false);
}

// Closing.

void UIController::ClosePanel(PanelId id) {
  const PanelRow& row = RowOf(id);
  Show(this->*row.panel, false);
  if (row.closeClearsPolling) ClearPanelPolling();
  LevelManager* lm = LevelManager::Instance();
  // A goal that belongs to another panel's type is left on screen. On a match the row chooses
  // between playing the exit and hiding the goal at once.
  if (row.goalOnClose == GoalOnClose::Nothing || !lm || lm->GetRevengeLevelGoalType() != row.goalType) return;
  if (row.goalOnClose == GoalOnClose::Exit) {
    StartRoutine(GoalExit(0.75f, false));
  } else if (goalAnim) {
    goalAnim->SetEnabled(false);
    goalAnim->gameObject()->SetActive(false);
  }
}

// Also drops the reference and the action, so nothing holds on to a panel that has closed.
void UIController::ClearPanelPolling() {
  checkScrollBarRVAvailable = false;
  currentPanel = {};
  currentAction = nullptr;
}

// Shared helpers.

void UIController::UpdateRVButtons(const ObjectRef& panel, const std::function<void()>& action, bool available,
                                   bool forceAction) {
  scrollBarRVAvailable = available;
  for (engine::Transform* button : ItemButtons(panel.get())) {
    if (button->childCount() == 0) continue;
    // The no-video tint lies three levels down, in the first child of the first child of the video
    // badge. It is set on every button, and shows where the badge itself does.
    Show(Child(Child(Child(button->gameObject(), 5), 0), 0), !available);
  }
  // The action runs when a video is ready or when it is forced; with no action given, just the
  // tints change.
  if (action && (available || forceAction)) action();
}

void UIController::HighlightButton(const ObjectRef& panel, int index) {
  const std::vector<engine::Transform*> buttons = ItemButtons(panel.get());
  // Every button is set, so the old mark goes in the same pass that sets the new one, and an index
  // such as -1 clears them all.
  for (size_t p = 0; p < buttons.size(); ++p) Show(Child(buttons[p]->gameObject(), 6), static_cast<int>(p) == index);
}

// Takes the new and video badges off a button once its item is chosen. For an index outside the
// panel ButtonAt gives null, and no other button is touched.
void UIController::UpdateButton(const ObjectRef& panel, int index) {
  engine::GameObject* button = ButtonAt(panel.get(), index);
  Show(Child(button, 2), false);
  Show(Child(button, 5), false);
}

void UIController::ToggleScoopButtons(bool enable) { SetInteractable(ScoopMenu.get(), enable); }

void UIController::TogglePopsicleIngredientButtons(bool enable) {
  SetInteractable(PopsicleIngredientMenu.get(), enable);
}

// The scroll hint.

engine::Routine UIController::MoveScrollBar(ObjectRef panel) {
  // Each start takes a new number. If the hint starts again while an older one still runs, the
  // older one sees that its number is out of date and ends, so two do not pull at the same strip.
  const int run = ++scrollHintRun_;
  scrollBarMoving = true;
  engine::Ref<engine::ScrollRect> scroll = panel ? panel->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
  // Out to 0.055 of the strip and back.
  const float ends[3] = {0, 0.055f, 0};
  while (scrollBarMoving && run == scrollHintRun_) {
    for (int leg = 0; leg < 2; ++leg) {
      const float from = ends[leg], to = ends[leg + 1];
      float t = 0;
      while (t < 1) {
        // With a move time of 0.5 and frames of 0.1 seconds a leg takes about five steps. A time
        // of zero or less finishes the leg in one frame without dividing by it.
        t = scrollBarMoveTime > 0 ? t + engine::Time::deltaTime() / scrollBarMoveTime : 1.0f;
        if (scroll) scroll->SetHorizontalNormalizedPosition(from + (to - from) * std::min(t, 1.0f));
        co_await engine::NextFrame{};
        // Tested after each frame, so a stopped or replaced hint does not move the strip again.
        if (!scrollBarMoving || run != scrollHintRun_) co_return;
      }
    }
    co_await engine::WaitSeconds{scrollBarMoveDelay};
  }
}

void UIController::StopMoveScrollBar() {
  // StopAllRoutines ends every routine this controller runs, not just the hint, so the guard keeps
  // a call without a running hint from cutting off other work. Routines that must outlive this
  // have to run on another object, as GoalExit does when PlayGoalAnim starts it.
  if (!scrollBarMoving) return;
  scrollBarMoving = false;
  StopAllRoutines();
}

}  // namespace game
