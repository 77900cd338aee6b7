// Keeps every pointer event the built-in player feeds as a line of a pointer script, so that the
// script given to `dessert --script` on the same start store and seed plays the same run again.
// An event fed during a frame reaches the game when the next frame begins; its time is put
// halfway between the two frames, which the script reader maps back to that same next frame.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace autoplay {

class PointerRecorder {
 public:
  // Records an event fed now (during or between frames) with the engine's clock.
  void Add(const engine::PointerEvent& event);
  // Records an event fed while the frame clock reads `now`, on a clock of `frameTime` steps.
  void Add(const engine::PointerEvent& event, double now, double frameTime);

  const std::vector<engine::ScriptedPointer>& events() const { return events_; }
  // The script: a header of comment lines (each given line gets "# " in front), then one
  // "TIME ACTION X Y" line per event.
  std::string Text(const std::vector<std::string>& header = {}) const;
  // Writes Text atomically; false (logged) when it cannot.
  bool Write(const std::filesystem::path& file, const std::vector<std::string>& header = {}) const;

 private:
  std::vector<engine::ScriptedPointer> events_;
};

}  // namespace autoplay
