/*
 * Scans the kernel's status text line by line for the peak memory figure, and logs a missing one
 * once per process.
 */
#include "app/autoplay/Memory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace autoplay {

std::optional<long> PeakResidentKiB(std::string_view status) {
  constexpr std::string_view key = "VmHWM:";
  size_t at = 0;
  while (at < status.size()) {
    size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    // Moved on before the key test, so the continue below can't loop on the same line.
    at = end + 1;
    if (line.substr(0, key.size()) != key) continue;
    line.remove_prefix(key.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    long kib = 0;
    auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
    // The number must be followed by exactly " kB": "VmHWM:\t 5120 kB" gives 5120, while "5120"
    // alone or an overflowing number gives none.
    if (error != std::errc{} || kib < 0 || std::string_view(rest, line.data() + line.size() - rest) != " kB")
      return std::nullopt;
    return kib;
  }
  return std::nullopt;
}

std::optional<long> PeakResidentKiB() {
  std::ifstream file("/proc/self/status");
  std::ostringstream text;
  // An unopened file leaves the text empty, which parses to none.
  if (file) text << file.rdbuf();
  std::optional<long> kib = PeakResidentKiB(text.str());
  static bool warned = false;
  if (!kib && !warned) {
    warned = true;
    engine::Log::Warning("autoplay: no peak memory figure (VmHWM of /proc/self/status) on this system");
  }
  return kib;
}

}  // namespace autoplay
