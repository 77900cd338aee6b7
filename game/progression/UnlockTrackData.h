// The entries of the level, VIP and revenge tracks, read from the game data folder. A grant names
// its UnlockType and, for an item, the record's name in its catalogue file (resolved here to the
// record's id), for a tool group its unlockID. Every failure is one error line naming the file,
// the entry and the field: a bad grant is dropped and its entry kept (stored track indices count
// entries); a level track entry's level must rise above the one before it (after the later
// entries' shift by one at start), else it is raised to the next level. An entry's picture is
// the one it names, else its first item's icon.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogues/Catalogue.h"
#include "game/progression/PremiumUnlockTrack.h"
#include "game/progression/UnlockManager.h"

namespace game::UnlockTrackData {

inline constexpr std::string_view kLevelTrack = "progression/unlock_track.json";
inline constexpr std::string_view kVIPTrack = "progression/vip_track.json";
inline constexpr std::string_view kRevengeTrack = "progression/revenge_track.json";

// The record a grant names.
struct Target {
  int id = -1;
  Icon icon;
};
// The record of that name in the catalogue of the kind, or nullopt.
using Resolver = std::function<std::optional<Target>(ItemType kind, const std::string& name)>;
// Resolves through the catalogue files of the game data folder, each read on its first use.
Resolver CatalogueFiles();
// The file a kind's records are read from, for error lines.
std::string_view CatalogueFileOf(ItemType kind);

std::vector<UnlockProperties> LoadLevelTrack(std::string_view resource = kLevelTrack,
                                             const Resolver& resolve = CatalogueFiles());
// The VIP or the revenge track: only item grants count there, any other grant is refused.
std::vector<PremiumUnlockProperties> LoadPremiumTrack(std::string_view resource,
                                                      const Resolver& resolve = CatalogueFiles());
// The same from JSON text already read; source names it in errors.
std::vector<UnlockProperties> ParseLevelTrack(std::string_view json, std::string_view source, const Resolver& resolve);
std::vector<PremiumUnlockProperties> ParsePremiumTrack(std::string_view json, std::string_view source,
                                                       const Resolver& resolve);

}  // namespace game::UnlockTrackData
