/*
 * Connects the VIP track to the core through callbacks placed in coreLinks, so the core can end
 * the cash offer or report a finished VIP level without calling this class by name. The screen and
 * the analytics both take their data from the track's current entry.
 */
#include "game/progression/VIPUnlockManager.h"

#include "game/core/AnalyticsManager.h"
#include "game/core/CoreLinks.h"
#include "game/core/LevelManager.h"
#include "game/ui/UIController.h"

namespace game {

void VIPUnlockManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

void VIPUnlockManager::SetUnlockScreen() {
  Icon picture;
  std::string text;
  if (!UnlockScreenOf(picture, text)) return;
  if (UIController* ui = UIController::Instance()) ui->SetVIPUnlockScreen(picture, text);
}

std::string VIPUnlockManager::GetVIPLevelString(const std::string& prefix) const {
  const VIPUnlockProperties* entry = StoredEntry();
  return entry ? prefix + entry->levelName : prefix;
}

namespace {

// The constant exists for its initializer, which installs the callbacks during static
// initialization, before any scene object is needed.
const bool linked = [] {
  coreLinks.tracks.vipCashOfferEnds = [] { VIPUnlockManager::VIPCASHSET.Set(0); };
  coreLinks.tracks.vipLevelEnded = [](bool completed) {
    VIPUnlockManager* track = VIPUnlockManager::Instance();
    if (completed) {
      // Reported before UnlockItem runs, so the event carries the index and level name as they
      // stood when the level ended.
      AnalyticsManager::OptionalLevelEnd(LevelManager::LEVELCOUNT.Get() - 1, VIPUnlockManager::VIPUNLOCKINDEX.Get(),
                                         track ? track->GetVIPLevelString("vip_") : "vip_");
      if (track) track->UnlockItem();
    } else if (track) {
      track->SetNextUnlockIndex();
    }
  };
  return true;
}();

}  // namespace

}  // namespace game
