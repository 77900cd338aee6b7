/*
 * Binds the shared premium track to the revenge counters and connects it to the unlock screen and
 * to coreLinks. Grants, the choice of entry and the bonus draw come from PremiumUnlockTrack; what
 * is added here is when a bonus or an unlock is announced.
 */
#include "game/progression/RevengeUnlockManager.h"

#include "game/catalogues/CatalogueRegistry.h"
#include "game/core/CoreLinks.h"
#include "game/ui/UIController.h"

namespace game {

void RevengeUnlockManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

int RevengeUnlockManager::SetRevengeCash() { return AllUnlocked() ? 0 : DrawCash(); }

void RevengeUnlockManager::SetUnlockScreen() {
  Icon picture;
  std::string text;
  if (!UnlockScreenOf(picture, text)) return;
  if (UIController* ui = UIController::Instance()) ui->SetRevengeUnlockScreen(picture, text);
}

bool RevengeUnlockManager::ShouldUnlockItem() {
  if (AllUnlocked()) return false;
  const RevengeUnlockProperties* entry = GetCurrentUnlock();
  // Only the first item of the entry decides; an ingredient further back does not hold the screen
  // up.
  if (!entry || entry->unlockItem.empty() || entry->unlockItem.front().unlockType != UnlockType::Ingredient)
    return true;
  Catalogue* ingredients = CatalogueRegistry::ForGrant(UnlockType::Ingredient);
  return ingredients && ingredients->IsRVWatched(entry->unlockItem.front().unlockID);
}

namespace {

const bool linked = [] {
  // Clearing the flag makes the next DrawCash pick a new amount. Until then repeated asks return
  // the stored one.
  coreLinks.tracks.revengeCashOfferEnds = [] { RevengeUnlockManager::REVENGECASHSET.Set(0); };
  coreLinks.tracks.unlockRevengeItem = [] {
    RevengeUnlockManager* track = RevengeUnlockManager::Instance();
    return track && track->UnlockItem();
  };
  return true;
}();

}  // namespace

}  // namespace game
