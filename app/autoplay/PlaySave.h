// DESSERT_PLAY_SAVE=D keeps what a replay of an autoplay run needs: the store as it was before
// the first frame (D/prefs.db) and the pointer script the player fed (D/play.txt), whose header
// gives the command that plays the same run again:
//   dessert --headless --data-dir D --seed S --script D/play.txt --frames F
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/PointerRecorder.h"

namespace autoplay {

class PlaySave {
 public:
  // The folder DESSERT_PLAY_SAVE names; empty when it is not set.
  static std::filesystem::path FolderFromEnvironment();

  // Copies the open store (a consistent copy, its write-ahead log included) to folder/prefs.db,
  // replacing any copy there. False, with the reason in error, when it cannot, or when the
  // folder is the store's own.
  static bool SaveStore(const std::filesystem::path& store, const std::filesystem::path& folder, std::string& error);

  // Writes folder/play.txt: a header naming the run and its replay, then the script. The replay
  // needs the same flags the run had that change the game (given as replayFlags: "--ads=none").
  static bool SaveScript(const PointerRecorder& recorder, const std::filesystem::path& folder, unsigned seed,
                         long frames, const std::vector<std::string>& replayFlags, std::string& error);
};

}  // namespace autoplay
