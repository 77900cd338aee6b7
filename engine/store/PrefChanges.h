// A count of the preference changes made in this process: every set and delete of any store,
// every undone transaction and every store opened or closed moves it on. A caller that looks at
// a stored value every frame reads it again only once the count has moved. Writes by other
// processes are not counted.
#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

namespace PrefChanges {
inline std::atomic<std::uint64_t> count{0};
inline void Note() { count.fetch_add(1, std::memory_order_relaxed); }
}  // namespace PrefChanges

// Moved() is true at the first ask and then only when the count moved since the last one.
class PrefWatch {
 public:
  bool Moved() {
    const std::uint64_t now = PrefChanges::count.load(std::memory_order_relaxed);
    const bool moved = !asked_ || now != seen_;
    asked_ = true;
    seen_ = now;
    return moved;
  }

 private:
  bool asked_ = false;
  std::uint64_t seen_ = 0;
};

}  // namespace engine
