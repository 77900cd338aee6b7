// The process's peak resident memory, as the soak watches it grow (or not) over a long run.
#pragma once
#include <optional>
#include <string_view>

namespace autoplay {

// VmHWM of /proc/self/status in KiB; none where the system does not give it (Linux only).
std::optional<long> PeakResidentKiB();
// The figure out of a status text; none when it has no well-formed VmHWM line.
std::optional<long> PeakResidentKiB(std::string_view status);

}  // namespace autoplay
