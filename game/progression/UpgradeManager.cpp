/*
 * Keeps the three tool groups' state in saved integers: which models are owned, which id is
 * equipped, which groups are open and the number of the next purchase. OnCreated picks the button
 * set and OnStart fills in first-run keys. The roulette and the tool rewards both end in BuyItem,
 * which stores the model and redraws the group's buttons from the saved keys. The purchase number
 * drives the price, the sold-out test and the roulette's landing; BuyItem leaves it alone, while
 * Reward and BuyRandomItem count it up.
 */
#include "game/progression/UpgradeManager.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/core/HandController.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerData.h"
#include "game/ui/UIController.h"

namespace game {

namespace {

constexpr const char* kOlderPrefix = "AUpgradeItem_";

// Null outside the enum; UpgradeAvailable dereferences the result unchecked because it passes only
// the three listed types.
PersistedInt* OpenedFlag(UpgradeItemType type) {
  switch (type) {
    case UpgradeItemType::Spatula: return &UpgradeManager::SPATULASUNLOCKED;
    case UpgradeItemType::Hand: return &UpgradeManager::HANDSSUNLOCKED;
    case UpgradeItemType::Cup: return &UpgradeManager::CUPSUNLOCKED;
  }
  return nullptr;
}

// A null button or one with too few children is passed over: showing child 2 needs at least 3
// children.
void ShowChild(engine::Button* button, int child, bool show) {
  if (!button || button->transform()->childCount() <= child) return;
  button->transform()->GetChild(child)->gameObject()->SetActive(show);
}

constexpr int kLockChild = 1, kHighlightChild = 2;

}  // namespace

// The swap to the older buttons is made here, ahead of OnStart, because the lock and highlight
// code reads only slotButton.
void UpgradeManager::OnCreated() {
  if (!AssignInstance(this)) return;
  if (PlayerData::UIIMPROVEMENTS.Get() == 0)
    for (auto* group : {&spatulas, &hands, &cups})
      for (auto& record : *group) record.slotButton = record.slotButton_Old;
}

void UpgradeManager::OnStart() {
  if (LevelManager::LEVELCOUNT.Get() == 0) WriteFirstRunDefaults();
  // The flag is saved, so SetData runs on one start; later starts find 1 and skip it.
  if (UPGRADEDATASET.Get() == 0) {
    UPGRADEDATASET.Set(1);
    SetData();
  }
}

void UpgradeManager::WriteFirstRunDefaults() {
  // Only keys not there yet: a start before the first level is completed must not take back a
  // model the player already has (unlock-all, a reward).
  auto setIfAbsent = [](const std::string& key, int value) {
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, value);
  };
  // Each group starts with its first record owned, id 0 equipped and the purchase number at 1.
  for (int t = 0; t < kUpgradeItemTypeCount; ++t) {
    auto type = static_cast<UpgradeItemType>(t);
    if (auto* group = GetItemProperties(type); group && !group->empty()) setIfAbsent(group->front().name, 1);
    setIfAbsent(UpgradeItemTypeName(type), 0);
    setIfAbsent(PurchaseNumber(type)->key(), 1);
  }
}

void UpgradeManager::SetData() {
  for (int t = 0; t < kUpgradeItemTypeCount; ++t) {
    const char* name = UpgradeItemTypeName(static_cast<UpgradeItemType>(t));
    CatalogueKeys::CopyOlder(kOlderPrefix + std::string(name), name);
  }
  for (auto* group : {&spatulas, &hands, &cups})
    for (const auto& record : *group) CatalogueKeys::CopyOlder(kOlderPrefix + record.name, record.name);
}

// A 0 in a group's "_Opened" key means open but not yet shown; OpenShopAutomatically turns it into
// 1. A repeated call writes 0 again, so the screen opens for that group once more.
void UpgradeManager::UnlockUpgrades(int group) {
  switch (group) {
    case 1:
      HANDSSUNLOCKED.Set(1);
      engine::Prefs::SetInt("Hands_Opened", 0);
      break;
    case 2:
      SPATULASUNLOCKED.Set(1);
      engine::Prefs::SetInt("Spatulas_Opened", 0);
      if (!engine::Prefs::HasKey("Buttons_0")) engine::Prefs::SetInt("Buttons_0", 0);
      break;
    case 3:
      CUPSUNLOCKED.Set(1);
      engine::Prefs::SetInt("Cups_Opened", 0);
      if (!engine::Prefs::HasKey("Buttons_2")) engine::Prefs::SetInt("Buttons_2", 0);
      break;
    default: break;
  }
}

void UpgradeManager::UnlockAllUpgrades() {
  PlayerData::UPGRADESUNLOCKED.Set(1);
  for (int group : {1, 2, 3}) UnlockUpgrades(group);
}

std::vector<UpgradeItemProperties>* UpgradeManager::GetItemProperties(UpgradeItemType type) {
  switch (type) {
    case UpgradeItemType::Spatula: return &spatulas;
    case UpgradeItemType::Hand: return &hands;
    case UpgradeItemType::Cup: return &cups;
  }
  return nullptr;
}

PersistedInt* UpgradeManager::PurchaseNumber(UpgradeItemType type) {
  switch (type) {
    case UpgradeItemType::Spatula: return &SPATULAINDEX;
    case UpgradeItemType::Hand: return &HANDSINDEX;
    case UpgradeItemType::Cup: return &CUPINDEX;
  }
  return nullptr;
}

int UpgradeManager::GetRequiredCash(UpgradeItemType type) {
  PersistedInt* number = PurchaseNumber(type);
  if (!number) return 500;
  int p = number->Get();
  // The first purchase costs 500, the second 200 x 2 + 300 = 700, the third 900. A number of 0 is
  // priced like 1, not at 300.
  return p <= 1 ? 500 : 200 * p + 300;
}

bool UpgradeManager::AllUpgradesForItemUnlocked(UpgradeItemType type) {
  auto* group = GetItemProperties(type);
  if (!group) return false;
  // The number starts at 1 with one model owned, so a group of 5 allows four purchases: after the
  // fourth the number is 5 and the group counts as sold out.
  if (PurchaseNumber(type)->Get() >= static_cast<int>(group->size())) return true;
  return std::all_of(group->begin(), group->end(), IsOwned);
}

bool UpgradeManager::AllUpgradesUnlocked() {
  return AllUpgradesForItemUnlocked(UpgradeItemType::Spatula) && AllUpgradesForItemUnlocked(UpgradeItemType::Hand) &&
         AllUpgradesForItemUnlocked(UpgradeItemType::Cup);
}

bool UpgradeManager::UpgradeAvailable() {
  int coins = PlayerData::CASHCOUNT.Get();
  for (auto type : {UpgradeItemType::Hand, UpgradeItemType::Spatula, UpgradeItemType::Cup})
    if (OpenedFlag(type)->Get() == 1 && !AllUpgradesForItemUnlocked(type) && GetRequiredCash(type) <= coins)
      return true;
  return false;
}

std::array<bool, 3> UpgradeManager::CheckUpgradesUnlocked() {
  return {SPATULASUNLOCKED.Get() == 1, HANDSSUNLOCKED.Get() == 1, CUPSUNLOCKED.Get() == 1};
}

bool UpgradeManager::OpenShopAutomatically() {
  const std::pair<const char*, UpgradeItemType> order[] = {{"Hands_Opened", UpgradeItemType::Hand},
                                                           {"Spatulas_Opened", UpgradeItemType::Spatula},
                                                           {"Cups_Opened", UpgradeItemType::Cup}};
  for (auto [key, type] : order) {
    // An absent key (group not opened) and a 1 (already shown) are both passed over. A call
    // handles one group at most: with all three waiting, three calls return true and the fourth
    // false.
    if (!engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key, -1) != 0) continue;
    engine::Prefs::SetInt(key, 1);
    if (UIController* ui = UIController::Instance()) ui->OpenUpgradeShop(static_cast<int>(type));
    return true;
  }
  return false;
}

void UpgradeManager::SetUpgradeButtons(UpgradeItemType type) {
  auto* group = GetItemProperties(type);
  if (!group) return;
  int equipped = engine::Prefs::GetInt(UpgradeItemTypeName(type));
  for (int i = 0; i < static_cast<int>(group->size()); ++i) {
    // The highlight goes by position and pressability by record.id, while BuyItem uses the id as a
    // position, so a record's id must equal its place in the vector.
    const auto& record = (*group)[i];
    if (i == equipped) HighlightUpgradeButton(type, equipped);
    engine::Button* button = record.slotButton.get();
    bool owned = IsOwned(record);
    ShowChild(button, kLockChild, !owned);
    if (button) button->interactable = owned && record.id != equipped;
  }
}

void UpgradeManager::HighlightUpgradeButton(UpgradeItemType type, int index) {
  auto* group = GetItemProperties(type);
  if (!group) return;
  for (int i = 0; i < static_cast<int>(group->size()); ++i)
    ShowChild((*group)[i].slotButton.get(), kHighlightChild, i == index);
}

// Takes no coins and checks no price; that is up to the caller. A model already owned is just
// equipped.
bool UpgradeManager::BuyItem(UpgradeItemType type, int id) {
  auto* group = GetItemProperties(type);
  if (!group || !CatalogueKeys::ValidId(id, group->size(), "UpgradeManager")) return false;
  auto& record = (*group)[id];
  if (!IsOwned(record)) {
    ShowChild(record.slotButton.get(), kLockChild, false);
    engine::Prefs::SetInt(record.name, 1);
  }
  // Stored before the redraw, because SetUpgradeButtons reads the equipped id back from this key.
  engine::Prefs::SetInt(UpgradeItemTypeName(type), id);
  SetUpgradeButtons(type);
  if (type == UpgradeItemType::Hand)
    if (HandController* hands = HandController::Instance()) hands->SetHands();
  return true;
}

void UpgradeManager::Reward(UpgradeItemType type, int id) {
  if (BuyItem(type, id)) PurchaseNumber(type)->Add(1);
}

engine::Routine UpgradeManager::BuyRandomItem(UpgradeItemType type) {
  auto* group = GetItemProperties(type);
  if (!group) co_return;
  std::vector<int> roulette;
  for (int i = 0; i < static_cast<int>(group->size()); ++i)
    if (!IsOwned((*group)[i])) roulette.push_back(i);
  if (roulette.empty()) {
    engine::Log::Warning(std::string("UpgradeManager: every ") + UpgradeItemTypeName(type) +
                         " model is owned; nothing to buy");
    co_return;
  }
  PersistedInt* number = PurchaseNumber(type);
  const int c = number->Get();
  // Counted before the first wait, so a price or sold-out test made while the highlight runs
  // already sees this purchase.
  number->Set(c + 1);
  // With positions 2, 3 and 4 locked, their orders 3, 1 and 2, and c = 2, the landing is position
  // 4.
  auto target = std::find_if(roulette.begin(), roulette.end(), [&](int i) { return (*group)[i].orderToUnlock == c; });
  if (target == roulette.end()) {
    target = std::min_element(roulette.begin(), roulette.end(),
                              [&](int a, int b) { return (*group)[a].orderToUnlock < (*group)[b].orderToUnlock; });
    engine::Log::Info(std::string("UpgradeManager: no locked ") + UpgradeItemTypeName(type) + " model for purchase " +
                      std::to_string(c) + "; the roulette lands on model " + std::to_string(*target));
  }
  const int landing = *target;

  // Deadlines from the start, so the frames' rounding does not pile up over the visits.
  double deadline = engine::Time::time();
  // If a 0.05 s step really ends at 0.06, the next wait is 0.04, which keeps the schedule.
  auto rest = [&deadline](float step) {
    deadline += step;
    return engine::WaitSeconds{static_cast<float>(deadline - engine::Time::time())};
  };
  for (int pass = 0; pass < kFastPasses; ++pass)
    for (int i : roulette) {
      HighlightUpgradeButton(type, i);
      co_await rest(kFastStep);
    }
  // The slow pass ends at the landing: with three locked models and the last one chosen, the run
  // takes 5 x 3 x 0.05 + 3 x 0.15 = 1.2 s.
  for (int i : roulette) {
    HighlightUpgradeButton(type, i);
    co_await rest(kSlowStep);
    if (i == landing) {
      BuyItem(type, i);
      co_return;
    }
  }
}

}  // namespace game
