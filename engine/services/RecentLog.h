// The desktop stand-ins keep what they were asked to do so tests can read it. A long run must
// not keep all of it: past the limit the older half is dropped, so a log holds at most `limit`
// of its newest entries.
#pragma once
#include <cstddef>
#include <vector>

namespace engine::services {

template <class T>
void KeepRecent(std::vector<T>& log, T entry, std::size_t limit) {
  if (limit > 0 && log.size() >= limit)
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(log.size() - limit / 2));
  log.push_back(std::move(entry));
}

}  // namespace engine::services
