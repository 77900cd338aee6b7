#include "app/autoplay/PointerRecorder.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace autoplay {

void PointerRecorder::Add(const engine::PointerEvent& event) {
  engine::Engine& e = engine::Engine::Get();
  Add(event, e.clock().unscaledTime, e.config().simulatedFrameTime);
}

void PointerRecorder::Add(const engine::PointerEvent& event, double now, double frameTime) {
  // A script speaks only of the finger's press, moves and release.
  if (event.button != 0 || event.action == engine::PointerAction::Cancel) {
    engine::Log::Warning("pointer recorder: only the finger's down, move and up can be written; an event is left out");
    return;
  }
  // Applied at the first frame whose time reaches this: the next one, on either side of rounding.
  double at = now + frameTime / 2;
  if (!events_.empty() && at < events_.back().time) at = events_.back().time;
  events_.push_back({at, event});
}

std::string PointerRecorder::Text(const std::vector<std::string>& header) const {
  std::string out;
  for (const std::string& line : header) out += "# " + line + "\n";
  char line[96];
  for (const engine::ScriptedPointer& p : events_) {
    const char* action = p.event.action == engine::PointerAction::Down ? "down"
                         : p.event.action == engine::PointerAction::Up ? "up"
                                                                       : "move";
    // %.9g gives back the very float the game was fed.
    std::snprintf(line, sizeof line, "%.6f %s %.9g %.9g\n", p.time, action, p.event.position.x, p.event.position.y);
    out += line;
  }
  return out;
}

bool PointerRecorder::Write(const std::filesystem::path& file, const std::vector<std::string>& header) const {
  std::string text = Text(header);
  if (text.size() > engine::Input::kMaxScriptBytes)
    engine::Log::Warning("pointer script '" + file.string() + "' is " + std::to_string(text.size()) +
                         " bytes, more than a script may be (" + std::to_string(engine::Input::kMaxScriptBytes) +
                         "): --script will refuse it");
  return engine::WriteFileAtomic(file, text);
}

}  // namespace autoplay
